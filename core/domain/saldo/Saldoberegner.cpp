#include "domain/saldo/Saldoberegner.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/IbPerAarDb.h"
#include "data/KontoDb.h"
#include "data/poster/Radverdier.h"
#include "domain/saldo/Bevegelser.h"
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
    Desimal utgaaende = inngaaende + debet - kredit;
    return {konto, std::move(inngaaende), std::move(debet), std::move(kredit), std::move(utgaaende)};
}

std::optional<std::int64_t> Saldoberegner::firmaetsForsteAar() {
    const auto rad = db_.hentEn("SELECT regnskapsaar_start FROM firma LIMIT 1");
    return rad ? aarAv(rad->tekst("regnskapsaar_start")) : std::nullopt;
}

std::int64_t Saldoberegner::forsteRegnskapsaar() { return firmaetsForsteAar().value_or(klokke_.iDag().aar); }

Desimal Saldoberegner::hentInngaaendeBalanse(const data::Konto& konto, std::int64_t aar) {
    if (auto rad = data::IbPerAarDb(db_).hent(konto.id, aar)) return *rad;
    return aar == forsteRegnskapsaar() ? konto.inngaaendeSaldo : Desimal(0);
}

KontoSaldo Saldoberegner::beregnKontoSaldo(const data::Konto& konto, std::int64_t aar,
                                           const std::optional<Desimal>& inngaaende) {
    const Bevegelse b = summerKonto(db_, *TelteBilag::forAar(db_, aar), konto.id);
    return lagSaldo(konto, inngaaende ? *inngaaende : hentInngaaendeBalanse(konto, aar), b.debet.sum(), b.kredit.sum());
}

std::vector<KontoSaldo> Saldoberegner::beregnSaldoer(std::int64_t aar) {
    const std::vector<data::Konto> kontoer = data::KontoDb(db_).alle();
    const std::map<std::int64_t, Desimal> ibPerAar = data::IbPerAarDb(db_).alleForAar(aar);
    const bool forsteAar = aar == forsteRegnskapsaar();

    // The year's vouchers once, then one pass over the lines; the texts are summed here, exactly.
    const auto bevegelser = bevegelserForAar(db_, aar);

    std::vector<KontoSaldo> saldoer;
    saldoer.reserve(kontoer.size());
    for (const data::Konto& konto : kontoer) {
        Desimal inngaaende;
        if (auto it = ibPerAar.find(konto.id); it != ibPerAar.end())
            inngaaende = it->second;
        else if (forsteAar)
            inngaaende = konto.inngaaendeSaldo;
        Desimal debet, kredit;
        if (auto it = bevegelser->find(konto.id); it != bevegelser->end()) {
            debet = it->second.debet.sum();
            kredit = it->second.kredit.sum();
        }
        if (inngaaende.erNull() && debet.erNull() && kredit.erNull()) continue;
        saldoer.push_back(lagSaldo(konto, std::move(inngaaende), std::move(debet), std::move(kredit)));
    }
    return saldoer;
}

Desimal Saldoberegner::beregnAarsresultat(std::int64_t aar, const std::optional<std::vector<KontoSaldo>>& saldoer) {
    if (!saldoer) return beregnAarsresultat(aar, beregnSaldoer(aar));
    Desimal sum;
    for (const KontoSaldo& s : *saldoer)
        if (regler::erResultatkonto(s.konto.nummer)) sum += s.utgaaendeBalanse;
    return -sum;
}

bool Saldoberegner::harInngaaendeBalanse(std::int64_t aar) { return data::IbPerAarDb(db_).harForAar(aar); }

Aarsskifte Saldoberegner::kjorAarsskifte(std::int64_t aar) {
    db::Transaksjon tx(db_);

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
            nye.emplace_back(s.konto.id, s.utgaaendeBalanse - resultat);
        } else {
            nye.emplace_back(s.konto.id, s.utgaaendeBalanse);
        }
    }

    // 3.–4. A result with no 2050 balance last year opens 2050 at −result; no 2050 at all is refused.
    if (!harResultatkonto && !resultat.erNull()) {
        const auto konto = data::KontoDb(db_).finn(regler::RESULTATKONTO);
        if (!konto)
            throw AarsskifteFeil("Konto " + std::to_string(regler::RESULTATKONTO) +
                                 " (Annen egenkapital) mangler. Aktiver den i Kontoplan før du kjører årsskifte.");
        nye.emplace_back(konto->id, -resultat);
    }

    // 5. Write every entry, replacing an existing row of the account and year.
    data::IbPerAarDb ib(db_);
    for (const auto& [kontoId, beloep] : nye) ib.sett(kontoId, aar, beloep);
    tx.commit();
    return {static_cast<std::int64_t>(nye.size()), resultat};
}

ImportertInngaaende Saldoberegner::settInngaaendeFraImport(const std::vector<std::int64_t>& aarListe) {
    ImportertInngaaende ut;
    const std::set<std::int64_t> aar(aarListe.begin(), aarListe.end());
    if (aar.empty()) return ut;
    const std::int64_t forste = *aar.begin();
    db::Transaksjon tx(db_);  // the start year and every roll-forward in one write

    // The first accounting year moves back to the first imported year, never forward.
    if (const auto firma = db_.hentEn("SELECT id, regnskapsaar_start FROM firma LIMIT 1")) {
        const auto lagret = aarAv(firma->tekst("regnskapsaar_start"));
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
