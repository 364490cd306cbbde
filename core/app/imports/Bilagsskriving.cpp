#include "app/imports/Bilagsskriving.h"

#include <sqlite3.h>

#include <string>

namespace brakvo::imports {

data::Bilagsnummer ledigBilagsnummer(data::BilagDb& bilagDb, std::int64_t aar, std::int64_t fra) {
    for (std::int64_t s = fra;; ++s) {
        std::string nummer = std::to_string(s) + "-" + std::to_string(aar);
        if (!bilagDb.finnByNummer(nummer)) return {s, std::move(nummer)};
    }
}

bool erBilagetsFeil(const std::exception& e) {
    if (const auto* sql = dynamic_cast<const db::SqlFeil*>(&e)) return (sql->kode() & 0xFF) == SQLITE_CONSTRAINT;
    return dynamic_cast<const grunn::BrakvoFeil*>(&e) != nullptr;
}

}  // namespace brakvo::imports
