#pragma once
// Updates that write only the fields a form edits, so a form saved from a copy loaded earlier
// cannot overwrite what another writer changed since (the section list, the onboarding flag,
// fields an import sets). A change record lists its fields like a record does, each optional:
// a given field is written, a missing one is left as stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Felter.h"
#include "db/Db.h"

namespace brakvo::data {

namespace felt {
inline db::Verdi verdi(const std::string& v) { return v; }
inline db::Verdi verdi(std::int64_t v) { return v; }
inline db::Verdi verdi(bool v) { return db::flagg(v); }
inline db::Verdi verdi(const grunn::Desimal& v) { return desimalVerdi(v); }
inline db::Verdi verdi(const std::vector<std::string>& v) { return seksjonerTekst(v); }
template <class T>
db::Verdi verdi(const std::optional<T>& v) {
    return v ? verdi(*v) : db::nullverdi();
}
}  // namespace felt

struct Tilordninger {
    std::string sql;  // "a = $1, b = $2"
    std::vector<std::string> kolonner;
    db::Verdier verdier;
    void leggTil(const std::string& kolonne, db::Verdi v) {
        kolonner.push_back(kolonne);
        verdier.push_back(std::move(v));
        if (!sql.empty()) sql += ", ";
        sql += kolonne + " = $" + std::to_string(verdier.size());
    }
};

template <Post E>
Tilordninger tilordninger(const E& endring) {
    Tilordninger t;
    E::felter(endring, [&](const char*, const char* kolonne, const auto& v) {
        if (v) t.leggTil(kolonne, felt::verdi(*v));
    });
    return t;
}

// Runs "UPDATE <tabell> SET … WHERE id = $n" with the given fields (and the extra assignments);
// writes nothing when no field is given. Returns the number of rows changed.
std::int64_t oppdaterRad(db::Tilkobling& db, const char* tabell, std::int64_t id, Tilordninger t);

}  // namespace brakvo::data
