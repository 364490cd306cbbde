/*
 * Sums debit and credit per account over a year's counted vouchers. bevegelserForAar keeps the
 * result of summerPerKonto, which lists the accounts that have lines and hands them to
 * summerKontoer; summerKonto takes the same path with one account. There passerKontolinjer spreads
 * the voucher ids over the readers, each reader fills sums of its own, and these are added
 * together at the end. Amounts stay scaled values where the stored text allows it and become
 * decimals otherwise.
 */
#include "domain/saldo/Bevegelser.h"

#include <limits>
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
Beloep lesBeloep(const Rad& rad, int kolonne, int idKolonne) {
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
        // The error is thrown anew with the place of the stored value. Only a text can be quoted;
        // a number that fails is passed on as an empty one.
        const auto* t = std::get_if<std::string_view>(&v);
        throw DesimalFeil(data::ugyldigLagretTall(t ? std::string(*t) : std::string(), rad.kilde(kolonne, idKolonne)));
    }
}
// The template's body is in this file, so each row type it serves is instantiated here; another
// type would fail to link.
template Beloep lesBeloep(const db::Radvisning&, int, int);
template Beloep lesBeloep(const db::Verdivisning&, int, int);

void leggTil(Tekstsum& sum, const Beloep& b) {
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

namespace {
// The account ids the line table holds, each found by one step down its index from the one
// before, as the index orders them. A line's account is read from the file, which the connector
// writes too: an id that is no whole number counts nowhere (texts and blobs sort after every
// number, so the walk ends at the first).
std::vector<std::int64_t> kontoerMedLinjer(db::Tilkobling& db) {
    std::vector<std::int64_t> kontoer;
    // The first query uses >= so that even the smallest possible id is found; the later ones use
    // >, without which the walk would stand still. A NULL account meets neither condition.
    db::Verdi forrige = std::numeric_limits<std::int64_t>::min();
    for (auto rad =
             db.hentEn("SELECT konto_id FROM bilagslinje WHERE konto_id >= $1 ORDER BY konto_id LIMIT 1", {forrige});
         rad;
         rad = db.hentEn("SELECT konto_id FROM bilagslinje WHERE konto_id > $1 ORDER BY konto_id LIMIT 1", {forrige})) {
        // The raw value is kept, so the walk can also step past a fraction: 3, 3.5 and 4 give the
        // accounts 3 and 4.
        forrige = rad->verdi("konto_id");
        if (const auto* id = std::get_if<std::int64_t>(&forrige))
            kontoer.push_back(*id);
        else if (!std::holds_alternative<double>(forrige))
            break;
    }
    return kontoer;
}

std::vector<KontoBevegelse> summerKontoer(db::Lesere& lesere, const TelteBilag& telte,
                                          const std::vector<std::int64_t>& kontoer) {
    constexpr int kLinjeId = 3;
    // One set of sums per reader, so the threads share no sum and need no lock. Adding them up
    // below relies on all readers being done when passerKontolinjer returns.
    std::vector<std::vector<KontoBevegelse>> perDel(lesere.antall(), std::vector<KontoBevegelse>(kontoer.size()));
    passerKontolinjer(lesere, telte, kontoer, [&](std::size_t del, std::size_t i, const db::Verdivisning& rad) {
        // The id range can also span vouchers that do not count; their lines are dropped here.
        if (!telte.teller(rad.heltall(0))) return;
        KontoBevegelse& b = perDel[del][i];
        ++b.antall;
        leggTilKolonne(b.debet, rad, 1, kLinjeId);
        leggTilKolonne(b.kredit, rad, 2, kLinjeId);
    });
    std::vector<KontoBevegelse> sum(kontoer.size());
    for (const auto& del : perDel)
        for (std::size_t i = 0; i < kontoer.size(); ++i) {
            sum[i].antall += del[i].antall;
            sum[i].debet.leggTil(del[i].debet);
            sum[i].kredit.leggTil(del[i].kredit);
        }
    return sum;
}
}  // namespace

void passerKontolinjer(db::Lesere& lesere, const TelteBilag& telte, const std::vector<std::int64_t>& kontoer,
                       const std::function<void(std::size_t, std::size_t, const db::Verdivisning&)>& hver) {
    lesere.hver([&](std::size_t del, db::Tilkobling& leser) {
        const auto spenn = db::delAvSpenn(telte.forsteId(), telte.sisteId(), lesere.antall(), del);
        // A reader whose share of the ids is empty has nothing to read.
        if (!spenn) return;
        // BETWEEN includes both ends, so the readers' spans must not share an id, or its lines
        // would be summed twice.
        for (std::size_t i = 0; i < kontoer.size(); ++i)
            db::passerRader(leser, "bilag_id, debet, kredit, id",
                            "FROM bilagslinje WHERE konto_id = $1 AND bilag_id BETWEEN $2 AND $3",
                            {kontoer[i], spenn->first, spenn->second},
                            [&](const db::Verdivisning& rad) { hver(del, i, rad); });
    });
}

Bevegelser summerPerKonto(db::Tilkobling& db, const TelteBilag& telte) {
    if (telte.sisteId() < telte.forsteId()) return {};  // no counted voucher: no line to read
    const Kontoplasser plasser = Kontoplasser::les(db);
    db::Lesere lesere(db, db::lesereFor(db, "bilagslinje"));
    const std::vector<std::int64_t> kontoer = kontoerMedLinjer(lesere.forste());
    const std::vector<KontoBevegelse> sum = summerKontoer(lesere, telte, kontoer);
    Bevegelser ut;
    std::int64_t utenfor = 0;
    for (std::size_t i = 0; i < kontoer.size(); ++i) {
        // An account with only uncounted lines gets no entry, so whoever looks one up must be
        // ready for a missing key.
        if (sum[i].antall == 0) continue;
        if (!plasser.plass(kontoer[i])) {
            // Counts lines, not accounts: two unknown accounts with 3 and 4 counted lines give 7.
            utenfor += sum[i].antall;
            continue;
        }
        // The cast leaves the line count behind; only the two sums are stored.
        ut.emplace(kontoer[i], static_cast<const Bevegelse&>(sum[i]));
    }
    meldKontoerUtenforKontoplanen(utenfor);
    return ut;
}

std::shared_ptr<const Bevegelser> bevegelserForAar(db::Tilkobling& db, std::int64_t aar) {
    // The year is in the key, so each year has its own entry. The pointer from forAar lives until
    // summerPerKonto has returned, which keeps the reference valid.
    return db::Tilstandsbuffer::av(db).hent<Bevegelser>(
        "bevegelser:" + std::to_string(aar), [&] { return summerPerKonto(db, *TelteBilag::forAar(db, aar)); });
}

KontoBevegelse summerKonto(db::Tilkobling& db, const TelteBilag& telte, std::int64_t kontoId) {
    if (telte.sisteId() < telte.forsteId()) return {};
    // The bank account of a large year has hundreds of thousands of lines: split as the
    // whole table's are.
    db::Lesere lesere(db, db::lesereFor(db, "bilagslinje"));
    // One account in gives exactly one sum out, so front() is there even without lines, with a
    // count of 0. Unlike summerPerKonto, this does not check the account against the chart.
    return summerKontoer(lesere, telte, {kontoId}).front();
}

}  // namespace brakvo::saldo
