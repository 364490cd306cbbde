// The fixed-asset screen's commands: its list with each asset's state, saving an asset, and
// posting the missing depreciations up to the current year (from the core's clock).
#include "commands/PeriodiskeArgumenter.h"
#include "data/Database.h"
#include "domain/periodisk/AvskrivningBokforing.h"
#include "domain/periodisk/Eiendeler.h"
#include "grunn/Klokke.h"
#include "regler/Avdrag.h"

namespace brakvo::kommandoer {
namespace {

const char* tilstandTekst(periodisk::Eiendelstilstand t) {
    switch (t) {
        case periodisk::Eiendelstilstand::Inaktiv:
            return "inaktiv";
        case periodisk::Eiendelstilstand::Ferdig:
            return "ferdig";
        case periodisk::Eiendelstilstand::Aktiv:
            return "aktiv";
    }
    return "inaktiv";
}

const bool registrert = [] {
    registrer("eiendeler.oversikt", [](const Argumenter&) -> Json {
        const Dato iDag = klokke::iDag();
        Json eiendeler = Json::array();
        for (const auto& v : periodisk::eiendelsoversikt(data::getDb(), iDag))
            eiendeler.push_back({{"eiendel", v.eiendel},
                                 {"tilstand", tilstandTekst(v.tilstand)},
                                 {"aarSidenKjop", v.aarSidenKjop},
                                 {"framdrift", v.framdrift},
                                 {"aarlig", v.aarlig.tekst()}});
        return {{"aar", iDag.aar}, {"eiendeler", eiendeler}};
    });
    registrer("eiendeler.lagre", [](const Argumenter& a) -> Json {
        kreverHeltall(a.objekt("eiendel"), "levetidAar", "Levetid må være et helt antall år (minst 1).");
        return periodisk::lagreEiendel(data::getDb(), post<data::Eiendel>(a, "eiendel"));
    });
    // The editor's "Beregnet:" box: the yearly amount and a twelfth of it (0 while the fields
    // hold no asset).
    registrer("eiendeler.beregn", [](const Argumenter& a) -> Json {
        const auto levetid = a.valgfrittHeltall("levetidAar").value_or(0);
        const Desimal kjop =
            a.raa().contains("kjopBeloep") && !a.raa()["kjopBeloep"].is_null() ? desimal(a, "kjopBeloep") : Desimal();
        const Desimal aarlig = regler::likeAvdrag(kjop, levetid > 0 && levetid <= 1000 ? static_cast<int>(levetid) : 0);
        return {{"aarlig", aarlig.tekst()}, {"maanedlig", (aarlig / 12).avrund(2).tekst()}};
    });
    registrer("eiendeler.bokfor", [](const Argumenter&) -> Json {
        return kjoringJson(periodisk::AvskrivningBokforing(data::getDb()).bokforAvskrivninger(klokke::iDag().aar));
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
