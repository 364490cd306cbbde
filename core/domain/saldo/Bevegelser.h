#pragma once
// Debit and credit sums per account over the lines one statement selects, read straight from
// SQLite's row buffer: a year's worth of lines is too many to copy into row objects first.
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "db/Db.h"
#include "domain/saldo/Tekstsum.h"

namespace brakvo::saldo {

struct Bevegelse {
    Tekstsum debet;
    Tekstsum kredit;
};

// `sql` selects (konto_id, debet, kredit, id) of the lines; its $1, $2 … take the integers in
// `verdier`. The line's id names a stored amount that cannot be read.
std::unordered_map<std::int64_t, Bevegelse> summerPerKonto(db::Tilkobling& db, std::string_view sql,
                                                           std::initializer_list<std::int64_t> verdier);

}  // namespace brakvo::saldo
