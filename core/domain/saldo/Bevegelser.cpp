#include "domain/saldo/Bevegelser.h"

#include <string>
#include <variant>

#include "data/poster/Radverdier.h"

namespace brakvo::saldo {

LestBeloep lesBeloep(const db::Radvisning& rad, int kolonne, int idKolonne) {
    const db::Radvisning::Verdi v = rad.verdi(kolonne);
    try {
        if (const auto* t = std::get_if<std::string_view>(&v)) {
            if (auto s = skalertAv(*t)) return {s, {}};
            return {std::nullopt, Desimal::fraTekst(*t)};
        }
        if (const auto* h = std::get_if<std::int64_t>(&v)) return {std::nullopt, Desimal(*h)};
        if (const auto* d = std::get_if<double>(&v)) return {std::nullopt, Desimal::fraDouble(*d)};
        return {Skalert{0}, {}};
    } catch (const DesimalFeil&) {
        const auto* t = std::get_if<std::string_view>(&v);
        throw DesimalFeil(data::ugyldigLagretTall(t ? std::string(*t) : std::string(), rad.kilde(kolonne, idKolonne)));
    }
}

Desimal desimalAv(const LestBeloep& b) { return b.skalert ? desimalAv(*b.skalert) : b.ellers; }

void leggTil(Tekstsum& sum, const LestBeloep& b) {
    if (b.skalert)
        sum.leggTil(*b.skalert);
    else
        sum.leggTil(b.ellers);
}

std::unordered_map<std::int64_t, Bevegelse> summerPerKonto(db::Tilkobling& db, const TelteBilag& telte,
                                                           std::optional<std::int64_t> kontoId) {
    constexpr int kLinjeId = 4;
    const std::string sql = std::string("SELECT bilag_id, konto_id, debet, kredit, id FROM bilagslinje WHERE ") +
                            (kontoId ? "konto_id = $1" : "konto_id IS NOT NULL");
    db::Verdier bundet;
    if (kontoId) bundet.push_back(*kontoId);
    std::unordered_map<std::int64_t, Bevegelse> ut;
    db.forHverRad(sql, bundet, [&](const db::Radvisning& rad) {
        if (!telte.teller(rad.heltall(0))) return;
        Bevegelse& b = ut[rad.heltall(1)];
        leggTil(b.debet, lesBeloep(rad, 2, kLinjeId));
        leggTil(b.kredit, lesBeloep(rad, 3, kLinjeId));
    });
    return ut;
}

}  // namespace brakvo::saldo
