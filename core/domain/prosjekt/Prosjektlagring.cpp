/*
 * Turns the project and hour-entry forms into records and stores them, creating when the form has
 * no id and updating otherwise. The lookups a save depends on run in the same transaction as its
 * write, and a failed one throws before commit is reached.
 */
#include "domain/prosjekt/Prosjektlagring.h"

#include "data/KundeDb.h"
#include "data/ProsjektDb.h"
#include "data/TimeregistreringDb.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Tekst.h"
#include "regler/Statuser.h"

namespace brakvo::prosjekt {

using grunn::BrakvoFeil;

namespace {
BrakvoFeil ukjentProsjekt() { return BrakvoFeil("Fant ikke prosjektet.", "ikke_funnet"); }
}  // namespace

std::int64_t lagreProsjekt(db::Tilkobling& db, const grunn::Klokke& klokke, const Prosjektskjema& s) {
    // Needs no database, so an unknown status is refused before the transaction is opened.
    if (!regler::etikettFor(regler::ProsjektStatusVisning(), s.status))
        throw BrakvoFeil("Ukjent prosjektstatus: \"" + s.status + "\".", "ugyldig_prosjekt");
    db::Transaksjon tx(db);
    if (s.kundeId && !data::KundeDb(db, klokke).finn(*s.kundeId)) throw BrakvoFeil("Fant ikke kunden.", "ikke_funnet");
    data::ProsjektDb prosjekter(db, klokke);
    // Built from the form alone, so an optional field left empty reaches the repository as none,
    // not as the stored value.
    data::Prosjekter p;
    p.navn = grunn::trimmet(s.navn);
    p.kundeId = s.kundeId;
    p.status = s.status;
    p.startDato = s.startDato;
    p.sluttDato = s.sluttDato;
    p.estimertPrisKr = s.estimertPrisKr;
    p.standardTimeprisKr = s.standardTimeprisKr;
    p.notat = grunn::trimmet(s.notat);
    std::int64_t id = 0;
    if (s.id) {
        if (!prosjekter.hent(*s.id)) throw ukjentProsjekt();
        p.id = *s.id;
        prosjekter.oppdater(p);
        id = *s.id;
    } else {
        id = prosjekter.opprett(p);
    }
    tx.commit();
    return id;
}

std::int64_t antallTimer(db::Tilkobling& db, std::int64_t prosjektId) {
    // COUNT without grouping yields one row even when nothing matches, so the result can be
    // dereferenced directly.
    return db.hentEn("SELECT COUNT(*) AS antall FROM timeregistrering WHERE prosjekt_id = $1", {prosjektId})
        ->heltall("antall");
}

std::int64_t lagreTime(db::Tilkobling& db, const grunn::Klokke& klokke, const Timeskjema& s) {
    data::Timeregistrering t;
    t.prosjektId = s.prosjektId;
    t.dato = s.dato;
    t.timer = s.timer.value_or(0);
    t.timeprisKr = s.timeprisKr.value_or(0);
    t.beskrivelse = grunn::trimmet(s.beskrivelse);
    t.fakturafri = s.fakturafri;
    // The stored row decides, read in the same write as the update.
    db::Transaksjon tx(db);
    data::TimeregistreringDb timer(db);
    std::int64_t id = 0;
    if (s.id) {
        const auto lagret = timer.hent(*s.id);
        // An entry under another project is reported as not found, so an edit cannot move hours
        // between projects.
        if (!lagret || lagret->prosjektId != s.prosjektId)
            throw BrakvoFeil("Fant ikke timeregistreringen.", "ikke_funnet");
        if (lagret->fakturert) throw BrakvoFeil(kFakturerteTimerLaast, "fakturert");
        t.id = *s.id;
        timer.oppdater(t);
        id = *s.id;
    } else {
        // Checked only for a new entry; an edit has already matched its project against the stored
        // row.
        if (!data::ProsjektDb(db, klokke).hent(s.prosjektId)) throw ukjentProsjekt();
        id = timer.opprett(t, klokke);
    }
    tx.commit();
    return id;
}

}  // namespace brakvo::prosjekt
