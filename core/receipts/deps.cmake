# Receipt reading: the text layer and page images of PDFs through poppler-cpp, OCR through
# Tesseract (with Leptonica, which decodes the pictures). Tesseract is not linked but loaded when
# the first picture is read (Ocr.cpp): its thread team (OpenMP) reads its thread limit once, as
# it loads, and the reader sets that limit first.
pkg_check_modules(KVITTERING_LESERE REQUIRED IMPORTED_TARGET poppler-cpp tesseract lept)
get_target_property(BRAKVO_KVITTERING_LENKER PkgConfig::KVITTERING_LESERE INTERFACE_LINK_LIBRARIES)
list(FILTER BRAKVO_KVITTERING_LENKER EXCLUDE REGEX "tesseract|archive")
set_target_properties(PkgConfig::KVITTERING_LESERE PROPERTIES INTERFACE_LINK_LIBRARIES "${BRAKVO_KVITTERING_LENKER}")
string(REGEX MATCH "^[0-9]+" BRAKVO_TESSERACT_HOVEDVERSJON "${KVITTERING_LESERE_tesseract_VERSION}")
set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/receipts/Ocr.cpp" PROPERTIES COMPILE_DEFINITIONS
  "BRAKVO_TESSERACT_BIBLIOTEK=\"libtesseract.so.${BRAKVO_TESSERACT_HOVEDVERSJON}\"")
target_link_libraries(brakvo_receipts PUBLIC PkgConfig::KVITTERING_LESERE ${CMAKE_DL_LIBS})
