#pragma once
// Whether a year still lacks its opening balances because the year-end into it was never run:
// a year after the first accounting year, with no stored opening balance, while the year before
// closed with something on its accounts. Reports and files of such a year start from zero.
#include <cstdint>

#include "db/Db.h"
#include "grunn/Klokke.h"

namespace brakvo::saldo {

bool aarsskifteMangler(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar);

}  // namespace brakvo::saldo
