# The host's tests (bridge, dispatch, permissions, assets, start-up steps): their own binary, linked
# with the bridge library and without Qt. Only when the host is built.
if(TARGET brakvo_bro)
  file(GLOB BRAKVO_HOST_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/host/tests/*.cpp")
  # Replies are held to the shapes the build's command manifest gives them.
  add_executable(brakvo_host_tests ${BRAKVO_HOST_TEST_SOURCES} "${CMAKE_CURRENT_LIST_DIR}/../support/Svarformsjekk.cpp")
  target_link_libraries(brakvo_host_tests PRIVATE brakvo_bro GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(brakvo_host_tests PRIVATE "${CMAKE_CURRENT_LIST_DIR}/..")
  target_compile_definitions(brakvo_host_tests PRIVATE BRAKVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             BRAKVO_KOMMANDOMANIFEST="${BRAKVO_KOMMANDOMANIFEST}")
  add_dependencies(brakvo_host_tests brakvo_kommandomanifest)
  brakvo_testsuite(brakvo_host_tests "TZ=Europe/Oslo;LC_ALL=C.UTF-8")
endif()
