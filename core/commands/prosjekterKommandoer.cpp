// The project screen's commands: the list, one project's report and hours as the screen shows
// them (whole kroner as decimal text, colours chosen on the shown figures), and the saves of the
// project editor and the hours dialog, checked in the core.
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"
#include "domain/prosjekt/Prosjektlagring.h"
#include "domain/prosjekt/Prosjektvisning.h"

namespace brakvo::commands {
namespace {

namespace p = brakvo::prosjekt;

// Reads the date as a date and writes it back as text, so the form gets the spelling of
// Dato::tekst and not the caller's raw argument. A missing date stays nullopt and does not turn
// into empty text.
std::optional<std::string> valgfriDatotekst(const Argumenter& a, const char* navn) {
    auto d = a.valgfriDato(navn);
    return d ? std::optional<std::string>(d->tekst()) : std::nullopt;
}

}  // namespace

// The reading commands ask the project domain for a finished view and turn it into JSON. The two
// saving commands fill a form struct from the arguments and pass it on whole, answering with the
// integer the save returns.
void prosjekter(Register& r) {
    r.leggTil("prosjekter.liste", "Prosjektliste",
              [](Okt& o, const Argumenter&) { return data::tilJson(p::prosjektliste(o.db(), o.klokke())); });
    r.leggTil("prosjekter.rad", "ProsjektRad", [](Okt& o, const Argumenter& a) {
        return data::tilJson(p::prosjektRad(o.db(), o.klokke(), a.heltall("id")));
    });
    r.leggTil("prosjekter.rapport", "Rapportvisning", [](Okt& o, const Argumenter& a) {
        return data::tilJson(p::rapportvisning(o.db(), o.klokke(), a.heltall("id")));
    });
    r.leggTil("prosjekter.timer", "Timeoversikt", [](Okt& o, const Argumenter& a) {
        return data::tilJson(p::timeoversikt(o.db(), a.heltall("prosjektId")));
    });
    r.leggTil("prosjekter.antallTimer", "heltall",
              [](Okt& o, const Argumenter& a) -> Json { return p::antallTimer(o.db(), a.heltall("id")); });
    r.leggTil("prosjekter.lagre", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        p::Prosjektskjema s;
        // May be left out. The same command therefore serves a form with an id and one without,
        // and lagreProsjekt gets the difference as an empty optional.
        s.id = a.valgfrittHeltall("id");
        s.navn = a.tekst("navn");
        s.kundeId = a.valgfrittHeltall("kundeId");
        s.status = a.tekst("status");
        s.startDato = valgfriDatotekst(a, "startDato");
        s.sluttDato = valgfriDatotekst(a, "sluttDato");
        // The prices stay optional all the way to the save, so a field left out can be told from a
        // typed zero. The note below does not keep that difference: missing and empty both become
        // "".
        s.estimertPrisKr = a.valgfriDesimal("estimertPrisKr");
        s.standardTimeprisKr = a.valgfriDesimal("standardTimeprisKr");
        s.notat = a.valgfriTekst("notat").value_or("");
        return p::lagreProsjekt(o.db(), o.klokke(), s);
    });
    r.leggTil("prosjekter.lagreTime", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        p::Timeskjema s;
        s.id = a.valgfrittHeltall("id");
        // Required, unlike the entry's own id: hours cannot be sent without naming their project.
        s.prosjektId = a.heltall("prosjektId");
        // Also required, where the project's start and end dates may be left out.
        s.dato = a.dato("dato").tekst();
        s.timer = a.valgfriDesimal("timer");
        s.timeprisKr = a.valgfriDesimal("timeprisKr");
        s.beskrivelse = a.valgfriTekst("beskrivelse").value_or("");
        // A form that leaves the flag out counts as false.
        s.fakturafri = a.valgfrittFlagg("fakturafri").value_or(false);
        return p::lagreTime(o.db(), o.klokke(), s);
    });
}

}  // namespace brakvo::commands
