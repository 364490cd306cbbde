#include "domain/saldo/Bevegelser.h"

#include <string>
#include <variant>
#include <vector>

#include "data/poster/Radverdier.h"
#include "db/Lesere.h"
#include "db/Tilstandsbuffer.h"
#include "domain/saldo/Kontoplasser.h"

namespace brakvo::saldo {

using grunn::Desimal;
using grunn::DesimalFeil;

template <class Rad>
LestBeloep lesBeloep(const Rad& rad, int kolonne, int idKolonne) {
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
template LestBeloep lesBeloep(const db::Radvisning&, int, int);
template LestBeloep lesBeloep(const db::Verdivisning&, int, int);

Desimal desimalAv(const LestBeloep& b) { return b.skalert ? desimalAv(*b.skalert) : b.ellers; }

void leggTil(Tekstsum& sum, const LestBeloep& b) {
    if (b.skalert)
        sum.leggTil(*b.skalert);
    else
        sum.leggTil(b.ellers);
}

void leggTilKolonne(Tekstsum& sum, const db::Verdivisning& rad, int kolonne, int idKolonne) {
    const auto v = rad.verdi(kolonne);
    if (const auto* t = std::get_if<std::string_view>(&v))
        if (const auto s = skalertAv(*t)) return sum.leggTil(*s);
    leggTil(sum, lesBeloep(rad, kolonne, idKolonne));
}

Bevegelser summerPerKonto(db::Tilkobling& db, const TelteBilag& telte) {
    constexpr int kLinjeId = 4;
    if (telte.sisteId() < telte.forsteId()) return {};  // no counted voucher: no line to read
    // No condition the account index could serve: the plain pass over the table is the cheap one,
    // split over the cores. Each part keeps its sums by the account's place in the chart.
    const Kontoplasser plasser = Kontoplasser::les(db);
    db::Lesere lesere(db, db::lesereFor(db, "bilagslinje"));
    std::vector<std::vector<std::optional<Bevegelse>>> perDel(lesere.antall(),
                                                              std::vector<std::optional<Bevegelse>>(plasser.antall()));
    std::vector<std::int64_t> utenforPerDel(lesere.antall());
    db::passerRaderDelt(lesere, "bilag_id, konto_id, debet, kredit, id", "bilagslinje", "", {},
                        [&](std::size_t del, const db::Verdivisning& rad) {
                            if (!telte.teller(rad.heltall(0))) return;
                            const auto konto = rad.verdi(1);
                            const auto* id = std::get_if<std::int64_t>(&konto);
                            if (!id) return;  // a line without account counts nowhere
                            const auto plass = plasser.plass(*id);
                            if (!plass) {
                                ++utenforPerDel[del];
                                return;
                            }
                            auto& p = perDel[del][*plass];
                            Bevegelse& b = p ? *p : p.emplace();
                            leggTilKolonne(b.debet, rad, 2, kLinjeId);
                            leggTilKolonne(b.kredit, rad, 3, kLinjeId);
                        });
    std::int64_t utenfor = 0;
    for (const auto n : utenforPerDel) utenfor += n;
    meldKontoerUtenforKontoplanen(utenfor);
    Bevegelser ut;
    for (const auto& perPlass : perDel)
        for (std::size_t i = 0; i < perPlass.size(); ++i)
            if (perPlass[i]) {
                Bevegelse& b = ut[plasser.kontoId(i)];
                b.debet.leggTil(perPlass[i]->debet);
                b.kredit.leggTil(perPlass[i]->kredit);
            }
    return ut;
}

std::shared_ptr<const Bevegelser> bevegelserForAar(db::Tilkobling& db, std::int64_t aar) {
    return db::Tilstandsbuffer::av(db).hent<Bevegelser>(
        "bevegelser:" + std::to_string(aar), [&] { return summerPerKonto(db, *TelteBilag::forAar(db, aar)); });
}

KontoBevegelse summerKonto(db::Tilkobling& db, const TelteBilag& telte, std::int64_t kontoId) {
    constexpr int kLinjeId = 3;
    KontoBevegelse b;
    db::passerRader(db, "bilag_id, debet, kredit, id",
                    "FROM bilagslinje WHERE konto_id = $1 AND bilag_id BETWEEN $2 AND $3",
                    {kontoId, telte.forsteId(), telte.sisteId()}, [&](const db::Verdivisning& rad) {
                        if (!telte.teller(rad.heltall(0))) return;
                        ++b.antall;
                        leggTilKolonne(b.debet, rad, 1, kLinjeId);
                        leggTilKolonne(b.kredit, rad, 2, kLinjeId);
                    });
    return b;
}

}  // namespace brakvo::saldo
