/*
 * Turns collected assignments into one UPDATE of a single row.
 */
#include "data/DelvisOppdatering.h"

namespace brakvo::data {

std::int64_t oppdaterRad(db::Tilkobling& db, const char* tabell, std::int64_t id, Tilordninger t) {
    if (t.verdier.empty()) return 0;
    // The id is bound last, so its placeholder number is the new size: two fields give $3.
    t.verdier.emplace_back(std::in_place_type<std::int64_t>, id);
    return db
        .kjor(std::string("UPDATE ") + tabell + " SET " + t.sql + " WHERE id = $" + std::to_string(t.verdier.size()),
              t.verdier)
        .rowsAffected;
}

}  // namespace brakvo::data
