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
#include "data/KontoDb.h"
#include "data/poster/Felter.h"
#include "domain/rapporter/Rapportvisning.h"
#include "domain/saldo/Hovedbokplass.h"

namespace brakvo::commands {
using grunn::Desimal;
namespace {

// The most ledger lines one page may ask for; the screen asks for far fewer.
constexpr std::int64_t kMaksSide = 1000;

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
    const Desimal inngaaende = saldo::Saldoberegner(db, klokke).hentInngaaendeBalanse(konto, s.aar);
    return data::tilJson(
        rapporter::hovedbokVisning(saldo::Hovedbok(db, s.aar).side(konto, inngaaende, s.fra, s.antall)), data::iOre);
}

}  // namespace

void rapporter(Register& r) {
    r.leggTil("rapporter.resultatregnskap", "Resultatregnskap", [](Okt& o, const Argumenter& a) {
        return data::tilJson(rapporter::lagResultatregnskap(saldoerAv(o, a)), data::iOre);
    });
    r.leggTil("rapporter.balanse", "Balanse", [](Okt& o, const Argumenter& a) {
        const std::int64_t aar = a.heltall("aar");
        saldo::Saldoberegner sb(o.db(), o.klokke());
        const auto saldoer = sb.beregnSaldoer(aar);
        return data::tilJson(rapporter::lagBalanse(saldoer, sb.beregnAarsresultat(aar, saldoer)), data::iOre);
    });
    r.leggTil("rapporter.saldobalanse", "SaldobalanseVisning", [](Okt& o, const Argumenter& a) {
        return data::tilJson(rapporter::saldobalanseVisning(rapporter::lagSaldobalanse(saldoerAv(o, a))), data::iOre);
    });
    // One page of an account's ledger with the running balance carried; `fra` counts lines. The
    // page after it is read while this one goes to the screen, so scrolling on rarely waits.
    r.leggTil("rapporter.hovedbok", "HovedbokVisning", [](Okt& o, const Argumenter& a) {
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
