# Outside services are reached over HTTPS with libcurl.
pkg_check_modules(LIBCURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(brakvo_net PUBLIC PkgConfig::LIBCURL)
