/*
 * Writes one row from parallel lists: table and column names become SQL text while values are
 * bound, so kolonner and verdier must match one for one.
 */
#include "data/Radskriving.h"

namespace brakvo::data {

std::int64_t settInnRad(db::Tilkobling& db, const char* tabell, const Tilordninger& t) {
    std::string kolonner, plasser;
    for (std::size_t i = 0; i < t.kolonner.size(); ++i) {
        kolonner += (i ? ", " : "") + t.kolonner[i];
        plasser += (i ? ", $" : "$") + std::to_string(i + 1);
    }
    return db.kjor(std::string("INSERT INTO ") + tabell + " (" + kolonner + ") VALUES (" + plasser + ")", t.verdier)
        .lastInsertId;
}

}  // namespace brakvo::data
