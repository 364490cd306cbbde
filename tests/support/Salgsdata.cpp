/*
 * Builds rows and values for sales tests. The customer helper writes straight to the database,
 * while the line and header builders only fill structs in memory. The last two helpers support
 * rollback tests, one planting a failure and the other counting what remains.
 */
#include "support/Salgsdata.h"

namespace brakvo::test {

// Returns the row id, which foreign keys need, not `nummer`.
std::int64_t leggTilKunde(db::Tilkobling& db, std::int64_t nummer, const std::string& navn) {
    return db
        .kjor("INSERT INTO kunde (nummer, navn, opprettet) VALUES ($1, $2, '2026-01-01T00:00:00.000Z')", {nummer, navn})
        .lastInsertId;
}

data::Fakturalinje fakturalinje(const std::string& tekst, const char* antall, const char* pris, const char* mva,
                                const char* rabatt) {
    data::Fakturalinje l;
    l.beskrivelse = tekst;
    l.antall = grunn::Desimal::fraTekst(antall);
    l.prisPerEnhet = grunn::Desimal::fraTekst(pris);
    l.mvaSats = grunn::Desimal::fraTekst(mva);
    l.rabattProsent = grunn::Desimal::fraTekst(rabatt);
    return l;
}

data::Faktura fakturahode(std::optional<std::int64_t> kundeId, const std::string& dato) {
    data::Faktura f;
    f.kundeId = kundeId;
    f.fakturadato = dato;
    f.forfallsdato = dato;
    return f;
}

void feilVedBeskrivelse(db::Tilkobling& db, const std::string& tabell) {
    // ABORT undoes only the failing statement, so rows inserted earlier in a transaction stay
    // until the caller rolls back.
    db.kjorSkript("CREATE TRIGGER injisert_feil_" + tabell + " BEFORE INSERT ON " + tabell +
                  " WHEN NEW.beskrivelse = 'FEIL' BEGIN SELECT RAISE(ABORT, 'injisert feil'); END");
}

std::int64_t antallRader(db::Tilkobling& db, const std::string& tabell) {
    // COUNT(*) yields one row even for an empty table, so the result is dereferenced unchecked.
    return db.hentEn("SELECT COUNT(*) AS antall FROM " + tabell)->heltall("antall");
}

}  // namespace brakvo::test
