# Each file format keeps the libraries it needs in its own folder's deps.cmake.
file(GLOB BRAKVO_FORMAT_CMAKE_PARTS CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*/deps.cmake")
foreach(part ${BRAKVO_FORMAT_CMAKE_PARTS})
  include(${part})
endforeach()
