#pragma once
// A small book of 2025 for the report and export tests: opening balances, a sale and its credit
// note, a reversal, a zero line, a voucher with a long text full of characters a file must
// escape or drop, an amount with a third decimal, an inactive account with postings, and the
// vouchers that must count nowhere (a draft, a trashed one, one of another accounting year).
#include <cstdint>
#include <map>
#include <string>

#include "db/Db.h"

namespace brakvo::test {

struct Rapportbok {
    std::map<int, std::int64_t> konto;  // account number → id
};

// The company row is "Olsen & Sønn AS/avd. 2", first accounting year 2025.
Rapportbok fyllRapportbok(db::Tilkobling& db);

// The voucher text with 300 characters, line breaks, a tab, a control character and < & > ' ".
std::string langTekst();

}  // namespace brakvo::test
