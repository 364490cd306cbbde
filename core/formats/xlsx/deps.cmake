# The report workbook is written with libxlsxwriter.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
target_link_libraries(brakvo_formats PUBLIC PkgConfig::XLSXWRITER)
