#include "domain/saldo/Bevegelser.h"

#include <variant>

namespace brakvo::saldo {

namespace {

// A stored amount is a text; a number another program wrote into the column still counts.
void leggTil(Tekstsum& sum, const db::Radvisning::Verdi& v) {
    if (const auto* t = std::get_if<std::string_view>(&v)) sum.leggTil(*t);
    else if (const auto* h = std::get_if<std::int64_t>(&v)) sum.leggTil(Desimal(*h));
    else if (const auto* d = std::get_if<double>(&v)) sum.leggTil(Desimal::fraDouble(*d));
    // NULL (and bytes) read as 0
}

}  // namespace

std::unordered_map<std::int64_t, Bevegelse> summerPerKonto(db::Tilkobling& db, std::string_view sql,
                                                           std::initializer_list<std::int64_t> verdier) {
    db::Verdier bundet(verdier.begin(), verdier.end());
    std::unordered_map<std::int64_t, Bevegelse> ut;
    db.forHverRad(sql, bundet, [&](const db::Radvisning& rad) {
        Bevegelse& b = ut[rad.heltall(0)];
        leggTil(b.debet, rad.verdi(1));
        leggTil(b.kredit, rad.verdi(2));
    });
    return ut;
}

}  // namespace brakvo::saldo
