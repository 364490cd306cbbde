# The report workbook's sheets are deflated with zlib on worker threads and put in their ZIP
# container with libzip, which copies them as they are.
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
target_link_libraries(brakvo_formats PUBLIC PkgConfig::ZLIB)
