#pragma once
// The reset actions of the settings screen. Each runs as one transaction: a failing step leaves
// the books as they were, also in "nullstill alt".
#include <cstdint>

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

struct BilagSlettet {
    std::int64_t bilag = 0;
    std::int64_t vedlegg = 0;
};

struct AltNullstilt {
    std::int64_t ib = 0;
    BilagSlettet bilag;
    std::int64_t fakturaer = 0;
    std::int64_t kunder = 0;
};

class Nullstilling {
public:
    explicit Nullstilling(db::Tilkobling& db) : db_(db) {}

    // The accounts that had an opening balance (legacy column not "0", or any per-year row).
    std::int64_t nullstillIngåendeSaldoer();
    // Every voucher, trashed or posted included; counts taken before the delete.
    BilagSlettet slettAlleBilag();
    std::int64_t slettAlleFakturaer();
    // Refused while any quote names a customer (the schema would refuse it too).
    std::int64_t slettAlleKunder();
    // Active exactly when the number is a standard account marked active by default.
    void nullstillKontoaktivering();
    // Opening balances, vouchers, invoices and customers, in that order, all or nothing.
    AltNullstilt nullstillAlt();

private:
    db::Tilkobling& db_;
};

}  // namespace brakvo::data
