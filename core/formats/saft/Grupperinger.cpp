#include "formats/saft/Grupperinger.h"

#include <array>
#include <string_view>

#include "formats/naeringsspesifikasjon/Kodelister.h"
#include "grunn/Tekst.h"
#include "regler/Kontoklasser.h"

namespace brakvo::saft {

namespace {

struct Omraade {
    int fra;
    int til;
    std::string_view kategori;
    std::string_view kode;
};

// The list's codes past the tax return's accounts. Payable tax and its sub-accounts go to 8300;
// the other tax codes are only their own numbers (8320, a change in deferred tax, is 8321 or 8322
// by its direction, so it has none). Everything from 8800 on appropriates the year's result.
// The list has nothing for 8200–8299, the rest of 8300–8799 or class 9.
constexpr std::array kUtoverSkattemeldingen = std::to_array<Omraade>({
    {8300, 8319, "skattekostnad", "8300"},
    {8321, 8321, "skattekostnad", "8321"},
    {8322, 8322, "skattekostnad", "8322"},
    {8323, 8323, "skattekostnad", "8323"},
    {8324, 8324, "skattekostnad", "8324"},
    {8800, 8999, "resultatDisponeringForSAF-T", "8800"},
});

}  // namespace

Gruppering grupperingFor(std::int64_t kontonummer, std::int64_t klasse) {
    if (kontonummer >= 0 && kontonummer <= 9999) {
        const int nr = static_cast<int>(kontonummer);
        if (const auto p = naeringsspesifikasjon::plasseringFor(nr))
            return {std::string(naeringsspesifikasjon::listenavn(p->liste)), std::string(p->kode)};
        for (const Omraade& o : kUtoverSkattemeldingen)
            if (nr >= o.fra && nr <= o.til) return {std::string(o.kategori), std::string(o.kode)};
    }
    return {grunn::minuskler(regler::klasseNavn(static_cast<int>(klasse))), std::to_string(kontonummer)};
}

}  // namespace brakvo::saft
