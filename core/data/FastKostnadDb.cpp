/*
 * Stores recurring costs and finds those that are due. Creating and editing a whole cost both pass
 * through kontroller first, while the smaller setters change only their own columns. Due dates are
 * kept as ISO text, which lets the database compare and sort them as plain strings.
 */
#include "data/FastKostnadDb.h"

#include "db/Db.h"
#include "grunn/Beloepsgrense.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"

namespace brakvo::data {

std::vector<FastKostnad> FastKostnadDb::alle() {
    return fraRader<FastKostnad>(db_.hent("SELECT * FROM fast_kostnad ORDER BY navn, id"));
}

std::vector<FastKostnad> FastKostnadDb::aktive() {
    return fraRader<FastKostnad>(db_.hent("SELECT * FROM fast_kostnad WHERE aktiv = 1 ORDER BY neste_forfall, id"));
}

// Year, month and day have fixed widths, so text order is date order. The bound is inclusive: a
// cost due today is returned, one due tomorrow is not. The GLOB pattern also keeps out text of
// another shape.
std::vector<FastKostnad> FastKostnadDb::forfalte() {
    return fraRader<FastKostnad>(
        // A cost without a due date is never due (the empty text sorts before every date).
        db_.hent("SELECT * FROM fast_kostnad WHERE aktiv = 1 AND neste_forfall <= $1 "
                 "AND neste_forfall GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' ORDER BY neste_forfall, id",
                 {klokke_.iDag().tekst()}));
}

std::optional<FastKostnad> FastKostnadDb::finn(std::int64_t id) {
    auto rad = db_.hentEn("SELECT * FROM fast_kostnad WHERE id = $1", {id});
    if (!rad) return std::nullopt;
    return fraRad<FastKostnad>(*rad);
}

// Static and without database access, so a caller can test a cost before writing it. It reports by
// throwing.
void FastKostnadDb::kontroller(const FastKostnad& k) {
    grunn::Dato::fraTekst(k.nesteForfall);
    grunn::kontrollerBeloep(k.beloep, "Beløp");
}

std::int64_t FastKostnadDb::opprett(const FastKostnad& k) {
    kontroller(k);
    return db_
        .kjor(
            "INSERT INTO fast_kostnad (navn, leverandor, beloep, mva_sats, konto_nr, motkonto_nr, frekvens, "
            "neste_forfall, aktiv, notater, opprettet) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
            {k.navn, k.leverandor, desimalVerdi(k.beloep), desimalVerdi(k.mvaSats), k.kontoNr, k.motkontoNr, k.frekvens,
             k.nesteForfall, db::flagg(k.aktiv), k.notater, klokke_.naaIso()})
        .lastInsertId;
}

// The row is found by the id inside the struct; an id that matches no row updates nothing, and the
// result is not looked at.
void FastKostnadDb::oppdater(const FastKostnad& k) {
    kontroller(k);
    db_.kjor(
        "UPDATE fast_kostnad SET navn = $1, leverandor = $2, beloep = $3, mva_sats = $4, konto_nr = $5, "
        "motkonto_nr = $6, frekvens = $7, neste_forfall = $8, aktiv = $9, notater = $10 WHERE id = $11",
        {k.navn, k.leverandor, desimalVerdi(k.beloep), desimalVerdi(k.mvaSats), k.kontoNr, k.motkontoNr, k.frekvens,
         k.nesteForfall, db::flagg(k.aktiv), k.notater, k.id});
}

// The three columns are written in one statement, so the bytes, file name and type stay in step.
void FastKostnadDb::settStandardKvittering(std::int64_t id, const std::optional<db::Blob>& data,
                                           const std::string& filnavn, const std::string& mimeType) {
    db_.kjor(
        "UPDATE fast_kostnad SET standard_kvittering_data = $1, standard_kvittering_filnavn = $2, "
        "standard_kvittering_mime = $3 WHERE id = $4",
        {bytesVerdi(data), filnavn, mimeType, id});
}

// The date is parsed and written back as text, so a text that is no date throws before the update
// and the stored form stays comparable in forfalte.
void FastKostnadDb::settNesteForfall(std::int64_t id, const std::string& dato) {
    db_.kjor("UPDATE fast_kostnad SET neste_forfall = $1 WHERE id = $2", {grunn::Dato::fraTekst(dato).tekst(), id});
}

void FastKostnadDb::settAktiv(std::int64_t id, bool aktiv) {
    db_.kjor("UPDATE fast_kostnad SET aktiv = $1 WHERE id = $2", {db::flagg(aktiv), id});
}

void FastKostnadDb::slett(std::int64_t id) { db_.kjor("DELETE FROM fast_kostnad WHERE id = $1", {id}); }

}  // namespace brakvo::data
