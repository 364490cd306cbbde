// The deduction screen's commands: the year's usage with the rates the cards show, the
// calculators' figures as the dialogs show them, and the three postings.
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"
#include "domain/fradrag/Fradrag.h"

namespace brakvo::commands {
namespace {

// Registers the deduction commands and turns their loose arguments into the typed input of the
// domain functions. The home-office and travel readers are each shared by a calculating and a
// posting command, so a dialog's figure and its posting start from the same reading of the
// arguments. The calculating commands use no session, while the status and the postings also take
// the database and the clock.
fradrag::Hjemmekontor lesHjemmekontor(const Argumenter& a) {
    // The values fill the struct by position, so their order must follow its fields; the three
    // optional decimals could change places and still compile. The method becomes a flag:
    // "faktisk" gives true and every other text false.
    return {a.heltall<int>("aar"), a.tekst("metode") == "faktisk", a.valgfriDesimal("totalKvm"),
            a.valgfriDesimal("kontorKvm"), a.valgfriDesimal("kostnader")};
}

fradrag::Diett lesDiett(const Argumenter& a) {
    const std::string typetekst = a.tekst("type");
    const auto type = fradrag::reisetypeFraTekst(typetekst);
    // An unknown travel type is refused here, before type is dereferenced below, and the message
    // repeats the text that was sent.
    if (!type) throw grunn::BrakvoFeil("Ukjent reisetype: " + typetekst, "ugyldig_argument");
    // A missing dager counts as one day, while a missing destination or purpose becomes an empty
    // text.
    return {a.dato("reisedato"), a.valgfrittHeltall<std::int64_t>("dager").value_or(1), *type,
            a.valgfriTekst("reisemaal").value_or(""), a.valgfriTekst("formaal").value_or("")};
}

}  // namespace

void fradrag(Register& r) {
    r.leggTil("fradrag.status", "Fradragsstatus", [](Okt& o, const Argumenter& a) {
        return data::tilJson(fradrag::fradragsstatus(o.db(), o.klokke(), a.heltall<int>("aar")));
    });
    r.leggTil("fradrag.beregnHjemmekontor", "HjemmekontorBeregning",
              [](Okt&, const Argumenter& a) { return data::tilJson(fradrag::beregnHjemmekontor(lesHjemmekontor(a))); });
    r.leggTil("fradrag.bokforHjemmekontor", "OpprettetBilag", [](Okt& o, const Argumenter& a) {
        return data::tilJson(fradrag::bokforHjemmekontor(o.db(), o.klokke(), lesHjemmekontor(a)));
    });
    r.leggTil("fradrag.beregnDiett", "DiettBeregning",
              [](Okt&, const Argumenter& a) { return data::tilJson(fradrag::beregnDiett(lesDiett(a))); });
    r.leggTil("fradrag.bokforDiett", "OpprettetBilag", [](Okt& o, const Argumenter& a) {
        return data::tilJson(fradrag::bokforDiett(o.db(), o.klokke(), lesDiett(a)));
    });
    r.leggTil("fradrag.bokforElektronisk", "OpprettetBilag", [](Okt& o, const Argumenter& a) {
        return data::tilJson(
            fradrag::bokforElektronisk(o.db(), o.klokke(), {a.heltall<int>("aar"), a.valgfriDesimal("beloep")}));
    });
}

}  // namespace brakvo::commands
