# PNG pictures are written with libpng.
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(brakvo_formats PUBLIC PkgConfig::LIBPNG)
