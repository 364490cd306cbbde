#pragma once
// The text of a receipt file: a PDF's text layer when it has one, else OCR of its rendered pages
// or of the picture itself. Slow (OCR takes seconds a page): callers run it off the bridge's
// thread and show the progress it reports.
#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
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

// Ends a reading early: the owner closed the form (a stop request), or the reading ran past its
// deadline. The readers ask it between pages and the OCR engine while it recognises.
class Avbrudd {
public:
    Avbrudd() = default;  // never
    Avbrudd(std::stop_token stopp, std::chrono::steady_clock::time_point frist)
        : stopp_(std::move(stopp)), frist_(frist) {}

    bool fristPassert() const { return std::chrono::steady_clock::now() >= frist_; }
    bool avbrutt() const { return stopp_.stop_requested() || fristPassert(); }
    const std::stop_token& stopp() const { return stopp_; }
    // Throws KvitteringFeil: "Kvitteringen tok for lang tid å lese." past the deadline.
    void sjekk() const;

private:
    std::stop_token stopp_;
    std::chrono::steady_clock::time_point frist_ = std::chrono::steady_clock::time_point::max();
};

inline constexpr const char* kForLangTid = "Kvitteringen tok for lang tid å lese.";

inline constexpr std::size_t kMaksKvitteringBytes = 20 * 1024 * 1024;
inline constexpr int kMaksSider = 5;
inline constexpr std::size_t kMinTekstlag = 50;  // a text layer counts from 51 characters

// PDF by its type or its name's extension (any case); every other file is read as a picture.
bool erPdf(std::string_view mimeType, std::string_view filnavn);

// The text of a receipt file; throws KvitteringFeil with the owner's message.
std::string lesKvitteringTekst(std::string_view filnavn, std::string_view mimeType,
                               const std::vector<std::uint8_t>& data, const Fremdriftsmelder& melder = {},
                               const Avbrudd& avbrudd = {});

}  // namespace brakvo::receipts
