# The backup archive is written and read with libzip.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(brakvo_formats PUBLIC PkgConfig::LIBZIP)
