// The settings screen: the save of its two forms, the year-end card, the learned vendors and
// the compliance card's checks.
#include "app/Innstillinger.h"
#include "commands/Kommandoregister.h"
#include "data/LaerteLeverandorer.h"
#include "domain/compliance/ComplianceSjekk.h"

namespace brakvo::commands {

void innstillinger(Register& r) {
    r.leggTil("innstillinger.lagre", [](Okt& o, const Argumenter& a) {
        const auto firma = a.har("firma") ? a.post<data::FirmaEndring>("firma") : data::FirmaEndring{};
        const auto konfig =
            a.har("konfigurasjon") ? a.post<data::KonfigurasjonEndring>("konfigurasjon") : data::KonfigurasjonEndring{};
        return app::lagreInnstillinger(o.db(), o.klokke(), firma, konfig);
    });
    r.leggTil("innstillinger.kjorAarsskifte", [](Okt& o, const Argumenter& a) {
        const auto r = app::kjorAarsskifteMedBekreftelse(o.db(), o.klokke(), a.heltall("aar"), a.tekst("bekreftelse"));
        return Json{{"antall", r.antall}, {"resultatFort", r.resultatFort.tekst()}};
    });
    r.leggTil("innstillinger.laerteLeverandorer", [](Okt& o, const Argumenter&) {
        Json ut = Json::array();
        for (const auto& l : data::laerteLeverandorer(o.kontekst().lager()))
            ut.push_back({{"nokkel", l.nokkel},
                          {"leverandor", l.leverandor},
                          {"kontoId", l.kontoId},
                          {"antallGanger", l.antallGanger},
                          {"sistBrukt", l.sistBrukt}});
        return ut;
    });
    r.leggTil("innstillinger.glemLeverandor", [](Okt& o, const Argumenter& a) {
        data::glemLeverandor(o.kontekst().lager(), a.tekst("nokkel"));
        return Json(nullptr);
    });
    r.leggTil("innstillinger.glemAlleLeverandorer", [](Okt& o, const Argumenter&) {
        data::glemAlleLeverandorer(o.kontekst().lager());
        return Json(nullptr);
    });
    r.leggTil("innstillinger.compliance", [](Okt& o, const Argumenter&) {
        Json ut = Json::array();
        for (const auto& s : compliance::kjorComplianceSjekk(o.db(), o.klokke())) ut.push_back(compliance::tilJson(s));
        return ut;
    });
}

}  // namespace brakvo::commands
