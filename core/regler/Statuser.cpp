/*
 * Supplies the label tables for status texts and looks labels up in them. Project labels are
 * written out here, while quote and invoice labels are taken from their own status tables, so a
 * new status there appears here too.
 */
#include "regler/Statuser.h"

#include <algorithm>
#include <vector>

#include "regler/Fakturastatus.h"
#include "regler/Tilbudstatus.h"

namespace brakvo::regler {

std::span<const Etikett> ProsjektStatusVisning() {
    // Static because the returned span only points at the array and must outlive the call.
    static constexpr Etikett t[] = {
        {"aktiv", "Aktiv"}, {"ferdig", "Ferdig"}, {"pauset", "Pauset"}, {"arkivert", "Arkivert"}};
    return t;
}

std::span<const Etikett> TilbudStatusVisning() {
    static const std::vector<Etikett> t = [] {
        std::vector<Etikett> ut;
        for (const auto& r : tilbudstatuser()) ut.push_back({r.tekst, r.etikett});
        return ut;
    }();
    return t;
}

std::span<const Etikett> FakturaStatusVisning() {
    static const std::vector<Etikett> t = [] {
        std::vector<Etikett> ut;
        for (const auto& r : fakturastatuser()) ut.push_back({r.tekst, r.etikett});
        return ut;
    }();
    return t;
}

std::optional<std::string_view> etikettFor(std::span<const Etikett> tabell, std::string_view verdi) {
    // The match is exact, including case: "aktiv" is found, "Aktiv" is not.
    auto it = std::find_if(tabell.begin(), tabell.end(), [&](const Etikett& e) { return e.verdi == verdi; });
    if (it == tabell.end()) return std::nullopt;
    return it->tekst;
}

}  // namespace brakvo::regler
