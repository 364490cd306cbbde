# SAF-T files from other systems are read with libxml2's streaming reader.
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
target_link_libraries(brakvo_formats PUBLIC PkgConfig::LIBXML2)
