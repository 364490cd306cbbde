/*
 * Stores invoice templates with their lines. Creation writes head and lines together, whereas
 * later edits are split: oppdater changes only the head fields it is given, and erstattLinjer
 * swaps the whole line set. Rates, dates and the customer reference are checked before the write.
 * The editor's own checks in sjekkMal are a free function that the class does not call, so callers
 * run it themselves.
 */
#include "data/GjentakendeFakturaDb.h"

#include "data/Henvisning.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "regler/Fakturasatser.h"

namespace brakvo::data {

// Stops at the first failure, so the user sees one message at a time. Names and descriptions of
// blanks alone count as missing. Lines are numbered from 1 in the message: index 0 is reported as
// "Linje 1".
void sjekkMal(std::int64_t kundeId, const std::string& navn, const std::vector<GjentakendeFakturaLinje>& linjer) {
    if (kundeId <= 0) throw grunn::BrakvoFeil("Velg en kunde", "ugyldig_mal");
    if (grunn::trimmet(navn).empty()) throw grunn::BrakvoFeil("Skriv et navn for malen", "ugyldig_mal");
    if (linjer.empty()) throw grunn::BrakvoFeil("Legg til minst én linje", "ugyldig_mal");
    for (std::size_t i = 0; i < linjer.size(); ++i)
        if (grunn::trimmet(linjer[i].beskrivelse).empty())
            throw grunn::BrakvoFeil("Linje " + std::to_string(i + 1) + " mangler beskrivelse", "ugyldig_mal");
}

namespace {

// Columns the repository writes itself: the id, the stamps, and what only a generation changes.
const std::initializer_list<std::string_view> kSattVedOpprettelse = {"id", "siste_generert", "antall_genererte"};
// The generation columns are not listed, so an edit that gives siste_generert or antall_genererte
// does write them.
const std::initializer_list<std::string_view> kEgneKolonner = {"id", "opprettet", "oppdatert"};

std::string velg(const std::string& resten) {
    static const std::string kolonner = kolonneliste<GjentakendeFaktura>();
    return "SELECT " + kolonner + " FROM gjentakende_faktura " + resten;
}

// The dates the write gives must be real dates; no end date is none.
void sjekkDatoer(const GjentakendeFaktura& m, auto&& gitt) {
    // The predicate tells which columns the write carries; a date that is not given is not
    // checked, since its member holds no input.
    if (gitt("start_dato")) grunn::Dato::fraTekst(m.startDato);
    if (gitt("slutt_dato") && m.sluttDato) grunn::Dato::fraTekst(*m.sluttDato);
    if (gitt("neste_dato")) grunn::Dato::fraTekst(m.nesteDato);
}

}  // namespace

std::vector<GjentakendeFaktura> GjentakendeFakturaDb::alle() {
    return fraRader<GjentakendeFaktura>(db_.hent(velg("ORDER BY aktiv DESC, neste_dato ASC, id ASC")));
}

std::vector<GjentakendeFaktura> GjentakendeFakturaDb::aktive() {
    return fraRader<GjentakendeFaktura>(db_.hent(velg("WHERE aktiv = 1 ORDER BY neste_dato ASC, id ASC")));
}

std::optional<GjentakendeFaktura> GjentakendeFakturaDb::finn(std::int64_t id) {
    auto rad = db_.hentEn(velg("WHERE id = $1"), {id});
    if (!rad) return std::nullopt;
    return fraRad<GjentakendeFaktura>(*rad);
}

std::vector<GjentakendeFakturaLinje> GjentakendeFakturaDb::linjer(std::int64_t malId) {
    static const std::string kolonner = kolonneliste<GjentakendeFakturaLinje>();
    return fraRader<GjentakendeFakturaLinje>(db_.hent("SELECT " + kolonner +
                                                          " FROM gjentakende_faktura_linje WHERE "
                                                          "gjentakende_faktura_id = $1 ORDER BY rekkefolge, id",
                                                      {malId}));
}

// The template id is set on a copy of each line, overriding what the caller had there.
void GjentakendeFakturaDb::skrivLinjer(std::int64_t id, const std::vector<GjentakendeFakturaLinje>& linjer) {
    for (GjentakendeFakturaLinje rad : linjer) {
        rad.gjentakendeFakturaId = id;
        settInnRad(db_, "gjentakende_faktura_linje", radverdier(rad, {"id"}));
    }
}

std::int64_t GjentakendeFakturaDb::opprett(const GjentakendeFaktura& m,
                                           const std::vector<GjentakendeFakturaLinje>& linjer) {
    // A new template writes all its dates, so each counts as given.
    sjekkDatoer(m, [](std::string_view) { return true; });
    regler::sjekkLinjesatser(linjer);
    kontrollerHenvisning(db_, henvisning::kKunde, m.kundeId, "kundeId");
    db::Transaksjon tx(db_);
    GjentakendeFaktura rad = m;
    // One clock reading fills both stamps, so they are equal on a new template.
    rad.opprettet = rad.oppdatert = klokke_.naaIso();
    const auto id = settInnRad(db_, "gjentakende_faktura", radverdier(rad, kSattVedOpprettelse));
    skrivLinjer(id, linjer);
    tx.commit();
    return id;
}

void GjentakendeFakturaDb::oppdater(std::int64_t id, const Feltendring<GjentakendeFaktura>& e) {
    sjekkDatoer(e.verdier(), [&](std::string_view kolonne) { return e.gitt(kolonne); });
    // The customer is looked up only when the edit changes it.
    if (e.gitt("kunde_id")) kontrollerHenvisning(db_, henvisning::kKunde, e.verdier().kundeId, "kundeId");
    auto t = e.tilordninger(kEgneKolonner);
    // Must come before the stamp is added: afterwards the list is never empty, and an edit without
    // fields would still move oppdatert.
    if (t.verdier.empty()) return;
    t.leggTil("oppdatert", klokke_.naaIso());
    oppdaterRad(db_, "gjentakende_faktura", id, std::move(t));
}

void GjentakendeFakturaDb::erstattLinjer(std::int64_t id, const std::vector<GjentakendeFakturaLinje>& linjer) {
    // Checked before the delete, so lines with a refused rate leave the old ones in place. An
    // empty list is accepted here and leaves the template without lines.
    regler::sjekkLinjesatser(linjer);
    db::Transaksjon tx(db_);
    db_.kjor("DELETE FROM gjentakende_faktura_linje WHERE gjentakende_faktura_id = $1", {id});
    skrivLinjer(id, linjer);
    tx.commit();
}

void GjentakendeFakturaDb::slett(std::int64_t id) { db_.kjor("DELETE FROM gjentakende_faktura WHERE id = $1", {id}); }

}  // namespace brakvo::data
