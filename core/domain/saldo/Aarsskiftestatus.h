#pragma once
// Whether a year still lacks its opening balances because the year-end into it was never run:
// a year after the first accounting year, with no stored opening balance, while the year before
// closed with something on its accounts. Reports and files of such a year start from zero; the
// start screen carries last year's closing bank balance itself and offers the year-end.
#include <cstdint>
#include <optional>
#include <vector>

#include "db/Db.h"
#include "domain/saldo/Saldoberegner.h"
#include "grunn/Klokke.h"

namespace brakvo::saldo {

// The year before's balances when the year-end into `aar` is missing, else none.
std::optional<std::vector<KontoSaldo>> fjoraarUtenAarsskifte(db::Tilkobling& db, const grunn::Klokke& klokke,
                                                             std::int64_t aar);
bool aarsskifteMangler(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar);

}  // namespace brakvo::saldo
