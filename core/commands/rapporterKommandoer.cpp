// The financial reports screen's commands: income statement, balance sheet and trial balance of
// one accounting year, the general ledger of one account a page at a time, and the workbook of
// them all written to the path the owner picked. Amounts cross as
// the exact figures rounded to øre by the money rule.
#include <algorithm>
#include <optional>
#include <string>

#include "app/Stitekst.h"
#include "app/ExcelEksport.h"
#include "commands/Kommandoregister.h"
#include "data/poster/JsonVerdier.h"
#include "data/KontoDb.h"
#include "domain/rapporter/Regnskapsrapporter.h"
#include "domain/saldo/Hovedbok.h"
#include "domain/saldo/Hovedbokplass.h"
#include "regler/Kontoklasser.h"

namespace brakvo::commands {
using grunn::Desimal;
namespace {

// The most ledger lines one page may ask for; the screen asks for far fewer.
constexpr std::int64_t kMaksSide = 1000;

Json blokkJson(const rapporter::Rapportblokk& b) {
    Json linjer = Json::array();
    for (const auto& l : b.linjer)
        linjer.push_back(
            {{"kontoId", l.kontoId}, {"nummer", l.nummer}, {"navn", l.navn}, {"beloep", data::oreJson(l.beloep)}});
    return {{"tittel", b.tittel}, {"linjer", linjer}, {"sum", data::oreJson(b.sum)}};
}

Json saldoJson(const saldo::KontoSaldo& s) {
    return {{"kontoId", s.konto.id},
            {"nummer", s.konto.nummer},
            {"navn", s.konto.navn},
            {"klasseNavn", regler::klasseNavn(regler::kontoklasse(s.konto.nummer))},
            {"inngaaendeBalanse", data::oreJson(s.inngaaendeBalanse)},
            {"sumDebet", data::oreJson(s.sumDebet)},
            {"sumKredit", data::oreJson(s.sumKredit)},
            {"utgaaendeBalanse", data::oreJson(s.utgaaendeBalanse)}};
}

std::vector<saldo::KontoSaldo> saldoerAv(Okt& o, const Argumenter& a) {
    return saldo::Saldoberegner(o.db(), o.klokke()).beregnSaldoer(a.heltall("aar"));
}

// One page of an account's ledger as the screen asks for it.
struct Hovedbokside {
    std::int64_t kontoId = 0, aar = 0, fra = 0, antall = 0;
    std::string noekkel() const {
        return "hovedbok:" + std::to_string(kontoId) + ":" + std::to_string(aar) + ":" + std::to_string(fra) + ":" +
               std::to_string(antall);
    }
};

Json hovedbokside(db::Tilkobling& db, const grunn::Klokke& klokke, const Hovedbokside& s) {
    const data::Konto konto = data::KontoDb(db).hent(s.kontoId);
    saldo::Saldoberegner sb(db, klokke);
    const Desimal inngaaende = sb.hentInngaaendeBalanse(konto, s.aar);
    auto side = saldo::Hovedbok(db, s.aar).side(konto, inngaaende, s.fra, s.antall);
    // Each line's fields put in place in their order, its texts moved: a page is rebuilt as
    // often as the owner scrolls.
    Json linjer = Json::array();
    auto& liste = linjer.get_ref<Json::array_t&>();
    liste.reserve(side.poster.size());
    for (auto& p : side.poster) {
        Json linje = Json::object();
        auto& felt = linje.get_ref<Json::object_t&>();
        const auto legg = [&felt](const char* navn, Json verdi) {
            felt.emplace_hint(felt.end(), navn, std::move(verdi));
        };
        legg("beskrivelse", std::move(p.beskrivelse));
        legg("bilagNr", std::move(p.bilagNr));
        legg("dato", std::move(p.dato));
        legg("debet", saldo::oreTekst(p.debet));
        legg("kredit", saldo::oreTekst(p.kredit));
        legg("saldo", saldo::oreTekst(p.saldo));
        legg("spesifikasjon", std::move(p.spesifikasjon));
        liste.push_back(std::move(linje));
    }
    return Json{{"saldo", saldoJson(side.saldo)},
                {"antallLinjer", side.antallLinjer},
                {"fra", side.fra},
                {"linjer", std::move(linjer)}};
}

}  // namespace

void rapporter(Register& r) {
    r.leggTilSvarform(
        "Resultatregnskap",
        "{driftsblokker: [{tittel: tekst, linjer: [{kontoId: heltall, nummer: heltall, navn: tekst, beloep: tekst}], "
        "sum: tekst}], driftsresultat: tekst, finans: {tittel: tekst, linjer: [{kontoId: heltall, nummer: heltall, "
        "navn: tekst, beloep: tekst}], sum: tekst}?, aarsresultat: tekst}");
    r.leggTilSvarform(
        "RapporterBalanse",
        "{eiendeler: {tittel: tekst, linjer: [{kontoId: heltall, nummer: heltall, navn: tekst, beloep: tekst}], sum: "
        "tekst}, egenkapitalOgGjeld: {tittel: tekst, linjer: [{kontoId: heltall, nummer: heltall, navn: tekst, beloep: "
        "tekst}], sum: tekst}, aarsresultat: tekst, sumEgenkapitalOgGjeld: tekst, differanse: tekst, stemmer: flagg}");
    r.leggTilSvarform(
        "Saldobalanse",
        "{saldoer: [{kontoId: heltall, nummer: heltall, navn: tekst, klasseNavn: tekst, inngaaendeBalanse: tekst, "
        "sumDebet: tekst, sumKredit: tekst, utgaaendeBalanse: tekst}], sum: {inngaaendeBalanse: tekst, sumDebet: "
        "tekst, sumKredit: tekst, utgaaendeBalanse: tekst}, debetLikKredit: flagg, differanse: tekst}");
    r.leggTilSvarform("Hovedbok",
                      "{saldo: {kontoId: heltall, nummer: heltall, navn: tekst, klasseNavn: tekst, inngaaendeBalanse: "
                      "tekst, sumDebet: tekst, sumKredit: tekst, utgaaendeBalanse: tekst}, antallLinjer: heltall, fra: "
                      "heltall, linjer: [{bilagNr: tekst, dato: tekst, beskrivelse: tekst, spesifikasjon: tekst, "
                      "debet: tekst, kredit: tekst, saldo: tekst}]}");
    r.leggTil("rapporter.resultatregnskap", "Resultatregnskap", [](Okt& o, const Argumenter& a) {
        const auto r = rapporter::lagResultatregnskap(saldoerAv(o, a));
        Json drift = Json::array();
        for (const auto& b : r.driftsblokker) drift.push_back(blokkJson(b));
        return Json{{"driftsblokker", drift},
                    {"driftsresultat", data::oreJson(r.driftsresultat)},
                    {"finans", r.finans ? blokkJson(*r.finans) : Json(nullptr)},
                    {"aarsresultat", data::oreJson(r.aarsresultat)}};
    });
    r.leggTil("rapporter.balanse", "RapporterBalanse", [](Okt& o, const Argumenter& a) {
        const std::int64_t aar = a.heltall("aar");
        saldo::Saldoberegner sb(o.db(), o.klokke());
        const auto saldoer = sb.beregnSaldoer(aar);
        const auto b = rapporter::lagBalanse(saldoer, sb.beregnAarsresultat(aar, saldoer));
        return Json{{"eiendeler", blokkJson(b.eiendeler)},
                    {"egenkapitalOgGjeld", blokkJson(b.egenkapitalOgGjeld)},
                    {"aarsresultat", data::oreJson(b.aarsresultat)},
                    {"sumEgenkapitalOgGjeld", data::oreJson(b.sumEgenkapitalOgGjeld)},
                    {"differanse", data::oreJson(b.differanse)},
                    {"stemmer", b.stemmer}};
    });
    r.leggTil("rapporter.saldobalanse", "Saldobalanse", [](Okt& o, const Argumenter& a) {
        const auto sb = rapporter::lagSaldobalanse(saldoerAv(o, a));
        Json rader = Json::array();
        for (const auto& s : sb.saldoer) rader.push_back(saldoJson(s));
        return Json{{"saldoer", rader},
                    {"sum",
                     {{"inngaaendeBalanse", data::oreJson(sb.inngaaende)},
                      {"sumDebet", data::oreJson(sb.debet)},
                      {"sumKredit", data::oreJson(sb.kredit)},
                      {"utgaaendeBalanse", data::oreJson(sb.utgaaende)}}},
                    {"debetLikKredit", sb.debetLikKredit},
                    {"differanse", data::oreJson(sb.debet - sb.kredit)}};
    });
    // One page of an account's ledger with the running balance carried; `fra` counts lines. The
    // page after it is read while this one goes to the screen, so scrolling on rarely waits.
    r.leggTil("rapporter.hovedbok", "Hovedbok", [](Okt& o, const Argumenter& a) {
        const Hovedbokside side{a.heltall("kontoId"), a.heltall("aar"), std::max<std::int64_t>(a.heltall("fra"), 0),
                                std::clamp<std::int64_t>(a.heltall("antall"), 0, kMaksSide)};
        auto& forhaand = o.kontekst().forhaandslestSide();
        std::optional<Json> svar = forhaand.ta(o.db(), side.noekkel());
        if (!svar) svar = hovedbokside(o.db(), o.klokke(), side);
        Hovedbokside neste = side;
        neste.fra = svar->at("fra").get<std::int64_t>() + side.antall;
        if (side.antall > 0 && neste.fra < svar->at("antallLinjer").get<std::int64_t>()) {
            const grunn::Klokke& klokke = o.klokke();
            forhaand.les(neste.noekkel(),
                         [neste, &klokke](db::Tilkobling& db) { return hovedbokside(db, klokke, neste); });
        }
        return std::move(*svar);
    });
    // Where a date begins in the account's ledger, in lines: the screen jumps to the page of it.
    r.leggTil("rapporter.hovedbokDatoplass", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        return saldo::hovedbokPlassForDato(o.db(), a.heltall("aar"), a.heltall("kontoId"), a.dato("dato").tekst());
    });
    r.leggTil("rapporter.excelFilnavn", "tekst", [](Okt& o, const Argumenter& a) -> Json {
        return app::excelFilnavn(o.db(), a.heltall("aar"), o.klokke().iDagUtc());
    });
    r.leggTil("rapporter.eksporterExcel", "tekst", [](Okt& o, const Argumenter& a) -> Json {
        const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), a.tekst("sti"));
        const std::int64_t aar = a.heltall("aar");
        // One workbook at a time, followed by the screen as the job "excel".
        auto& jobb = o.kontekst().fremdrift().jobb("excel");
        return jobb.kjor("En Excel-eksport", [&] {
            app::eksporterExcel(o.db(), o.klokke(), aar, sti,
                                [&](const std::string& etikett, std::int64_t ferdig, std::int64_t totalt) {
                                    jobb.meld(etikett, ferdig, totalt);
                                });
            return Json(sti);
        });
    });
}

}  // namespace brakvo::commands
