#include "regler/Statuser.h"

#include <algorithm>

namespace brakvo::regler {

std::span<const Etikett> ProsjektStatusVisning() {
    static constexpr Etikett t[] = {
        {"aktiv", "Aktiv"}, {"ferdig", "Ferdig"}, {"pauset", "Pauset"}, {"arkivert", "Arkivert"}};
    return t;
}

std::span<const Etikett> TilbudStatusVisning() {
    static constexpr Etikett t[] = {{"kladd", "Kladd"},           {"sendt", "Sendt"},
                                    {"akseptert", "Akseptert"},   {"avslatt", "Avslått"},
                                    {"utlopt", "Utløpt"},         {"konvertert", "Konvertert til faktura"}};
    return t;
}

std::span<const Etikett> FakturaStatusVisning() {
    static constexpr Etikett t[] = {{"kladd", "Kladd"},   {"sendt", "Sendt"},
                                    {"betalt", "Betalt"}, {"delvis_betalt", "Delvis betalt"},
                                    {"forfalt", "Forfalt"}, {"kreditert", "Kreditert"}};
    return t;
}

std::optional<std::string_view> etikettFor(std::span<const Etikett> tabell, std::string_view verdi) {
    auto it = std::find_if(tabell.begin(), tabell.end(), [&](const Etikett& e) { return e.verdi == verdi; });
    if (it == tabell.end()) return std::nullopt;
    return it->tekst;
}

}  // namespace brakvo::regler
