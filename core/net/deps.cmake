# Outside services are reached over HTTPS with libcurl.
pkg_check_modules(LIBCURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(brakvo_net PUBLIC PkgConfig::LIBCURL)
# Update packages are verified with minisign signatures (Ed25519, BLAKE2b) through libsodium.
pkg_check_modules(LIBSODIUM REQUIRED IMPORTED_TARGET libsodium)
target_link_libraries(brakvo_net PUBLIC PkgConfig::LIBSODIUM)
