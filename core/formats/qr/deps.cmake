# QR codes are drawn by libqrencode (its modules, then a PNG of ours).
pkg_check_modules(LIBQRENCODE REQUIRED IMPORTED_TARGET libqrencode)
target_link_libraries(brakvo_formats PUBLIC PkgConfig::LIBQRENCODE)
