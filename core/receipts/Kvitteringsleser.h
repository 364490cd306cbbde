#pragma once
// The text of a receipt file: a PDF's text layer when it has one, else OCR of its rendered pages
// or of the picture itself. Slow (OCR takes seconds a page): callers run it off the bridge's
// thread and show the progress it reports.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "grunn/BrakvoFeil.h"

namespace brakvo::receipts {

// A file that cannot be read as a receipt (damaged, too large, a type no reader takes).
class KvitteringFeil : public grunn::BrakvoFeil {
public:
    explicit KvitteringFeil(const std::string& melding) : grunn::BrakvoFeil(melding, "ulesbar_kvittering") {}
};

struct Lesefremdrift {
    std::string steg;  // "pdf-tekst", "ocr"
    int side = 0;      // the page being read, from 1
    int sider = 0;
    int prosent = 0;  // of this page's recognition
};
using Fremdriftsmelder = std::function<void(const Lesefremdrift&)>;

inline constexpr std::size_t kMaksKvitteringBytes = 20 * 1024 * 1024;
inline constexpr int kMaksSider = 5;
inline constexpr std::size_t kMinTekstlag = 50;  // a text layer counts from 51 characters

// PDF by its type or its name's extension (any case); every other file is read as a picture.
bool erPdf(std::string_view mimeType, std::string_view filnavn);

// The text of a receipt file; throws KvitteringFeil with the owner's message.
std::string lesKvitteringTekst(std::string_view filnavn, std::string_view mimeType,
                               const std::vector<std::uint8_t>& data, const Fremdriftsmelder& melder = {});

}  // namespace brakvo::receipts
