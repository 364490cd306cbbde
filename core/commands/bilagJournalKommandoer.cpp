// The journal: every voucher with its movement and attachment count, a voucher's detail, the trash.
#include "commands/Kommandoregister.h"
#include "domain/bilag/Journal.h"

namespace brakvo::commands {
namespace {

// Both amounts leave as the text from tekst(), so no JSON number can lose decimals on the way to
// the page; type goes across as it is held.
Json bevegelseJson(const bilag::Bevegelse& b) {
    return {{"beloep", b.beloep.tekst()}, {"bankNetto", b.bankNetto.tekst()}, {"type", b.type}};
}

}  // namespace

void bilagJournal(Register& r) {
    // The name given here is the one the command below cites as its reply. The shape is plain
    // text, so a key renamed in the lambda must be renamed here too.
    r.leggTilSvarform("BilagJournalHent",
                      "{bilag: [{bilag: Bilag, bev: {beloep: tekst, bankNetto: tekst, type: tekst}, vedleggAntall: "
                      "heltall}], antall: heltall, antallSlettede: heltall, antallHerreloese: heltall}");
    r.leggTilSvarform("Detalj",
                      "{bilag: Bilag, linjer: [{linje: Bilagslinje, kontoNummer: heltall?, kontoNavn: tekst}], "
                      "sumDebet: tekst, sumKredit: tekst, vedlegg: [Vedlegg], reversertAv: tekst?}");
    r.leggTil("bilagJournal.hent", "BilagJournalHent", [](Okt& o, const Argumenter& a) {
        // A request without sok searches with an empty text.
        const auto j = bilag::hentJournal(o.db(), o.klokke(), a.valgfriTekst("sok").value_or(""));
        Json rader = Json::array();
        for (const auto& r : j.bilag)
            rader.push_back({{"bilag", r.bilag}, {"bev", bevegelseJson(r.bev)}, {"vedleggAntall", r.vedleggAntall}});
        // The three counts are taken from the journal result, not from the length of the rows
        // built above.
        return Json{{"bilag", rader},
                    {"antall", j.antall},
                    {"antallSlettede", j.antallSlettede},
                    {"antallHerreloese", j.antallHerreloese}};
    });
    r.leggTil("bilagJournal.detalj", "Detalj", [](Okt& o, const Argumenter& a) {
        const auto d = bilag::hentDetalj(o.db(), o.klokke(), a.heltall("id"));
        Json linjer = Json::array();
        // The account number is optional on a line. It is tested before it is read and goes out as
        // an explicit null, which is what heltall? in the shape announces.
        for (const auto& l : d.linjer)
            linjer.push_back({{"linje", l.linje},
                              {"kontoNummer", l.kontoNummer ? Json(*l.kontoNummer) : Json(nullptr)},
                              {"kontoNavn", l.kontoNavn}});
        return Json{{"bilag", d.bilag},
                    {"linjer", linjer},
                    {"sumDebet", d.sumDebet.tekst()},
                    {"sumKredit", d.sumKredit.tekst()},
                    {"vedlegg", d.vedlegg},
                    {"reversertAv", d.reversertAv ? Json(*d.reversertAv) : Json(nullptr)}};
    });
    // This shape is used once and is written inline instead of being registered under a name.
    r.leggTil("bilagJournal.papirkurv", "[{bilag: Bilag, beloep: tekst}]", [](Okt& o, const Argumenter&) {
        Json ut = Json::array();
        for (const auto& r : bilag::hentPapirkurv(o.db(), o.klokke()))
            ut.push_back({{"bilag", r.bilag}, {"beloep", r.beloep.tekst()}});
        return ut;
    });
}

}  // namespace brakvo::commands
