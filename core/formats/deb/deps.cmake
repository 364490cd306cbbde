# The update package's own fields are read with libarchive (the ar container and its control.tar).
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET libarchive)
target_link_libraries(brakvo_formats PUBLIC PkgConfig::LIBARCHIVE)
