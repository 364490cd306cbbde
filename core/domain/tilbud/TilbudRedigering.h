#pragma once
// The quote editor's rules: what it opens with, the sums it shows while lines are typed, and the
// save — a new quote, or an edit carried out as a replacement under the same number.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Prosjekt.h"
#include "data/poster/Salg.h"
#include "domain/faktura/FakturaRedigering.h"
#include "domain/tilbud/Tilbudsliste.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::tilbud {

inline constexpr int kGyldigDager = 30;

struct Tilbudsaapning {
    std::vector<data::Kunde> kunder;           // by name
    std::vector<data::Prosjekter> prosjekter;  // the active ones, by name
    std::int64_t nesteTilbudsnummer = 0;       // an offer; the number is allocated at save
    std::string iDag;                          // the core's clock
    std::string gyldigTil;                     // today plus 30 days
    grunn::Desimal standardMvaSats;            // 25 for a VAT-registered company, else 0

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("kunder", "", s.kunder);
        f("prosjekter", "", s.prosjekter);
        f("nesteTilbudsnummer", "", s.nesteTilbudsnummer);
        f("iDag", "", s.iDag);
        f("gyldigTil", "", s.gyldigTil);
        f("standardMvaSats", "", s.standardMvaSats);
    }
};
Tilbudsaapning aapne(db::Tilkobling& db, const grunn::Klokke& klokke);

// A line counts as it is saved: an empty quantity as 1, an empty price or discount as 0.
Heltallssummer beregn(const std::vector<faktura::Utkastlinje>& linjer);

struct Lagring {
    std::optional<std::int64_t> tilbudId;  // set when an existing quote is edited
    std::optional<std::int64_t> kundeId;
    std::optional<std::int64_t> prosjektId;
    std::string tittel, beskrivelse, dato, gyldigTil, notat;  // gyldigTil may be empty: never expires
    bool markerSendt = false;  // "Lagre og marker sendt"; else a new quote is "kladd" and an edit keeps its status
    std::vector<faktura::Utkastlinje> linjer;
};

struct LagretTilbud {
    std::int64_t id = 0;
    std::int64_t nummer = 0;  // the number written, which may differ from the one offered

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "", s.id);
        f("nummer", "", s.nummer);
    }
};

// Keeps the lines with a description and a price above 0; refuses, before anything is written,
// a quote without title, customer or such a line, and a converted quote.
LagretTilbud lagre(db::Tilkobling& db, const grunn::Klokke& klokke, const Lagring& l);

}  // namespace brakvo::tilbud
