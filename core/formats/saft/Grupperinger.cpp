#include "formats/saft/Grupperinger.h"

#include <array>
#include <string_view>

#include "formats/naeringsspesifikasjon/Kodelister.h"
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
// the other tax codes are only their own numbers. The year's result and its transfers (8800 on)
// have the list's own pair for the disposal of the result.
constexpr std::array kUtoverSkattemeldingen = std::to_array<Omraade>({
    {8300, 8319, "skattekostnad", "8300"},
    {8321, 8321, "skattekostnad", "8321"},
    {8322, 8322, "skattekostnad", "8322"},
    {8323, 8323, "skattekostnad", "8323"},
    {8324, 8324, "skattekostnad", "8324"},
    {8800, 8999, "resultatDisponeringForSAF-T", "8800"},
});

Gruppering fraListen(int nr, bool debetsaldo) {
    if (const auto p = naeringsspesifikasjon::plasseringFor(nr))
        return {std::string(naeringsspesifikasjon::listenavn(p->liste)), std::string(p->kode)};
    // A change in deferred tax is an increase or a decrease by its side.
    if (nr == 8320) return {"skattekostnad", debetsaldo ? "8321" : "8322"};
    for (const Omraade& o : kUtoverSkattemeldingen)
        if (nr >= o.fra && nr <= o.til) return {std::string(o.kategori), std::string(o.kode)};
    // Nothing like it in the list: other finance items in class 8, else other operating items.
    if (nr >= 8000 && nr <= 8999)
        return debetsaldo ? Gruppering{"finanskostnad", "8179"} : Gruppering{"finansinntekt", "8079"};
    return debetsaldo ? Gruppering{"annenDriftskostnad", "7700"} : Gruppering{"annenDriftsinntekt", "3900"};
}

}  // namespace

Gruppering grupperingFor(std::int64_t kontonummer, bool debetsaldo) {
    return fraListen(static_cast<int>(regler::hovedkonto(kontonummer)), debetsaldo);
}

}  // namespace brakvo::saft
