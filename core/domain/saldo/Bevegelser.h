#pragma once
// Debit and credit sums per account over the counted lines of a year, read inside SQLite's own
// loop from each account's index over the year's range of voucher ids, split over the cores: a
// year's worth of lines is too many to step through one by one, to copy into row objects first,
// or to join to their vouchers one by one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "db/Db.h"
#include "db/Lesere.h"
#include "db/Radpassering.h"
#include "domain/saldo/Tekstsum.h"
#include "domain/saldo/TelteBilag.h"

namespace brakvo::saldo {

struct Bevegelse {
    Tekstsum debet;
    Tekstsum kredit;
};

using Bevegelser = std::unordered_map<std::int64_t, Bevegelse>;

// Every account's sums. Lines without an account are skipped; lines whose account is not in the
// chart too, said in the log.
Bevegelser summerPerKonto(db::Tilkobling& db, const TelteBilag& telte);
// The same for the year's counted vouchers, read once for the present state of the books.
std::shared_ptr<const Bevegelser> bevegelserForAar(db::Tilkobling& db, std::int64_t aar);
// The lines of the accounts `kontoer` over the range of the year's counted vouchers, from each
// account's index alone, the range split by voucher id over the readers: `hver(del, i, rad)` on
// the thread of reader `del` for a line of `kontoer[i]` (columns bilag_id, debet, kredit, id),
// counted or not (`telte.teller` tells).
void passerKontolinjer(db::Lesere& lesere, const TelteBilag& telte, const std::vector<std::int64_t>& kontoer,
                       const std::function<void(std::size_t, std::size_t, const db::Verdivisning&)>& hver);
// One account's sums and how many counted lines it has, from its index alone.
struct KontoBevegelse : Bevegelse {
    std::int64_t antall = 0;
};
KontoBevegelse summerKonto(db::Tilkobling& db, const TelteBilag& telte, std::int64_t kontoId);

// A stored amount of a line as its scaled value, or as a decimal when it is not plain text (a
// number another program wrote into the column still counts; NULL and bytes count as 0). One
// that cannot be read is named by its table, column and the line id in column `idKolonne`.
// `Rad` is a db::Radvisning or a db::Verdivisning.
template <class Rad>
Beloep lesBeloep(const Rad& rad, int kolonne, int idKolonne);
void leggTil(Tekstsum& sum, const Beloep& b);
// The amount in column `kolonne` of a row added to `sum`: the plain stored text, by far the most
// common, without building a decimal.
void leggTilKolonne(Tekstsum& sum, const db::Verdivisning& rad, int kolonne, int idKolonne);

}  // namespace brakvo::saldo
