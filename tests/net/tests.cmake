# The core's clients of outside services are tested against loopback stand-ins served by
# cpp-httplib (tests/support/LoopbackTjener.h); only the test binary links it, never the core.
pkg_check_modules(HTTPLIB_TEST REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(brakvo_tests PRIVATE PkgConfig::HTTPLIB_TEST)
