#pragma once
// Running an import again must add nothing: a voucher counts as imported before when the books
// hold one with the same year, date, text and lines (account, debit, credit). Each voucher in the
// books answers for one voucher of the file, so two equal purchases on one day both come in once.
// A voucher is kept as a 128-bit digest (SHA-256) of those fields, so the books' vouchers cost a
// few bytes each however long their texts.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "db/Db.h"
#include "domain/bilag/BilagBygger.h"

namespace brakvo::imports {

class Duplikatsjekk {
public:
    explicit Duplikatsjekk(db::Tilkobling& db) : db_(db) {}

    // True (and the match used up) when the books already hold this voucher.
    bool finnesFraFor(const bilag::BilagBygger& bilag);

    using Avtrykk = std::array<unsigned char, 16>;

private:
    void lastAar(std::int64_t aar);

    db::Tilkobling& db_;
    std::set<std::int64_t> lastet_;
    // year → its vouchers' digests, sorted, each with the vouchers not yet matched
    std::map<std::int64_t, std::vector<std::pair<Avtrykk, std::int64_t>>> avtrykk_;
    std::map<std::int64_t, std::int64_t> umatchet_;  // year → vouchers not yet matched
};

}  // namespace brakvo::imports
