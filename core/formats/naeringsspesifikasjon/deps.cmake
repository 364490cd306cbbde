# The written næringsspesifikasjon is read back with libxml2 to check it.
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
target_link_libraries(brakvo_formats PUBLIC PkgConfig::LIBXML2)
