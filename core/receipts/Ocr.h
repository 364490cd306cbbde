#pragma once
// Text recognition with Tesseract: LSTM only, Norwegian then English, one engine for each
// picture (started and ended around it, so no state passes from one receipt to the next), on one
// thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "receipts/Kvitteringsleser.h"
#include "receipts/PdfTekst.h"

namespace brakvo::receipts {

using Ocrfremdrift = std::function<void(int prosent)>;

// A photo is read at most this large on its longest side: a phone's 12 megapixels hold the
// receipt's letters at several times the size recognition needs, and cost time and memory.
inline constexpr int kOcrLengsteSide = 2500;

// A picture file's bytes (PNG, JPEG, WebP, TIFF, BMP, GIF); "" when nothing is recognised.
// Throws KvitteringFeil when the bytes are no picture, or one too large to read.
std::string lesBildeTekst(const std::vector<std::uint8_t>& data, const Ocrfremdrift& fremdrift = {},
                          const Avbrudd& avbrudd = {});
// A rendered page.
std::string lesBildeTekst(const GraaBilde& bilde, const Ocrfremdrift& fremdrift = {}, const Avbrudd& avbrudd = {});

}  // namespace brakvo::receipts
