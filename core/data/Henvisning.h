#pragma once
// A row that points at another by id is checked before it is written: the schema's foreign key
// would refuse it as well, but only as "FOREIGN KEY constraint failed", naming neither what is
// missing nor the field that points at it.
#include <cstdint>
#include <optional>

#include "db/Db.h"

namespace brakvo::data {

struct Henvisning {
    const char* tabell;   // the table pointed at (ours, never from outside)
    const char* bestemt;  // what its row is called in the message: "kunden"
};

namespace henvisning {
inline constexpr Henvisning kBilag{"bilag", "bilaget"};
inline constexpr Henvisning kKunde{"kunde", "kunden"};
inline constexpr Henvisning kProsjekt{"prosjekter", "prosjektet"};
inline constexpr Henvisning kKonto{"konto", "kontoen"};
inline constexpr Henvisning kFakturalinje{"fakturalinje", "fakturalinjen"};
}  // namespace henvisning

// Throws "Fant ikke <bestemt>." (ikke_funnet, naming `felt` and the id) when `id` is given and no
// row of the table has it; no id passes.
void kontrollerHenvisning(db::Tilkobling& db, const Henvisning& til, std::optional<std::int64_t> id, const char* felt);

}  // namespace brakvo::data
