# Read by CPack for each generator: the install prefix belongs to the
# binary package only; the source tarball holds the source tree as it is.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
  set(CPACK_SET_DESTDIR OFF)
endif()
