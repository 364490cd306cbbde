#pragma once
// The chart of accounts. Look-ups by number find inactive accounts too: the posting services
// rely on accounts that start inactive (the VAT accounts among them).
#include <cstdint>
#include <optional>
#include <vector>

#include "data/poster/Grunndata.h"
#include "db/Db.h"
#include "regler/Kontoformaal.h"

namespace brakvo::data {

class KontoDb {
public:
    explicit KontoDb(db::Tilkobling& db) : db_(db) {}

    std::vector<Konto> alle();
    std::vector<Konto> aktive();
    // The active accounts of a purpose, in the order they are offered.
    std::vector<Konto> aktiveFor(const regler::Kontoformaal& formaal);
    std::optional<Konto> finn(std::int64_t nummer);
    // By id, inactive ones too; "Fant ikke kontoen." (ikke_funnet) when there is none.
    Konto hent(std::int64_t id);
    std::int64_t opprett(const Konto& konto);
    void oppdater(const Konto& konto);  // everything but the number
    void settAktiv(std::int64_t id, bool aktiv);

private:
    db::Tilkobling& db_;
};

}  // namespace brakvo::data
