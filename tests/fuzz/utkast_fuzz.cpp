// Fuzz target: the rows the assistant's connector program writes — invoice lines, trips, fixed
// costs, vouchers and their lines, AI drafts — with any value of any type in any column are read
// by their row mappers into a record and printed as the bridge sends them, or refused with the
// message that names where the unreadable value is stored; never a crash. Bytes stored as the
// JSON text of a byte array are read too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/poster/Poster.h"

using namespace brakvo;

namespace {

// The next value of the input: its first byte picks the type, the text runs to the next NUL.
db::Verdi nesteVerdi(std::string_view& inn) {
    if (inn.empty()) return db::nullverdi();
    const char art = inn.front();
    inn.remove_prefix(1);
    const auto slutt = inn.find('\0');
    const std::string tekst(inn.substr(0, slutt));
    inn.remove_prefix(slutt == std::string_view::npos ? inn.size() : slutt + 1);
    switch (art % 5) {
        case 0:
            return db::nullverdi();
        case 1: {
            std::uint64_t v = 0;
            for (char c : tekst) v = v * 31 + static_cast<unsigned char>(c);
            return static_cast<std::int64_t>(v);
        }
        case 2: {
            // Any bit pattern: NaN, infinities and figures no integer holds among them.
            double d = 0;
            std::memcpy(&d, tekst.data(), std::min(tekst.size(), sizeof d));
            return d;
        }
        case 3:
            return db::Blob(tekst.begin(), tekst.end());
        default:
            return tekst;
    }
}

template <class R>
void lesRad(std::string_view& inn, const char* tabell) {
    auto kolonner = std::make_shared<std::vector<std::string>>();
    auto opphav = std::make_shared<std::vector<db::Kolonneopphav>>();
    R mal;
    R::felter(mal, [&](const char*, const char* kolonne, auto&) {
        kolonner->push_back(kolonne);
        opphav->push_back({tabell, kolonne});
    });
    std::vector<db::Verdi> verdier;
    for (std::size_t i = 0; i < kolonner->size(); ++i) verdier.push_back(nesteVerdi(inn));
    const db::Rad rad(kolonner, std::move(verdier), opphav);
    try {
        const R r = data::fraRad<R>(rad);
        (void)data::tilJson(r).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception&) {
        // An unreadable stored figure is refused with where it is stored: that is an answer too.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
    std::string_view inn(reinterpret_cast<const char*>(data), n);
    (void)data::bytesFraJsonTekst(inn);
    lesRad<data::Fakturalinje>(inn, "fakturalinje");
    lesRad<data::Kjorebok>(inn, "kjorebok");
    lesRad<data::FastKostnad>(inn, "fast_kostnad");
    lesRad<data::Bilagslinje>(inn, "bilagslinje");
    lesRad<data::Bilag>(inn, "bilag");
    lesRad<data::Faktura>(inn, "faktura");
    lesRad<data::AiAktivitet>(inn, "ai_aktivitet");
    return 0;
}
