# Receipt reading: the text layer and page images of PDFs through poppler-cpp, OCR through
# Tesseract (with Leptonica, which decodes the pictures).
pkg_check_modules(KVITTERING_LESERE REQUIRED IMPORTED_TARGET poppler-cpp tesseract lept)
target_link_libraries(brakvo_receipts PUBLIC PkgConfig::KVITTERING_LESERE)
