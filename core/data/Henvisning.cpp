/*
 * Looks up a referenced row by id and turns a miss into a readable error.
 */
#include "data/Henvisning.h"

#include <string>

#include "grunn/BrakvoFeil.h"

namespace brakvo::data {

void kontrollerHenvisning(db::Tilkobling& db, const Henvisning& til, std::optional<std::int64_t> id, const char* felt) {
    // A table name cannot be a bound parameter, so it is joined in.
    if (!id || db.hentEn(std::string("SELECT 1 FROM ") + til.tabell + " WHERE id = $1", {*id})) return;
    throw grunn::BrakvoFeil(std::string("Fant ikke ") + til.bestemt + ".", "ikke_funnet",
                            {{"felt", felt}, {"id", *id}});
}

}  // namespace brakvo::data
