#pragma once
// The recurring-invoice screen's cards: each template with its customer, frequency, count and
// due state as of today.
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
    long dagerTil = 0;                 // negative when the next date has passed
    bool genererbar = false;           // active and due: "Generer nå" is offered
    std::string flisfarge;             // neutral, rose, amber or blue
    std::optional<std::string> merke;  // the pill, in the tile's colour
};
Forfallstilstand forfallstilstand(const data::GjentakendeFaktura& mal, const grunn::Dato& iDag);

struct Malkort {
    data::GjentakendeFaktura mal;
    std::string undertekst;  // "<customer> · <frequency>[ · <n> faktura(er) sendt]"
    Forfallstilstand forfall;
};

// Active first, then by next date, earliest first.
std::vector<Malkort> malliste(db::Tilkobling& db, const grunn::Klokke& klokke);

}  // namespace brakvo::gjentakende
