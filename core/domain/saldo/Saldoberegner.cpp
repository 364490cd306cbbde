/*
 * Works out what each account opened with, moved and closed at in a year, and closes one year into
 * the next. Opening balances are rolled forward from the first accounting year over the kept sums;
 * account balances, the year's result and the check of typed-in openings all build on them. The
 * year-end writes the closing balances as the next year's opening rows, and an import runs it year
 * by year. Balances are debit − credit throughout, so income, debt and equity are normally
 * negative.
 */
#include "domain/saldo/Saldoberegner.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/IbPerAarDb.h"
#include "data/KontoDb.h"
#include "data/poster/Radverdier.h"
#include "db/Tilstandsbuffer.h"
#include "domain/saldo/Kontosummer.h"
#include "domain/saldo/TelteBilag.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "regler/Kontoklasser.h"
#include "regler/Kontonumre.h"

namespace brakvo::saldo {

using grunn::Dato;
using grunn::Desimal;

namespace {

// The year of a stored start date; the text may carry a time after the date.
std::optional<std::int64_t> aarAv(const std::string& dato) {
    const auto d = Dato::prov(std::string_view(dato).substr(0, 10));
    if (!d) return std::nullopt;
    return d->aar;
}
}  // namespace

KontoSaldo lagSaldo(const data::Konto& konto, Desimal inngaaende, Desimal debet, Desimal kredit) {
    // Computed before the moves below empty its operands: an opening of 100, debit 50 and credit
    // 30 close at 120.
    Desimal utgaaende = inngaaende + debet - kredit;
    return {konto, std::move(inngaaende), std::move(debet), std::move(kredit), std::move(utgaaende)};
}

std::string ibAvvikTekst(const IbAvvik& avvik, std::int64_t aar) {
    return "Inngående saldo " + std::to_string(aar) + " for konto " + std::to_string(avvik.konto.nummer) + " " +
           avvik.konto.navn + " er lagt inn som " + avvik.lagret.tekst() + ", men " + std::to_string(aar - 1) +
           " sluttet på " + avvik.fort.tekst() + ": tallene bygger på " + avvik.fort.tekst() + ".";
}

IbAvvikVisning ibAvvikVisning(const IbAvvik& avvik, std::int64_t aar) {
    return {avvik.konto.nummer, avvik.konto.navn, avvik.lagret, avvik.fort, ibAvvikTekst(avvik, aar)};
}

std::optional<std::int64_t> Saldoberegner::firmaetsForsteAar() {
    const auto rad = db_.hentEn("SELECT regnskapsaar_start FROM firma LIMIT 1");
    return rad ? aarAv(rad->tekst("regnskapsaar_start")) : std::nullopt;
}

// With no firm row, or a start date that cannot be read, the current year counts as the first.
std::int64_t Saldoberegner::forsteRegnskapsaar() { return firmaetsForsteAar().value_or(klokke_.iDag().aar); }

// The result is shared and kept per year for the state of the books, so callers read it and never
// change it. An account that is absent opens at zero.
std::shared_ptr<const std::map<std::int64_t, Desimal>> Saldoberegner::inngaaendeBalanser(std::int64_t aar) {
    return db::Tilstandsbuffer::av(db_).hent<std::map<std::int64_t, Desimal>>("inngaaende:" + std::to_string(aar), [&] {
        const std::vector<data::Konto> kontoer = data::KontoDb(db_).alle();
        const std::int64_t forste = forsteRegnskapsaar();

        // Phase 1 — the year's own rows up to the first year; the first year's legacy column.
        const std::int64_t grunnaar = std::min(aar, forste);
        // With 2020 as the first year, 2022 starts from the rows of 2020 and rolls through 2020
        // and 2021, while 2018 takes its own rows and nothing else. Rows stored for a year after
        // the first are not read here. In the first year a stored row wins over the account's
        // legacy column.
        std::map<std::int64_t, Desimal> ib = data::IbPerAarDb(db_).alleForAar(grunnaar);
        if (grunnaar == forste)
            for (const data::Konto& k : kontoer)
                if (!ib.count(k.id)) ib[k.id] = k.inngaaendeSaldo;

        // Phase 2 — each later year opens where the one before closed, its result into 2050.
        if (aar > forste) {
            std::map<std::int64_t, std::int64_t> nummer;
            std::optional<std::int64_t> resultatkonto;
            for (const data::Konto& k : kontoer) {
                nummer[k.id] = k.nummer;
                if (k.nummer == regler::RESULTATKONTO) resultatkonto = k.id;
            }
            // One read covers every year to be rolled through, instead of one per year.
            const auto summer = kontosummer(db_, forste, aar - 1);
            for (std::int64_t y = forste; y < aar; ++y) {
                // A year without movements still goes through the split below, since the balances
                // it opened with must be carried on. Sums for an account outside the chart are
                // passed over.
                if (const auto aaret = summer->find(y); aaret != summer->end())
                    for (const auto& [kontoId, sum] : aaret->second)
                        if (nummer.count(kontoId)) ib[kontoId] += sum.debet - sum.kredit;
                Desimal resultatkontoene;
                std::map<std::int64_t, Desimal> neste;
                // Result accounts start each year at zero, so they are left out of `neste` and
                // only their total goes on. Income at −1000 and costs at 600 total −400, which
                // takes 2050 from −5000 to −5400.
                for (auto& [kontoId, utgaaende] : ib) {
                    const auto nr = nummer.find(kontoId);
                    if (nr == nummer.end()) continue;
                    if (regler::erResultatkonto(nr->second))
                        resultatkontoene += utgaaende;
                    else
                        neste[kontoId] = std::move(utgaaende);
                }
                // A profit (credit on the result accounts) raises 2050's credit balance.
                if (resultatkonto) neste[*resultatkonto] += resultatkontoene;
                ib = std::move(neste);
            }
        }
        // Zeros are dropped last, once they can no longer matter to the roll-forward; readers take
        // a missing account as zero.
        std::erase_if(ib, [](const auto& p) { return p.second.erNull(); });
        return ib;
    });
}

Desimal Saldoberegner::hentInngaaendeBalanse(const data::Konto& konto, std::int64_t aar) {
    const auto ib = inngaaendeBalanser(aar);
    const auto it = ib->find(konto.id);
    return it == ib->end() ? Desimal(0) : it->second;
}

// Compares the openings entered for a year with what the year before closed at. Up to the first
// accounting year the stored rows are themselves the basis, so there is nothing to compare them
// with.
std::vector<IbAvvik> Saldoberegner::ibAvvik(std::int64_t aar) {
    std::vector<IbAvvik> avvik;
    if (aar <= forsteRegnskapsaar()) return avvik;
    const auto lagtInn = data::IbPerAarDb(db_).lagtInnForAar(aar);
    if (lagtInn.empty()) return avvik;
    const auto fort = inngaaendeBalanser(aar);
    for (const data::Konto& konto : data::KontoDb(db_).alle()) {
        const auto lagret = lagtInn.find(konto.id);
        if (lagret == lagtInn.end()) continue;
        const auto f = fort->find(konto.id);
        // An account with nothing carried counts as 0, so an entered 0 is no deviation while an
        // entered 1000 is.
        Desimal carried = f == fort->end() ? Desimal(0) : f->second;
        if (lagret->second != carried) avvik.push_back({konto, lagret->second, std::move(carried)});
    }
    return avvik;
}

namespace {
// Uses the same one-year range as beregnSaldoer, so both draw on one kept reading. The sum is
// returned as a copy, because the map may go when `summer` does.
Kontosum aaretsSum(db::Tilkobling& db, std::int64_t aar, std::int64_t kontoId) {
    const auto summer = kontosummer(db, aar, aar);
    if (const auto aaret = summer->find(aar); aaret != summer->end())
        if (const auto sum = aaret->second.find(kontoId); sum != aaret->second.end()) return sum->second;
    return {};
}
}  // namespace

// A caller that already has the opening balance passes it in and spares the look-up; an opening of
// zero passed in is used as it is.
KontoSaldo Saldoberegner::beregnKontoSaldo(const data::Konto& konto, std::int64_t aar,
                                           const std::optional<Desimal>& inngaaende) {
    const Kontosum sum = aaretsSum(db_, aar, konto.id);
    return lagSaldo(konto, inngaaende ? *inngaaende : hentInngaaendeBalanse(konto, aar), sum.debet, sum.kredit);
}

std::vector<KontoSaldo> Saldoberegner::beregnSaldoer(std::int64_t aar) {
    const std::vector<data::Konto> kontoer = data::KontoDb(db_).alle();
    const auto ib = inngaaendeBalanser(aar);
    const auto summer = kontosummer(db_, aar, aar);
    // Gives the reference below something lasting to point at when the year has no sums. Otherwise
    // it points into `summer`, which must stay in scope through the loop.
    static const Aarssummer ingen;
    const auto aaret = summer->find(aar);
    const Aarssummer& bevegelser = aaret == summer->end() ? ingen : aaret->second;

    std::vector<KontoSaldo> saldoer;
    saldoer.reserve(kontoer.size());
    for (const data::Konto& konto : kontoer) {
        const auto i = ib->find(konto.id);
        Desimal inngaaende = i == ib->end() ? Desimal(0) : i->second;
        Desimal debet, kredit;
        if (auto it = bevegelser.find(konto.id); it != bevegelser.end()) {
            debet = it->second.debet;
            kredit = it->second.kredit;
        }
        // Tested on the three parts and not on the closing balance: an account with 500 in debit
        // and 500 in credit closes at 0 but is still listed.
        if (inngaaende.erNull() && debet.erNull() && kredit.erNull()) continue;
        saldoer.push_back(lagSaldo(konto, std::move(inngaaende), std::move(debet), std::move(kredit)));
    }
    return saldoer;
}

// Given balances are used as they are, and `aar` then plays no part; without them they are
// computed first. The sign is turned so that a profit is positive: income at −1000 and costs at
// 600 sum to −400 and give 400.
Desimal Saldoberegner::beregnAarsresultat(std::int64_t aar, const std::optional<std::vector<KontoSaldo>>& saldoer) {
    if (!saldoer) return beregnAarsresultat(aar, beregnSaldoer(aar));
    Desimal sum;
    for (const KontoSaldo& s : *saldoer)
        if (regler::erResultatkonto(s.konto.nummer)) sum += s.utgaaendeBalanse;
    return -sum;
}

bool Saldoberegner::harInngaaendeBalanse(std::int64_t aar) { return data::IbPerAarDb(db_).harAarsskifte(aar); }

// `aar` is the year being opened, and the one before it is closed. The refusals all come before
// the first row is written, and the transaction holds the reads and the writes together.
Aarsskifte Saldoberegner::kjorAarsskifte(std::int64_t aar) {
    db::Transaksjon tx(db_);
    data::IbPerAarDb ib(db_);

    // 0. The years close one after the other: a year not yet opened by its own year-end has
    // nothing the owner closed to carry on.
    if (aar - 1 > forsteRegnskapsaar() && !ib.harAarsskifte(aar - 1))
        throw AarsskifteFeil("Årsskiftet for " + std::to_string(aar - 1) +
                                 " er ikke kjørt. Kjør årsskiftene i rekkefølge: først " + std::to_string(aar - 1) +
                                 ", så " + std::to_string(aar) + ".",
                             "aarsskifte_rekkefolge");

    // 1. Last year's balances and result.
    const std::vector<KontoSaldo> fjoraar = beregnSaldoer(aar - 1);
    const Desimal resultat = beregnAarsresultat(aar - 1, fjoraar);

    // 2. Balance-sheet accounts carry their closing balance; 2050 also takes the result.
    std::vector<std::pair<std::int64_t, Desimal>> nye;
    bool harResultatkonto = false;
    for (const KontoSaldo& s : fjoraar) {
        if (regler::erResultatkonto(s.konto.nummer)) continue;
        if (s.konto.nummer == regler::RESULTATKONTO) {
            harResultatkonto = true;
            // The result is positive for a profit while equity stands in credit, hence the minus:
            // −5000 with a profit of 400 opens at −5400, as in inngaaendeBalanser.
            nye.emplace_back(s.konto.id, s.utgaaendeBalanse - resultat);
        } else {
            nye.emplace_back(s.konto.id, s.utgaaendeBalanse);
        }
    }

    // 3.–4. A result with no 2050 balance last year opens 2050 at −result; no 2050 at all is refused.
    // 2050 gets its row with no result too, so a year with nothing to carry still shows as closed.
    if (!harResultatkonto) {
        // 2050 may be in the chart and still be missing from `fjoraar`, since beregnSaldoer leaves
        // out accounts with only zeros. The chart is therefore asked before anything is refused.
        const auto konto = data::KontoDb(db_).finn(regler::RESULTATKONTO);
        if (!konto && !resultat.erNull())
            throw AarsskifteFeil("Konto " + std::to_string(regler::RESULTATKONTO) +
                                 " (Annen egenkapital) mangler. Aktiver den i Kontoplan før du kjører årsskifte.");
        if (konto) nye.emplace_back(konto->id, -resultat);
    }

    // 5. Write every entry, replacing an existing row of the account and year.
    for (const auto& [kontoId, beloep] : nye) ib.sett(kontoId, aar, beloep, data::IbPerAarDb::Kilde::Aarsskifte);
    tx.commit();
    // The count is of rows written, those with a zero balance included.
    return {aar, static_cast<std::int64_t>(nye.size()), resultat};
}

ImportertInngaaende Saldoberegner::settInngaaendeFraImport(const std::vector<std::int64_t>& aarListe) {
    ImportertInngaaende ut;
    // The set sorts the years and removes duplicates, so its first and last elements bound the
    // roll-forward.
    const std::set<std::int64_t> aar(aarListe.begin(), aarListe.end());
    if (aar.empty()) return ut;
    const std::int64_t forste = *aar.begin();
    db::Transaksjon tx(db_);  // the start year and every roll-forward in one write

    // The first accounting year moves back to the first imported year, never forward.
    if (const auto firma = db_.hentEn("SELECT id, regnskapsaar_start FROM firma LIMIT 1")) {
        const auto lagret = aarAv(firma->tekst("regnskapsaar_start"));
        // A stored start in 2022 moves to 2020 when the import begins there, and one in 2019
        // stays. This comes before the loop because kjorAarsskifte reads the first year to decide
        // whether an earlier year-end is required.
        if (!lagret || *lagret > forste) {
            db_.kjor("UPDATE firma SET regnskapsaar_start = $1 WHERE id = $2",
                     {std::to_string(forste) + "-01-01", firma->heltall("id")});
            ut.regnskapsaarSatt = forste;
        }
    }

    // Each later year opens from the one before, a year without imported vouchers between them
    // too (else the years after it would open at 0); one failing year does not stop the others.
    for (std::int64_t neste = forste + 1; neste <= *aar.rbegin(); ++neste) {
        try {
            kjorAarsskifte(neste);
        } catch (const std::exception& e) {
            ut.feil.push_back("Kunne ikke sette inngående balanse for " + std::to_string(neste) + ": " + e.what());
        }
    }
    tx.commit();
    return ut;
}

// Lines of one date follow the voucher's sequence number, and lines of one voucher their id, so
// the order is the same on every read. The year is bound first because the shared voucher
// condition takes it as $1.
std::vector<HovedbokLinje> Saldoberegner::hentHovedbokLinjer(std::int64_t kontoId, std::int64_t aar) {
    const auto rader =
        db_.hent(std::string("SELECT b.nummer, b.dato, b.beskrivelse AS bilag_tekst,"
                             " bl.beskrivelse AS linje_tekst, bl.debet, bl.kredit"
                             " FROM bilagslinje bl JOIN bilag b ON b.id = bl.bilag_id WHERE ") +
                     kTelteBilagVilkaar + " AND bl.konto_id = $2 ORDER BY b.dato, b.sekvensnummer, bl.id",
                 {aar, kontoId});
    // Reserved up front: a decimal is copied, not moved, when the vector grows.
    std::vector<HovedbokLinje> linjer;
    linjer.reserve(rader.size());
    for (const auto& rad : rader)
        linjer.push_back({rad.tekst("nummer"), rad.tekst("dato"), rad.tekst("bilag_tekst"), rad.tekst("linje_tekst"),
                          data::lesDesimal(rad, "debet"), data::lesDesimal(rad, "kredit")});
    return linjer;
}

}  // namespace brakvo::saldo
