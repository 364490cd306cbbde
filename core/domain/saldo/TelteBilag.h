#pragma once
// The vouchers whose lines count for a year (posted, of that accounting year, outside the trash),
// read once so that the lines can then be read in one plain pass over the line table: joining
// every line to its voucher costs several times that pass on a large book.
#include <cstdint>
#include <optional>
#include <vector>

#include "db/Db.h"

namespace brakvo::saldo {

class TelteBilag {
public:
    // Only which vouchers count.
    static TelteBilag les(db::Tilkobling& db, std::int64_t aar);
    // Also each voucher's place in the ledger's order: by date, then sequence number.
    static TelteBilag lesMedRekkefolge(db::Tilkobling& db, std::int64_t aar);

    bool teller(std::int64_t bilagId) const { return finn(bilagId) != nullptr; }
    // The voucher's place in the ledger order; nullopt when it does not count.
    std::optional<std::int64_t> plass(std::int64_t bilagId) const {
        const Bilag* b = finn(bilagId);
        return b ? std::optional(b->plass) : std::nullopt;
    }

private:
    struct Bilag {
        std::int64_t id;
        std::int64_t plass;
    };
    const Bilag* finn(std::int64_t bilagId) const;
    std::vector<Bilag> bilag_;  // ascending id
};

}  // namespace brakvo::saldo
