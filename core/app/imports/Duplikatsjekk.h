#pragma once
// Running an import again must add nothing: a voucher counts as imported before when the books
// hold one with the same year, date, text and lines (account, debit, credit). Each voucher in the
// books answers for one voucher of the file, so two equal purchases on one day both come in once.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "db/Db.h"
#include "domain/bilag/BilagBygger.h"

namespace brakvo::imports {

class Duplikatsjekk {
public:
    explicit Duplikatsjekk(db::Tilkobling& db) : db_(db) {}

    // True (and the match used up) when the books already hold this voucher.
    bool finnesFraFor(const bilag::BilagBygger& bilag);

private:
    void lastAar(std::int64_t aar);

    db::Tilkobling& db_;
    std::set<std::int64_t> lastet_;
    std::map<std::string, std::int64_t> avtrykk_;    // fingerprint → vouchers not yet matched
    std::map<std::int64_t, std::int64_t> umatchet_;  // year → vouchers not yet matched
};

}  // namespace brakvo::imports
