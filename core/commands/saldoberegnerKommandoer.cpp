// Core commands of the balance engine: balances per account and year, the year's result, the
// year-end roll-forward, opening balances after an import and the general-ledger lines.
#include "commands/Aarsskiftejobb.h"
#include "commands/Kommandoregister.h"
#include "data/KontoDb.h"
#include "data/poster/Felter.h"
#include "domain/saldo/Saldoberegner.h"

namespace brakvo::commands {
using grunn::Desimal;
namespace {

saldo::Saldoberegner beregner(Okt& o) { return saldo::Saldoberegner(o.db(), o.klokke()); }

}  // namespace

void saldoberegner(Register& r) {
    r.leggTil("saldoberegner.saldoer", "[KontoSaldo]",
              [](Okt& o, const Argumenter& a) { return data::tilJson(beregner(o).beregnSaldoer(a.heltall("aar"))); });
    // The balances and the result from one reading of the year.
    r.leggTil("saldoberegner.saldoerOgResultat", "SaldoerOgResultat", [](Okt& o, const Argumenter& a) {
        const std::int64_t aar = a.heltall("aar");
        auto saldoer = beregner(o).beregnSaldoer(aar);
        const Desimal aarsresultat = beregner(o).beregnAarsresultat(aar, saldoer);
        return data::tilJson(saldo::SaldoerOgResultat{std::move(saldoer), aarsresultat});
    });
    r.leggTil("saldoberegner.kontoSaldo", "KontoSaldo", [](Okt& o, const Argumenter& a) {
        const data::Konto konto = data::KontoDb(o.db()).hent(a.heltall("kontoId"));
        return data::tilJson(
            beregner(o).beregnKontoSaldo(konto, a.heltall("aar"), a.valgfriDesimal("inngaaendeBalanse")));
    });
    r.leggTil("saldoberegner.inngaaendeBalanse", "tekst", [](Okt& o, const Argumenter& a) {
        return Json(beregner(o)
                        .hentInngaaendeBalanse(data::KontoDb(o.db()).hent(a.heltall("kontoId")), a.heltall("aar"))
                        .tekst());
    });
    r.leggTil("saldoberegner.aarsresultat", "tekst", [](Okt& o, const Argumenter& a) {
        return Json(beregner(o).beregnAarsresultat(a.heltall("aar")).tekst());
    });
    // The year's typed opening balances that differ from the carried ones, for every screen of the year.
    r.leggTil("saldoberegner.ibAvvik", "[IbAvvikVisning]", [](Okt& o, const Argumenter& a) {
        const std::int64_t aar = a.heltall("aar");
        std::vector<saldo::IbAvvikVisning> ut;
        for (const auto& v : beregner(o).ibAvvik(aar)) ut.push_back(saldo::ibAvvikVisning(v, aar));
        return data::tilJson(ut);
    });
    r.leggTil("saldoberegner.harInngaaendeBalanse", "flagg",
              [](Okt& o, const Argumenter& a) { return Json(beregner(o).harInngaaendeBalanse(a.heltall("aar"))); });
    r.leggTil("saldoberegner.forsteRegnskapsaar", "heltall",
              [](Okt& o, const Argumenter&) { return Json(beregner(o).forsteRegnskapsaar()); });
    // The same guard as the settings card's: the typed word, and a year-end that is done stays done.
    r.leggTil("saldoberegner.kjorAarsskifte", "Aarsskifte", [](Okt& o, const Argumenter& a) {
        return kjorAarsskifteSomJobb(o, a.heltall("aar"), a.tekst("bekreftelse"));
    });
    r.leggTil("saldoberegner.settInngaaendeFraImport", "ImportertInngaaende", [](Okt& o, const Argumenter& a) {
        std::vector<std::int64_t> aar;
        for (const Json& j : a.liste("aar")) {
            if (!j.is_number_integer()) a.feilType("aar", "liste av heltall");
            aar.push_back(j.get<std::int64_t>());
        }
        return data::tilJson(beregner(o).settInngaaendeFraImport(aar));
    });
    r.leggTil("saldoberegner.hovedbok", "[HovedbokLinje]", [](Okt& o, const Argumenter& a) {
        return data::tilJson(beregner(o).hentHovedbokLinjer(a.heltall("kontoId"), a.heltall("aar")));
    });
}

}  // namespace brakvo::commands
