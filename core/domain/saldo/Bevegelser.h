#pragma once
// Debit and credit sums per account over the counted lines of a year, read inside SQLite's own
// loop in one pass over the line table, split over the cores: a year's worth of lines is too
// many to step through one by one, to copy into row objects first, or to join to their vouchers
// one by one.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "db/Db.h"
#include "domain/saldo/Tekstsum.h"
#include "domain/saldo/TelteBilag.h"

namespace brakvo::saldo {

struct Bevegelse {
    Tekstsum debet;
    Tekstsum kredit;
};

// Every account's sums, or only those of `kontoId`. Lines without an account are skipped.
std::unordered_map<std::int64_t, Bevegelse> summerPerKonto(db::Tilkobling& db, const TelteBilag& telte,
                                                           std::optional<std::int64_t> kontoId = std::nullopt);

// A stored amount of a line as its scaled value, or as a decimal when it is not plain text (a
// number another program wrote into the column still counts; NULL and bytes count as 0). One
// that cannot be read is named by its table, column and the line id in column `idKolonne`.
// `Rad` is a db::Radvisning or a db::Verdivisning.
struct LestBeloep {
    std::optional<Skalert> skalert;
    grunn::Desimal ellers;
};
template <class Rad>
LestBeloep lesBeloep(const Rad& rad, int kolonne, int idKolonne);
grunn::Desimal desimalAv(const LestBeloep& b);
void leggTil(Tekstsum& sum, const LestBeloep& b);

}  // namespace brakvo::saldo
