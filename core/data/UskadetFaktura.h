#pragma once
// An invoice is posted, paid, credited or made into a document only when its row and its lines
// read whole: a value another program wrote unreadable would otherwise count as its default, and
// one past the bound on money would be posted as it stands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/FakturaDb.h"
#include "regler/Fakturalinje.h"

namespace brakvo::data {

inline std::vector<Fakturalinje> uskadedeLinjer(FakturaDb& fakturaer, const Faktura& faktura,
                                                std::string_view handling = "Kan ikke bokføre") {
    auto linjer = fakturaer.linjer(faktura.id);
    std::optional<std::string> skade = faktura.skade;
    for (const auto& l : linjer) leggTilSkade(skade, l.skade);
    avvisSkadet(skade, handling);
    regler::kontrollerLinjebeloep(linjer);
    return linjer;
}

}  // namespace brakvo::data
