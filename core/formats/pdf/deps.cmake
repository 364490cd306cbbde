# The invoice PDF is written with libharu (no pkg-config file in Debian).
find_library(HPDF_BIBLIOTEK hpdf REQUIRED)
find_path(HPDF_INCLUDE hpdf.h REQUIRED)
target_include_directories(brakvo_formats PUBLIC ${HPDF_INCLUDE})
target_link_libraries(brakvo_formats PUBLIC ${HPDF_BIBLIOTEK})
# A logo is read through libpng's own checks first: libharu aborts the process on a damaged PNG.
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(brakvo_formats PUBLIC PkgConfig::LIBPNG)
