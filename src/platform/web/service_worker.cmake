# Writes the service worker: the list of the site's files and a cache name
# from their contents.
set(hashes "")
set(list "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}")
  string(APPEND list "  \"./${file}\",\n")
endforeach()
string(SHA256 digest "${hashes}")
string(SUBSTRING "${digest}" 0 16 digest)
set(TAVRINO_CACHE "tavrino-${VERSION}-${digest}")
set(TAVRINO_FILES "${list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
