#pragma once
// A large import into books smaller than itself writes its vouchers without the secondary indexes
// of the voucher tables and builds them again, from their own stored text, before anything reads
// by them: one sort per index instead of one insert into each for every row, and each voucher's
// savepoint then keeps only the few pages of its own rows. It all happens inside the import's
// transaction, so a failure brings the indexes back with the rest, and the schema afterwards is
// the one before. The index on a line's voucher stays: the duplicate check joins by it, and it
// grows at its end only.
#include <cstdint>
#include <string>
#include <vector>

#include "db/Db.h"

namespace brakvo::imports {

class Utsatteindekser {
public:
    // Inside the import's open transaction, before its first voucher.
    explicit Utsatteindekser(db::Tilkobling& db);

    // Called before each voucher is written with the number of vouchers the file has left, this
    // one included: the indexes are set aside once, when those outnumber the books' vouchers.
    void foranSkriving(std::int64_t igjen);
    // Builds what was set aside, each sort in a few MB whatever the size of the file; before
    // anything reads the books again and before the commit.
    void bygg();

private:
    db::Tilkobling& db_;
    std::int64_t bilagIBoka_;
    bool vurdert_ = false;
    std::vector<std::string> utsatt_;  // the CREATE INDEX texts of those dropped
};

}  // namespace brakvo::imports
