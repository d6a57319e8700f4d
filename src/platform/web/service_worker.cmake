# Writes the service worker: the list of the site's files and a cache name
# from their contents.
# The files kept at install (FILES) and those kept once fetched (ON_DEMAND),
# each as a list for the script; the cache is named after all of them.
set(hashes "")
foreach(kind FILES ON_DEMAND)
  set(${kind}_list "")
  foreach(file ${${kind}})
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND hashes "${hash}")
    string(APPEND ${kind}_list "  \"./${file}\",\n")
  endforeach()
endforeach()
string(SHA256 digest "${hashes}")
string(SUBSTRING "${digest}" 0 16 digest)
set(TAVRINO_CACHE "tavrino-${VERSION}-${digest}")
set(TAVRINO_FILES "${FILES_list}")
set(TAVRINO_ON_DEMAND "${ON_DEMAND_list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
