// Core commands of the balance engine: balances per account and year, the year's result, the
// year-end roll-forward, opening balances after an import and the general-ledger lines.
#include "commands/Aarsskiftejobb.h"
#include "commands/Kommandoregister.h"
#include "data/KontoDb.h"
#include "data/poster/Felter.h"
#include "domain/saldo/Saldoberegner.h"

namespace brakvo::commands {
namespace {

Json saldoJson(const saldo::KontoSaldo& s) {
    return {{"konto", data::tilJson(s.konto)},
            {"inngaaendeBalanse", s.inngaaendeBalanse.tekst()},
            {"sumDebet", s.sumDebet.tekst()},
            {"sumKredit", s.sumKredit.tekst()},
            {"utgaaendeBalanse", s.utgaaendeBalanse.tekst()}};
}

saldo::Saldoberegner beregner(Okt& o) { return saldo::Saldoberegner(o.db(), o.klokke()); }

}  // namespace

void saldoberegner(Register& r) {
    r.leggTilSvarform(
        "Saldoer",
        "[{konto: Konto, inngaaendeBalanse: tekst, sumDebet: tekst, sumKredit: tekst, utgaaendeBalanse: tekst}]");
    r.leggTilSvarform("SaldoerOgResultat",
                      "{saldoer: [{konto: Konto, inngaaendeBalanse: tekst, sumDebet: tekst, sumKredit: tekst, "
                      "utgaaendeBalanse: tekst}], aarsresultat: tekst}");
    r.leggTilSvarform(
        "KontoSaldo",
        "{konto: Konto, inngaaendeBalanse: tekst, sumDebet: tekst, sumKredit: tekst, utgaaendeBalanse: tekst}");
    r.leggTilSvarform("IbAvvik",
                      "{kontonummer: heltall, kontonavn: tekst, lagret: tekst, fort: tekst, melding: tekst}");
    r.leggTilSvarform(
        "SaldoberegnerHovedbok",
        "[{bilagNr: tekst, dato: tekst, beskrivelse: tekst, spesifikasjon: tekst, debet: tekst, kredit: tekst}]");
    r.leggTil("saldoberegner.saldoer", "Saldoer", [](Okt& o, const Argumenter& a) {
        Json ut = Json::array();
        for (const auto& s : beregner(o).beregnSaldoer(a.heltall("aar"))) ut.push_back(saldoJson(s));
        return ut;
    });
    // The balances and the result from one reading of the year.
    r.leggTil("saldoberegner.saldoerOgResultat", "SaldoerOgResultat", [](Okt& o, const Argumenter& a) {
        const std::int64_t aar = a.heltall("aar");
        const auto saldoer = beregner(o).beregnSaldoer(aar);
        Json liste = Json::array();
        for (const auto& s : saldoer) liste.push_back(saldoJson(s));
        return Json{{"saldoer", liste}, {"aarsresultat", beregner(o).beregnAarsresultat(aar, saldoer).tekst()}};
    });
    r.leggTil("saldoberegner.kontoSaldo", "KontoSaldo", [](Okt& o, const Argumenter& a) {
        const data::Konto konto = data::KontoDb(o.db()).hent(a.heltall("kontoId"));
        return saldoJson(beregner(o).beregnKontoSaldo(konto, a.heltall("aar"), a.valgfriDesimal("inngaaendeBalanse")));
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
    r.leggTil("saldoberegner.ibAvvik", "[IbAvvik]", [](Okt& o, const Argumenter& a) {
        const std::int64_t aar = a.heltall("aar");
        Json ut = Json::array();
        for (const auto& v : beregner(o).ibAvvik(aar))
            ut.push_back({{"kontonummer", v.konto.nummer},
                          {"kontonavn", v.konto.navn},
                          {"lagret", v.lagret.tekst()},
                          {"fort", v.fort.tekst()},
                          {"melding", saldo::ibAvvikTekst(v, aar)}});
        return ut;
    });
    r.leggTil("saldoberegner.harInngaaendeBalanse", "flagg",
              [](Okt& o, const Argumenter& a) { return Json(beregner(o).harInngaaendeBalanse(a.heltall("aar"))); });
    r.leggTil("saldoberegner.forsteRegnskapsaar", "heltall",
              [](Okt& o, const Argumenter&) { return Json(beregner(o).forsteRegnskapsaar()); });
    // The same guard as the settings card's: the typed word, and a year-end that is done stays done.
    r.leggTil(
        "saldoberegner.kjorAarsskifte", "{aar: heltall, antall: heltall, resultatFort: tekst}",
        [](Okt& o, const Argumenter& a) { return kjorAarsskifteSomJobb(o, a.heltall("aar"), a.tekst("bekreftelse")); });
    r.leggTil("saldoberegner.settInngaaendeFraImport", "{regnskapsaarSatt: heltall?, feil: [tekst]}",
              [](Okt& o, const Argumenter& a) {
                  std::vector<std::int64_t> aar;
                  for (const Json& j : a.liste("aar")) {
                      if (!j.is_number_integer()) a.feilType("aar", "liste av heltall");
                      aar.push_back(j.get<std::int64_t>());
                  }
                  const auto r = beregner(o).settInngaaendeFraImport(aar);
                  return Json{{"regnskapsaarSatt", r.regnskapsaarSatt ? Json(*r.regnskapsaarSatt) : Json(nullptr)},
                              {"feil", r.feil}};
              });
    r.leggTil("saldoberegner.hovedbok", "SaldoberegnerHovedbok", [](Okt& o, const Argumenter& a) {
        Json ut = Json::array();
        for (const auto& l : beregner(o).hentHovedbokLinjer(a.heltall("kontoId"), a.heltall("aar")))
            ut.push_back({{"bilagNr", l.bilagNr},
                          {"dato", l.dato},
                          {"beskrivelse", l.beskrivelse},
                          {"spesifikasjon", l.spesifikasjon},
                          {"debet", l.debet.tekst()},
                          {"kredit", l.kredit.tekst()}});
        return ut;
    });
}

}  // namespace brakvo::commands
