#pragma once
// The driving log's trips. The stored amount is always kilometres × rate, computed here.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/poster/Drift.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

class KjorebokDb {
public:
    KjorebokDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::vector<Kjorebok> alle();                  // latest date first, then highest id
    std::vector<Kjorebok> iAar(std::int64_t aar);  // by date
    std::optional<Kjorebok> finn(std::int64_t id);
    std::vector<Kjorebok> ikkeBokfort();  // without voucher, by date
    // Both refuse a trip that kontroller() refuses.
    std::int64_t opprett(const Kjorebok& tur);
    void oppdater(const Kjorebok& tur);  // every field but opprettet and the voucher
    // The trip as the books take it, whoever wrote it: a date in an open year, kilometres and rate
    // within their ranges. Refused with the field and its value.
    void kontroller(const Kjorebok& tur);
    void settBilagId(std::int64_t turId, std::optional<std::int64_t> bilagId);
    void slett(std::int64_t id);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

}  // namespace brakvo::data
