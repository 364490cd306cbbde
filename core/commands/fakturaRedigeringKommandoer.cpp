// The invoice editor's commands: its opening data, the live sums, a project's unbilled hours as
// lines, and the save. Lines cross with their number fields as decimal text or null (empty).
#include "commands/Kommandoregister.h"
#include "commands/Utkastlinjer.h"
#include "domain/faktura/FakturaRedigering.h"

namespace brakvo::commands {
namespace {

// Writes a draft line for the editor, keeping an empty number apart from a zero: a line with no
// quantity and a price of 950 gets null for antall and text for prisPerEnhet. The VAT rate is not
// optional in the draft and is written as text without a null case. The hour ids are written even
// when the list is empty, although the form lets them be left out.
Json linjeJson(const faktura::Utkastlinje& l) {
    return {{"beskrivelse", l.beskrivelse},
            {"antall", l.antall ? Json(l.antall->tekst()) : Json(nullptr)},
            {"enhet", l.enhet},
            {"prisPerEnhet", l.prisPerEnhet ? Json(l.prisPerEnhet->tekst()) : Json(nullptr)},
            {"mvaSats", l.mvaSats.tekst()},
            {"rabattProsent", l.rabattProsent ? Json(l.rabattProsent->tekst()) : Json(nullptr)},
            {"timeIder", l.timeIder}};
}

}  // namespace

// The page opens with aapne, may fetch lines from ufakturerteTimer, asks beregn for sums and ends
// with lagre. Each call stands alone: the handlers keep no draft between them, so beregn and lagre
// both need the full set of lines from the page. Both read them through lesUtkastlinjer, which
// keeps the lines that are summed and the lines that are saved under the same reading rules.
void fakturaRedigering(Register& r) {
    r.leggTilSvarform(
        "Aapne",
        "{kunder: [Kunde], nesteFakturanummer: heltall, prosjekter: [{id: heltall, navn: tekst, kundeId: heltall?, "
        "status: tekst, startDato: tekst?, sluttDato: tekst?, estimertPrisKr: tekst?, standardTimeprisKr: tekst?, "
        "notat: tekst, opprettet: tekst}], betalingsfristDager: heltall, iDag: tekst, standardMvaSats: tekst}");
    r.leggTilSvarform("Beregn",
                      "{linjesummer: [tekst], sumEksMva: tekst, sumMva: tekst, totalsum: tekst, gyldig: flagg, "
                      "nullMvaAdvarsel: tekst?}");
    r.leggTilSvarform(
        "UfakturerteTimer",
        "{ider: [heltall], antallTekst: tekst, totalTekst: tekst, linjer: [{beskrivelse: tekst, antall: tekst?, enhet: "
        "tekst, prisPerEnhet: tekst?, mvaSats: tekst, rabattProsent: tekst?, timeIder?: [heltall]}]}");
    // With `redigert` {fakturadato, forfallsdato} the payment days are those of the edited invoice.
    r.leggTil("fakturaRedigering.aapne", "Aapne", [](Okt& o, const Argumenter& a) {
        // Stays empty when the page sends no "redigert", which tells faktura::aapne that no
        // existing invoice's dates apply. When it is sent, both dates are read with the plain
        // reader, since the payment days need the pair.
        std::optional<faktura::Datoer> redigert;
        if (a.har("redigert")) {
            const Argumenter d = a.under(a.objekt("redigert"));
            redigert = faktura::Datoer{d.tekst("fakturadato"), d.tekst("forfallsdato")};
        }
        const auto aapning = faktura::aapne(o.db(), o.klokke(), redigert);
        return Json{{"kunder", aapning.kunder},
                    {"nesteFakturanummer", aapning.nesteFakturanummer},
                    {"prosjekter", aapning.prosjekter},
                    {"betalingsfristDager", aapning.betalingsfristDager},
                    {"iDag", aapning.iDag},
                    {"standardMvaSats", aapning.standardMvaSats.tekst()}};
    });

    // Takes the customer as optional and hands a missing one on as empty; whether the form holds
    // together comes back in gyldig beside the sums. VAT registration is looked up in the database
    // on each call and is not an argument, so the page cannot send a differing value.
    r.leggTil("fakturaRedigering.beregn", "Beregn", [](Okt& o, const Argumenter& a) {
        const auto s =
            faktura::beregn(a.valgfrittHeltall("kundeId"), lesUtkastlinjer(a),
                            a.valgfrittFlagg("reverseCharge").value_or(false), faktura::erMvaRegistrert(o.db()));
        // The sums carry no line id, so their order is the only link back to the lines. Sorting or
        // skipping here would put amounts beside the wrong line.
        Json linjesummer = Json::array();
        for (const auto& sum : s.linjesummer) linjesummer.push_back(sum.tekst());
        return Json{{"linjesummer", linjesummer},
                    {"sumEksMva", s.totalt.sumEksMva.tekst()},
                    {"sumMva", s.totalt.sumMva.tekst()},
                    {"totalsum", s.totalt.totalsum.tekst()},
                    {"gyldig", s.gyldig},
                    {"nullMvaAdvarsel", somValgfri(s.nullMvaAdvarsel)}};
    });

    // The imported hours come back in the editor's draft shape, not as stored invoice lines, so
    // they can sit among the lines typed by hand. The ids are given both for the import as a whole
    // and per line through timeIder.
    r.leggTil("fakturaRedigering.ufakturerteTimer", "UfakturerteTimer", [](Okt& o, const Argumenter& a) {
        const auto t = faktura::timeimport(o.db(), a.heltall("prosjektId"));
        Json linjer = Json::array();
        for (const auto& l : t.linjer) linjer.push_back(linjeJson(l));
        return Json{{"ider", t.ider}, {"antallTekst", t.antallTekst}, {"totalTekst", t.totalTekst}, {"linjer", linjer}};
    });

    // Collects the form into one Lagring and leaves saving, and booking if asked for, to a single
    // faktura::lagre call. The answer's voucher number is null when that call returned none.
    r.leggTil("fakturaRedigering.lagre", "{fakturaId: heltall, nummer: heltall, bilagsnummer: tekst?}",
              [](Okt& o, const Argumenter& a) {
                  faktura::Lagring l;
                  // The id may be missing, as for an invoice not yet saved. The answer carries the
                  // id and number of what was saved, so a later save can name that invoice.
                  l.fakturaId = a.valgfrittHeltall("fakturaId");
                  l.kundeId = a.valgfrittHeltall("kundeId");
                  // Among the fields read directly in this handler, this is the one without an
                  // optional reader or a default. The due date is not accepted from the page, only
                  // a number of days: an invoice dated the 1st with 14 days falls due on the 15th.
                  l.fakturadato = a.tekst("fakturadato");
                  // An emptied field counts as 0 days: the due date is the invoice date.
                  l.betalingsfristDager = a.valgfrittHeltall("betalingsfristDager").value_or(0);
                  l.prosjektId = a.valgfrittHeltall("prosjektId");
                  // A missing reference or note becomes empty text, so the save cannot tell a
                  // field left out from one the owner cleared.
                  l.deresReferanse = a.valgfriTekst("deresReferanse").value_or("");
                  l.notat = a.valgfriTekst("notat").value_or("");
                  l.reverseCharge = a.valgfrittFlagg("reverseCharge").value_or(false);
                  l.linjer = lesUtkastlinjer(a);
                  // Left out means false, so booking has to be asked for explicitly and a plain
                  // save does not request it.
                  l.bokfor = a.valgfrittFlagg("bokfor").value_or(false);
                  const auto lagret = faktura::lagre(o.db(), o.klokke(), l);
                  return Json{{"fakturaId", lagret.fakturaId},
                              {"nummer", lagret.nummer},
                              {"bilagsnummer", somValgfri(lagret.bilagsnummer)}};
              });
}
}  // namespace brakvo::commands
