# The migration texts are compiled into the library byte for byte (their checksums are recorded in
# every database), so the program never reads host/migrations/ at run time.
file(GLOB BRAKVO_MIGRASJONSFILER CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/host/migrations/*.sql")
list(SORT BRAKVO_MIGRASJONSFILER)
# "|" instead of ";" so the list reaches the script as one argument.
string(REPLACE ";" "|" BRAKVO_MIGRASJONSFILER_ARG "${BRAKVO_MIGRASJONSFILER}")
set(BRAKVO_MIGRASJONER_CPP "${CMAKE_CURRENT_BINARY_DIR}/MigrasjonsTekster.cpp")
add_custom_command(
  OUTPUT "${BRAKVO_MIGRASJONER_CPP}"
  COMMAND "${CMAKE_COMMAND}"
          "-DUT=${BRAKVO_MIGRASJONER_CPP}"
          "-DFILER=${BRAKVO_MIGRASJONSFILER_ARG}"
          -P "${CMAKE_CURRENT_LIST_DIR}/bygg_migrasjonstekster.cmake"
  DEPENDS ${BRAKVO_MIGRASJONSFILER} "${CMAKE_CURRENT_LIST_DIR}/bygg_migrasjonstekster.cmake"
  COMMENT "Bygger inn migreringstekstene"
  VERBATIM)
target_sources(brakvo_db PRIVATE "${BRAKVO_MIGRASJONER_CPP}")
