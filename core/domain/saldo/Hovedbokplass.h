#pragma once
// Where a date begins in one account's ledger of a year, counted in lines: the screen jumps to
// the page that holds it and reads its pages by place as it reads every other.
#include <cstdint>
#include <string>

#include "db/Db.h"

namespace brakvo::saldo {

// The number of the account's counted lines of year `aar` dated before `dato` (ISO), so the
// place of its first line on or after that date; every line when none is.
std::int64_t hovedbokPlassForDato(db::Tilkobling& db, std::int64_t aar, std::int64_t kontoId, const std::string& dato);

}  // namespace brakvo::saldo
