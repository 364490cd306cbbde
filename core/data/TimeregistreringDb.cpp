/*
 * Reads and writes the hours registered on projects, and lets the link to an invoice line decide
 * what may still change. Queries share one column list whose computed `fakturert` says whether the
 * link is set. An entry starts unlinked in opprett and gets its link in markerFakturert; from then
 * on oppdater and slett, which ask erFakturert inside their own transaction, hold its hours fixed
 * and keep the row.
 */
#include "data/TimeregistreringDb.h"

#include "data/Henvisning.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"

namespace brakvo::data {

namespace {
// An entry is billed exactly while an invoice line carries it: the link decides, and the schema
// empties it when the line goes (a line removed from a draft, a deleted draft, a reset). The old
// flag column is kept in step with the link by the schema's triggers, for outside readers; we
// neither write nor read it.
constexpr const char* kVelg =
    "SELECT id, prosjekt_id, dato, timer, beskrivelse, timepris_kr, fakturafri, "
    "faktura_linje_id IS NOT NULL AS fakturert, faktura_linje_id, opprettet FROM timeregistrering ";

// Zero is refused as well as negative hours. Called only where hours are about to be written, so
// an entry already billed can have its text edited without passing here.
void sjekkTimer(const grunn::Desimal& timer) {
    if (!timer.erPositiv()) throw grunn::BrakvoFeil("Antall timer må være større enn 0.", "ugyldige_timer");
}
}  // namespace

std::vector<Timeregistrering> TimeregistreringDb::forProsjekt(std::int64_t prosjektId) {
    return fraRader<Timeregistrering>(
        db_.hent(std::string(kVelg) + "WHERE prosjekt_id = $1 ORDER BY dato DESC, id DESC", {prosjektId}));
}

// Picks the same entries that sammendrag adds up in ufakturerteTimer: no invoice line and not
// marked non-billable. A change to one condition must be made in both places.
std::vector<Timeregistrering> TimeregistreringDb::ufakturerteForProsjekt(std::int64_t prosjektId) {
    return fraRader<Timeregistrering>(
        db_.hent(std::string(kVelg) +
                     "WHERE prosjekt_id = $1 AND faktura_linje_id IS NULL AND fakturafri = 0 ORDER BY dato ASC, id ASC",
                 {prosjektId}));
}

std::optional<Timeregistrering> TimeregistreringDb::hent(std::int64_t id) {
    auto rad = db_.hentEn(std::string(kVelg) + "WHERE id = $1", {id});
    if (!rad) return std::nullopt;
    return fraRad<Timeregistrering>(*rad);
}

bool TimeregistreringDb::erFakturert(std::int64_t id) {
    const auto t = hent(id);
    return t && t->fakturert;
}

// The reverse of markerFakturert: from a line back to its entries. A line that carries no hours
// gives an empty list.
std::vector<std::int64_t> TimeregistreringDb::paaLinje(std::int64_t fakturaLinjeId) {
    std::vector<std::int64_t> ut;
    for (const auto& rad :
         db_.hent("SELECT id FROM timeregistrering WHERE faktura_linje_id = $1 ORDER BY id", {fakturaLinjeId}))
        ut.push_back(rad.heltall("id"));
    return ut;
}

// Adds up in memory, over the same rows forProsjekt lists. Each entry goes into exactly one of the
// three part sums, so these always add up to totalTimer. With 2 unbilled hours at 1000 kroner and
// 3 non-billable hours, totalTimer is 5, ufakturerteTimer 2, fakturafriTimer 3 and ufakturertVerdi
// 2000.
TimeSammendrag TimeregistreringDb::sammendrag(std::int64_t prosjektId) {
    TimeSammendrag s;
    for (const auto& t : forProsjekt(prosjektId)) {
        s.totalTimer += t.timer;
        // Tested before `fakturert`, so an entry that is both non-billable and linked to an
        // invoice line counts as non-billable only.
        if (t.fakturafri) {
            s.fakturafriTimer += t.timer;
        } else if (t.fakturert) {
            s.fakturerteTimer += t.timer;
        } else {
            s.ufakturerteTimer += t.timer;
            s.ufakturertVerdi += t.timer * t.timeprisKr;
        }
    }
    return s;
}

std::int64_t TimeregistreringDb::opprett(const Timeregistrering& t, const grunn::Klokke& klokke) {
    // The parsed date is dropped: the call is made only for its check of the text, and the row
    // gets t.dato as given.
    grunn::Dato::fraTekst(t.dato);
    sjekkTimer(t.timer);
    kontrollerHenvisning(db_, henvisning::kProsjekt, t.prosjektId, "prosjektId");
    // The link is a literal NULL, whatever the caller's record holds, so a new entry cannot start
    // out billed; only markerFakturert sets the link.
    return db_
        .kjor(
            "INSERT INTO timeregistrering (prosjekt_id, dato, timer, beskrivelse, timepris_kr, fakturafri, "
            "faktura_linje_id, opprettet) VALUES ($1, $2, $3, $4, $5, $6, NULL, $7)",
            {t.prosjektId, t.dato, desimalVerdi(t.timer), t.beskrivelse, desimalVerdi(t.timeprisKr),
             db::flagg(t.fakturafri), klokke.naaIso()})
        .lastInsertId;
}

void TimeregistreringDb::oppdater(const Timeregistrering& t) {
    grunn::Dato::fraTekst(t.dato);
    // The stored flag decides, not the caller's copy: an entry billed since it was read keeps
    // the hours its invoice was made from.
    db::Transaksjon tx(db_);
    // Asked within the transaction that also writes, so the answer and the update belong together.
    // For a billed entry, changed hours, rate or non-billable flag in `t` are dropped without an
    // error. An unknown id counts as unbilled, and the update below then matches no row.
    if (erFakturert(t.id)) {
        db_.kjor("UPDATE timeregistrering SET beskrivelse = $1, dato = $2 WHERE id = $3",
                 {t.beskrivelse, t.dato, t.id});
    } else {
        sjekkTimer(t.timer);
        // The project is not among the columns, so an edit cannot move an entry to another
        // project.
        db_.kjor(
            "UPDATE timeregistrering SET dato = $1, timer = $2, beskrivelse = $3, timepris_kr = $4, "
            "fakturafri = $5 WHERE id = $6",
            {t.dato, desimalVerdi(t.timer), t.beskrivelse, desimalVerdi(t.timeprisKr), db::flagg(t.fakturafri), t.id});
    }
    tx.commit();
}

void TimeregistreringDb::slett(std::int64_t id) {
    db::Transaksjon tx(db_);
    // Throwing here leaves before the commit, and nothing is deleted. An unknown id passes the
    // test, and the DELETE then finds no row.
    if (erFakturert(id))
        throw grunn::BrakvoFeil("Fakturerte timer kan ikke slettes. Krediter fakturaen først.", "fakturert");
    db_.kjor("DELETE FROM timeregistrering WHERE id = $1", {id});
    tx.commit();
}

void TimeregistreringDb::markerFakturert(const std::vector<std::int64_t>& ider, std::int64_t fakturaLinjeId) {
    if (ider.empty()) return;
    kontrollerHenvisning(db_, henvisning::kFakturalinje, fakturaLinjeId, "fakturaLinjeId");
    std::string sql = "UPDATE timeregistrering SET faktura_linje_id = $1 WHERE id IN (";
    db::Verdier verdier{fakturaLinjeId};
    // One mark per id, with the values in the same order after the line's id, which belongs to $1.
    // For ids 7 and 9 the text ends in "IN (?, ?" and the values are line, 7, 9; the closing
    // bracket is added in the call.
    for (std::size_t i = 0; i < ider.size(); ++i) {
        sql += i ? ", ?" : "?";
        verdier.emplace_back(std::in_place_type<std::int64_t>, ider[i]);
    }
    db_.kjor(sql + ")", verdier);
}

std::vector<FakturafriTime> TimeregistreringDb::alleFakturafri(const FakturafriFilter& filter) {
    // The inner join supplies the project name and drops an entry whose project row does not
    // exist. The computed column must keep the alias `fakturert`, as in kVelg, since the same
    // record type is read from it.
    std::string sql =
        "SELECT t.id, t.prosjekt_id, t.dato, t.timer, t.beskrivelse, t.timepris_kr, t.fakturafri, "
        "t.faktura_linje_id IS NOT NULL AS fakturert, t.faktura_linje_id, t.opprettet, p.navn AS prosjekt_navn "
        "FROM timeregistrering t JOIN prosjekter p ON p.id = t.prosjekt_id WHERE t.fakturafri = 1";
    db::Verdier verdier;
    // The value is pushed before the text is built, so the list's new size is that value's
    // parameter number. With only tilDato and prosjektId given, they become $1 and $2.
    auto vilkaar = [&](const char* tekst, db::Verdi v) {
        verdier.push_back(std::move(v));
        sql += std::string(" AND ") + tekst + std::to_string(verdier.size());
    };
    // Both bounds are inclusive. They go through Dato and back, so the query compares against the
    // text form Dato writes and not the caller's raw input.
    if (filter.fraDato) vilkaar("t.dato >= $", grunn::Dato::fraTekst(*filter.fraDato).tekst());
    if (filter.tilDato) vilkaar("t.dato <= $", grunn::Dato::fraTekst(*filter.tilDato).tekst());
    if (filter.prosjektId) vilkaar("t.prosjekt_id = $", *filter.prosjektId);
    sql += " ORDER BY t.dato DESC, t.id DESC";
    std::vector<FakturafriTime> ut;
    for (const auto& rad : db_.hent(sql, verdier))
        ut.push_back({fraRad<Timeregistrering>(rad), rad.tekst("prosjekt_navn")});
    return ut;
}

}  // namespace brakvo::data
