/*
 * Turns a due template into a draft invoice and moves the template on by one period. Reading,
 * checking and both writes happen inside one transaction, and the checks and the next date come
 * before the first write. The invoice gets a closing marker in its internal note, which later ties
 * it to the template by name.
 */
#include "domain/gjentakende/Fakturagenerering.h"

#include "data/FakturaDb.h"
#include "data/GjentakendeFakturaDb.h"
#include "data/poster/Fakturakilder.h"
#include "db/Db.h"
#include "grunn/Dato.h"
#include "grunn/Tekstformat.h"
#include "regler/Forfall.h"

namespace brakvo::gjentakende {

namespace {

std::string sitert(const std::string& navn) { return "\"" + navn + "\""; }

std::vector<data::Fakturalinje> fakturalinjer(const std::vector<data::GjentakendeFakturaLinje>& linjer) {
    std::vector<data::Fakturalinje> ut;
    ut.reserve(linjer.size());
    for (const auto& m : linjer) ut.push_back(data::medLinjeinnhold<data::Fakturalinje>(m));
    return ut;
}

}  // namespace

// The template list looks for this exact text, so both must build it here. A renamed template no
// longer matches its earlier invoices.
std::string genereringsmerknad(const std::string& malnavn) { return "(Generert fra mal " + sitert(malnavn) + ")"; }

std::int64_t genererFakturaFraMal(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t malId,
                                  const std::optional<std::string>& forventetDato) {
    db::Transaksjon tx(db);
    data::GjentakendeFakturaDb maler(db, klokke);

    // Phase 1 — the template and its lines, checked before anything is written.
    const auto mal = maler.finn(malId);
    if (!mal) throw GjentakendeFakturaFeil("Mal med id " + std::to_string(malId) + " finnes ikke");
    const std::string navn = sitert(mal->navn);
    if (!mal->aktiv) throw GjentakendeFakturaFeil("Malen " + navn + " er deaktivert — aktiver den først");
    // Dates are compared as text, which follows the calendar only while both are stored as year,
    // month, day with leading zeros. A next date equal to the end date still passes.
    if (mal->sluttDato && mal->nesteDato > *mal->sluttDato)
        throw GjentakendeFakturaFeil("Malen " + navn + " sin sluttdato (" + *mal->sluttDato + ") er passert");
    if (forventetDato && *forventetDato != mal->nesteDato)
        throw GjentakendeFakturaFeil("Malen " + navn + " er endret siden listen ble vist (neste faktura er nå " +
                                     grunn::datoKort(mal->nesteDato) + "). Ingen ny faktura er laget.");
    const grunn::Dato fakturadato = grunn::Dato::fraTekst(mal->nesteDato);
    if (fakturadato > klokke.iDag())
        throw GjentakendeFakturaFeil("Malen " + navn + " forfaller først " + grunn::datoKort(mal->nesteDato) +
                                     ". Ingen ny faktura er laget.");
    const auto linjer = maler.linjer(malId);
    if (linjer.empty()) throw GjentakendeFakturaFeil("Malen " + navn + " har ingen linjer — legg til minst én linje");
    // An unreadable start date is replaced by the invoice date rather than stopping the
    // generation.
    const auto start = grunn::Dato::prov(mal->startDato);
    const grunn::Dato neste = regler::nesteMaldato(fakturadato, start.value_or(fakturadato), mal->frekvens);

    // Phase 2 — the draft invoice.
    data::Faktura f = data::fakturaFra(*mal, &data::Fakturafelt::mal);
    // The invoice is dated on the template's due date, not today. A template several periods
    // behind thus gets one invoice per call, each with its own date.
    f.fakturadato = fakturadato.tekst();
    f.forfallsdato = regler::forfallsdato(fakturadato, mal->forfallsdager).tekst();
    f.settStatus(regler::Fakturastatus::Kladd);
    const std::string merknad = genereringsmerknad(mal->navn);
    // The marker must stay last, after any note of the template's own, because the list matches
    // the end of the note.
    f.internNotat = mal->internNotat.empty() ? merknad : mal->internNotat + "\n\n" + merknad;
    const auto fakturaId = data::FakturaDb(db, klokke).opprett(f, fakturalinjer(linjer)).id;

    // Phase 3 — the template moves on one period; past its end date it pauses.
    data::Feltendring<data::GjentakendeFaktura> e;
    // With an end date of 2025-03-15, a next date of 2025-04-01 switches the template off; a next
    // date of 2025-03-15 leaves it active for one more invoice.
    e.sett(&data::GjentakendeFaktura::nesteDato, neste.tekst())
        .sett(&data::GjentakendeFaktura::sisteGenerert, klokke.naaIso())
        .sett(&data::GjentakendeFaktura::antallGenererte, mal->antallGenererte + 1)
        .sett(&data::GjentakendeFaktura::aktiv, !(mal->sluttDato && neste.tekst() > *mal->sluttDato));
    maler.oppdater(malId, e);
    tx.commit();
    return fakturaId;
}

}  // namespace brakvo::gjentakende
