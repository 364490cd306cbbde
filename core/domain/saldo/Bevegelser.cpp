#include "domain/saldo/Bevegelser.h"

#include <string>
#include <variant>

#include "data/poster/Radverdier.h"

namespace brakvo::saldo {

namespace {

constexpr int kLinjeId = 3;

// A stored amount is a text; a number another program wrote into the column still counts. One
// that cannot be read is named by its table, column and line id, as rows read elsewhere are.
void leggTil(Tekstsum& sum, const db::Radvisning& rad, int kolonne) {
    const db::Radvisning::Verdi v = rad.verdi(kolonne);
    try {
        if (const auto* t = std::get_if<std::string_view>(&v)) sum.leggTil(*t);
        else if (const auto* h = std::get_if<std::int64_t>(&v)) sum.leggTil(Desimal(*h));
        else if (const auto* d = std::get_if<double>(&v)) sum.leggTil(Desimal::fraDouble(*d));
        // NULL (and bytes) read as 0
    } catch (const DesimalFeil&) {
        const auto* t = std::get_if<std::string_view>(&v);
        throw DesimalFeil(data::ugyldigLagretTall(t ? std::string(*t) : std::string(), rad.kilde(kolonne, kLinjeId)));
    }
}

}  // namespace

std::unordered_map<std::int64_t, Bevegelse> summerPerKonto(db::Tilkobling& db, std::string_view sql,
                                                           std::initializer_list<std::int64_t> verdier) {
    db::Verdier bundet(verdier.begin(), verdier.end());
    std::unordered_map<std::int64_t, Bevegelse> ut;
    db.forHverRad(sql, bundet, [&](const db::Radvisning& rad) {
        Bevegelse& b = ut[rad.heltall(0)];
        leggTil(b.debet, rad, 1);
        leggTil(b.kredit, rad, 2);
    });
    return ut;
}

}  // namespace brakvo::saldo
