#pragma once
// The recurring-invoice screen's cards: each template with its customer, frequency, count and
// due state as of today.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Salg.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::gjentakende {

// The tile's colour and the pill from the days between today and the next date.
struct Forfallstilstand {
    std::int64_t dagerTil = 0;         // negative when the next date has passed
    bool genererbar = false;           // active and due: "Generer nå" is offered
    std::string flisfarge;             // neutral, rose, amber or blue
    std::optional<std::string> merke;  // the pill, in the tile's colour

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("dagerTil", "", s.dagerTil);
        f("genererbar", "", s.genererbar);
        f("flisfarge", "", s.flisfarge);
        f("merke", "", s.merke);
    }
};
Forfallstilstand forfallstilstand(const data::GjentakendeFaktura& mal, const grunn::Dato& iDag);

struct Malkort {
    data::GjentakendeFaktura mal;
    std::string undertekst;  // "<customer> · <frequency>[ · <n> faktura(er) sendt]"
    Forfallstilstand forfall;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("mal", "", s.mal);
        f("undertekst", "", s.undertekst);
        Forfallstilstand::felter(s.forfall, f);
    }
};

// Active first, then by next date, earliest first.
std::vector<Malkort> malliste(db::Tilkobling& db, const grunn::Klokke& klokke);

}  // namespace brakvo::gjentakende
