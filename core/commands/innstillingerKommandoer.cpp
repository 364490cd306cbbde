// The settings screen: the save of its two forms, the year-end card and the compliance card's
// checks (the learned vendors are laerteLeverandorer.*).
#include "app/Compliancestatus.h"
#include "app/Innstillinger.h"
#include "commands/Aarsskiftejobb.h"
#include "commands/Kommandoregister.h"

namespace brakvo::commands {

// Connects the settings screen to the application layer: one command saves both forms, one runs
// the year-end and one collects the compliance checks. The year-end is handed to the job helper
// together with the confirmation text, which is not examined here.
void innstillinger(Register& r) {
    r.leggTilSvarform(
        "Compliance",
        "[{tittel: tekst, beskrivelse: tekst, status: tekst, detalj?: tekst, lovLenke?: {tekst: tekst, url: tekst}}]");
    r.leggTil("innstillinger.lagre", "{firma: Firma, konfigurasjon: Konfigurasjon}", [](Okt& o, const Argumenter& a) {
        // A form that was not sent becomes a default-constructed change, so either form can be
        // saved alone while both still go through a single call.
        const auto firma = a.har("firma") ? a.post<data::FirmaEndring>("firma") : data::FirmaEndring{};
        const auto konfig =
            a.har("konfigurasjon") ? a.post<data::KonfigurasjonEndring>("konfigurasjon") : data::KonfigurasjonEndring{};
        return app::lagreInnstillinger(o.db(), o.klokke(), firma, konfig);
    });
    r.leggTil("innstillinger.kjorAarsskifte", "Aarsskifte", [](Okt& o, const Argumenter& a) {
        return kjorAarsskifteSomJobb(o, a.heltall("aar"), a.tekst("bekreftelse"));
    });
    r.leggTil("innstillinger.compliance", "Compliance", [](Okt& o, const Argumenter&) {
        // Starting from an array makes the answer [] and not null when there are no checks to
        // list.
        Json ut = Json::array();
        for (const auto& s : app::kjorComplianceSjekk(o.kontekst(), o.db())) ut.push_back(compliance::tilJson(s));
        return ut;
    });
}

}  // namespace brakvo::commands
