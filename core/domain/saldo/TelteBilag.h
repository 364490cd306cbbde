#pragma once
// The vouchers whose lines count for a year (posted, of that accounting year, outside the trash),
// read once so that the lines can then be read in one plain pass over the line table: joining
// every line to its voucher, or reaching the lines through an index, costs several times that
// pass on a large book.
#include <cstdint>
#include <string>
#include <vector>

#include "db/Db.h"

namespace brakvo::saldo {

class TelteBilag {
public:
    struct Bilag {
        std::int64_t id;
        std::string dato;  // for the ledger's order: by date, then sequence number
        std::int64_t sekvensnummer;
    };

    // Only which vouchers count.
    static TelteBilag les(db::Tilkobling& db, std::int64_t aar);
    // Also each voucher's date and sequence number.
    static TelteBilag lesMedRekkefolge(db::Tilkobling& db, std::int64_t aar);

    // The voucher when it counts, else null; valid as long as this object.
    const Bilag* finn(std::int64_t bilagId) const;
    // Asked for every line of the table, so answered from a bit per voucher id.
    bool teller(std::int64_t bilagId) const {
        const std::int64_t i = bilagId - forsteId_;
        return i >= 0 && i < static_cast<std::int64_t>(teller_.size()) && teller_[static_cast<std::size_t>(i)];
    }

private:
    void merk();
    std::vector<Bilag> bilag_;  // ascending id
    std::int64_t forsteId_ = 0;
    std::vector<bool> teller_;  // by id − forsteId_
};

// The ledger's order of two counted vouchers' lines.
inline bool foerILedger(const TelteBilag::Bilag& a, std::int64_t linjeA, const TelteBilag::Bilag& b,
                        std::int64_t linjeB) {
    if (int c = a.dato.compare(b.dato); c != 0) return c < 0;
    if (a.sekvensnummer != b.sekvensnummer) return a.sekvensnummer < b.sekvensnummer;
    return linjeA < linjeB;
}

}  // namespace brakvo::saldo
