/*
 * Reads and writes trips in the kjorebok table, turning query rows into Kjorebok records. opprett
 * and oppdater both run kontroller first and then write an amount worked out from the trip's own
 * kilometres and rate, so the three columns agree after either write. The voucher link has its own
 * path: settBilagId writes it, and ikkeBokfort selects on it.
 */
#include "data/KjorebokDb.h"

#include <cstdio>

#include "data/AapneAar.h"
#include "db/Db.h"
#include "grunn/Beloepsgrense.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "regler/Grenser.h"

namespace brakvo::data {

namespace {
// The amount keeps the full precision of kilometres × rate (12.345 km at 3.50 → 43.2075).
grunn::Desimal beloep(const Kjorebok& t) { return t.kilometer * t.sats; }
}  // namespace

std::vector<Kjorebok> KjorebokDb::alle() {
    return fraRader<Kjorebok>(db_.hent("SELECT * FROM kjorebok ORDER BY dato DESC, id DESC"));
}

std::vector<Kjorebok> KjorebokDb::iAar(std::int64_t aar) {
    // The range keeps the padded year at exactly four digits, which the text comparison needs and
    // the buffer can hold.
    if (aar < 1 || aar > 9999) throw grunn::BrakvoFeil("Ugyldig år: " + std::to_string(aar) + ".", "ugyldig_aar");
    char tekst[8];
    // The year is matched as text against the first four characters of dato, so 987 has to become
    // "0987" to find its trips.
    std::snprintf(tekst, sizeof tekst, "%04d", static_cast<int>(aar));
    return fraRader<Kjorebok>(
        db_.hent("SELECT * FROM kjorebok WHERE substr(dato, 1, 4) = $1 ORDER BY dato, id", {std::string(tekst)}));
}

std::optional<Kjorebok> KjorebokDb::finn(std::int64_t id) {
    auto rad = db_.hentEn("SELECT * FROM kjorebok WHERE id = $1", {id});
    if (!rad) return std::nullopt;
    return fraRad<Kjorebok>(*rad);
}

std::vector<Kjorebok> KjorebokDb::ikkeBokfort() {
    return fraRader<Kjorebok>(db_.hent("SELECT * FROM kjorebok WHERE bilag_id IS NULL ORDER BY dato, id"));
}

void KjorebokDb::kontroller(const Kjorebok& t) {
    // The order is date, kilometres, rate; the first refusal ends the check, so a trip with
    // several bad fields is reported for one of them.
    kontrollerAapentAar(db_, klokke_, grunn::Dato::fraTekst(t.dato), "Dato");
    if (!regler::gyldigeKilometer(t.kilometer))
        grunn::avvisVerdi("kilometer", regler::kilometerMelding("Kilometer"), t.kilometer.tekst());
    if (!regler::gyldigKmSats(t.sats)) grunn::avvisVerdi("sats", regler::kmSatsMelding("Sats"), t.sats.tekst());
}

// bilag_id is left out of the insert and takes the column's default; opprettet comes from the
// clock, not from the trip.
std::int64_t KjorebokDb::opprett(const Kjorebok& t) {
    kontroller(t);
    return db_
        .kjor(
            "INSERT INTO kjorebok (dato, fra, til, formal, kilometer, sats, beloep, opprettet) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
            {t.dato, t.fra, t.til, t.formal, desimalVerdi(t.kilometer), desimalVerdi(t.sats), desimalVerdi(beloep(t)),
             klokke_.naaIso()})
        .lastInsertId;
}

void KjorebokDb::oppdater(const Kjorebok& t) {
    kontroller(t);
    db_.kjor(
        "UPDATE kjorebok SET dato = $1, fra = $2, til = $3, formal = $4, kilometer = $5, sats = $6, beloep = $7 "
        "WHERE id = $8",
        {t.dato, t.fra, t.til, t.formal, desimalVerdi(t.kilometer), desimalVerdi(t.sats), desimalVerdi(beloep(t)),
         t.id});
}

// ikkeBokfort lists the trips whose bilag_id is NULL, so the value written here decides whether
// the trip still counts as unposted.
void KjorebokDb::settBilagId(std::int64_t turId, std::optional<std::int64_t> bilagId) {
    db_.kjor("UPDATE kjorebok SET bilag_id = $1 WHERE id = $2", {db::valgfri(bilagId), turId});
}

void KjorebokDb::slett(std::int64_t id) { db_.kjor("DELETE FROM kjorebok WHERE id = $1", {id}); }

}  // namespace brakvo::data
