// The invoice editor's commands: its opening data, the live sums, a project's unbilled hours as
// lines, and the save. Lines cross with their number fields as decimal text or null (empty).
#include "commands/DataArgumenter.h"
#include "commands/UtkastlinjeArgumenter.h"
#include "data/Database.h"
#include "domain/faktura/FakturaRedigering.h"

namespace brakvo::kommandoer {
namespace {

bool valgfrittFlagg(const Argumenter& a, const char* navn) {
    const auto it = a.raa().find(navn);
    return it != a.raa().end() && !it->is_null() && a.flagg(navn);
}

Json linjeJson(const faktura::Utkastlinje& l) {
    return {{"beskrivelse", l.beskrivelse},
            {"antall", l.antall ? Json(l.antall->tekst()) : Json(nullptr)},
            {"enhet", l.enhet},
            {"prisPerEnhet", l.prisPerEnhet ? Json(l.prisPerEnhet->tekst()) : Json(nullptr)},
            {"mvaSats", l.mvaSats.tekst()},
            {"rabattProsent", l.rabattProsent ? Json(l.rabattProsent->tekst()) : Json(nullptr)}};
}

const bool registrert = [] {
    // With `redigert` {fakturadato, forfallsdato} the payment days are those of the edited invoice.
    registrer("fakturaRedigering.aapne", [](const Argumenter& a) {
        std::optional<faktura::Datoer> redigert;
        if (auto it = a.raa().find("redigert"); it != a.raa().end() && !it->is_null()) {
            const Argumenter r(a.objekt("redigert"), "fakturaRedigering.aapne");
            redigert = faktura::Datoer{r.tekst("fakturadato"), r.tekst("forfallsdato")};
        }
        const auto o = faktura::aapne(data::getDb(), redigert);
        return Json{{"kunder", o.kunder},
                    {"nesteFakturanummer", o.nesteFakturanummer},
                    {"prosjekter", o.prosjekter},
                    {"betalingsfristDager", o.betalingsfristDager},
                    {"iDag", o.iDag}};
    });

    registrer("fakturaRedigering.beregn", [](const Argumenter& a) {
        const auto s = faktura::beregn(a.valgfrittHeltall("kundeId"), lesUtkastlinjer(a, "fakturaRedigering.beregn"),
                                       valgfrittFlagg(a, "reverseCharge"));
        Json linjesummer = Json::array();
        for (const auto& sum : s.linjesummer) linjesummer.push_back(sum.tekst());
        return Json{{"linjesummer", linjesummer},
                    {"sumEksMva", s.totalt.sumEksMva.tekst()},
                    {"sumMva", s.totalt.sumMva.tekst()},
                    {"totalsum", s.totalt.totalsum.tekst()},
                    {"gyldig", s.gyldig}};
    });

    registrer("fakturaRedigering.ufakturerteTimer", [](const Argumenter& a) {
        const auto t = faktura::timeimport(data::getDb(), a.heltall("prosjektId"));
        Json linjer = Json::array();
        for (const auto& l : t.linjer) linjer.push_back(linjeJson(l));
        return Json{{"ider", t.ider}, {"antallTekst", t.antallTekst}, {"totalTekst", t.totalTekst}, {"linjer", linjer}};
    });

    registrer("fakturaRedigering.lagre", [](const Argumenter& a) {
        faktura::Lagring l;
        l.fakturaId = a.valgfrittHeltall("fakturaId");
        l.kundeId = a.valgfrittHeltall("kundeId");
        l.fakturadato = a.tekst("fakturadato");
        // An emptied field counts as 0 days: the due date is the invoice date.
        l.betalingsfristDager = a.valgfrittHeltall("betalingsfristDager").value_or(0);
        l.prosjektId = a.valgfrittHeltall("prosjektId");
        l.deresReferanse = a.valgfriTekst("deresReferanse").value_or("");
        l.notat = a.valgfriTekst("notat").value_or("");
        l.reverseCharge = valgfrittFlagg(a, "reverseCharge");
        l.linjer = lesUtkastlinjer(a, "fakturaRedigering.lagre");
        if (auto it = a.raa().find("importerteTimer"); it != a.raa().end() && !it->is_null())
            for (const Json& id : a.liste("importerteTimer")) {
                if (!id.is_number_integer()) a.feilType("importerteTimer", "liste av heltall");
                l.importerteTimer.push_back(id.get<std::int64_t>());
            }
        l.bokfor = valgfrittFlagg(a, "bokfor");
        const auto lagret = faktura::lagre(data::getDb(), l);
        return Json{{"fakturaId", lagret.fakturaId},
                    {"nummer", lagret.nummer},
                    {"bilagsnummer", somValgfri(lagret.bilagsnummer)}};
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
