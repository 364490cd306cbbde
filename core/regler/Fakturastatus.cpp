/*
 * Ties each invoice status to its stored text, its label and the actions it allows, all in one
 * table. Lookups by enum go through rad; fakturastatus goes the other way, from stored text to
 * enum.
 */
#include "regler/Fakturastatus.h"

#include <algorithm>

namespace brakvo::regler {

namespace {

using S = Fakturastatus;

//                                      rediger endreSomKladd bokfor markerBetalt krediter aapen
constexpr Statusrad kTabell[] = {
    {S::Kladd, "kladd", "Kladd", {true, true, true, false, false, false}},
    {S::Sendt, "sendt", "Sendt", {true, false, false, true, true, true}},
    {S::Betalt, "betalt", "Betalt", {false, false, false, false, true, false}},
    {S::DelvisBetalt, "delvis_betalt", "Delvis betalt", {false, false, false, false, false, true}},
    {S::Forfalt, "forfalt", "Forfalt", {true, false, false, true, false, true}},
    {S::Kreditert, "kreditert", "Kreditert", {false, false, false, false, false, false}},
};

// Relies on kTabell having a row for each enum value, as the search result is dereferenced
// directly. A new status needs its row in the same change.
const Statusrad& rad(Fakturastatus s) {
    return *std::find_if(std::begin(kTabell), std::end(kTabell), [s](const Statusrad& r) { return r.status == s; });
}

}  // namespace

std::span<const Statusrad> fakturastatuser() { return kTabell; }

std::string_view tekst(Fakturastatus s) { return rad(s).tekst; }

std::string_view etikett(Fakturastatus s) { return rad(s).etikett; }

const Statusregler& tillater(Fakturastatus s) { return rad(s).tillater; }

std::optional<Fakturastatus> fakturastatus(std::string_view tekst) {
    // Only the stored form matches: "delvis_betalt" is found, the label "Delvis betalt" is not.
    for (const auto& r : kTabell)
        if (r.tekst == tekst) return r.status;
    return std::nullopt;
}

}  // namespace brakvo::regler
