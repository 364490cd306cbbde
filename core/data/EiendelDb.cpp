/*
 * Stores assets in the table eiendel and their depreciation per month in avskrivning. opprett and
 * oppdater both run kontroller before their statement, so a new and a changed asset meet the same
 * rules. A depreciation row points to its asset and, when it has one, to a voucher; harAvskrivning
 * tells whether a month already has a row.
 */
#include "data/EiendelDb.h"

#include "data/Periode.h"
#include "db/Db.h"
#include "grunn/Beloepsgrense.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "regler/Grenser.h"

namespace brakvo::data {

void EiendelDb::kontroller(const Eiendel& e) {
    // The parsed date is dropped; the call is there as a check of the text.
    grunn::Dato::fraTekst(e.kjopDato);
    grunn::kontrollerBeloep(e.kjopBeloep, "Kjøpsbeløp");
    // The depreciation divides by the life; a count of years must be a whole number from 1.
    if (e.levetidAar < 1) throw grunn::BrakvoFeil("Levetid må være et helt antall år (minst 1).", "ugyldig_levetid");
    // Only the upper bound can fail here, as a life below 1 has already been refused with its own
    // code.
    regler::kontrollerAntall(e.levetidAar, 1, regler::kMaksLevetidAar, "Levetid");
}

std::vector<Eiendel> EiendelDb::alle() {
    return fraRader<Eiendel>(db_.hent("SELECT * FROM eiendel ORDER BY navn, id"));
}

std::vector<Eiendel> EiendelDb::aktive() {
    return fraRader<Eiendel>(db_.hent("SELECT * FROM eiendel WHERE aktiv = 1 ORDER BY navn, id"));
}

// The id in the argument is ignored; the database gives the new one, which is returned.
std::int64_t EiendelDb::opprett(const Eiendel& e) {
    kontroller(e);
    return db_
        .kjor(
            "INSERT INTO eiendel (navn, leverandor, kjop_dato, kjop_beloep, levetid_aar, avskrivnings_metode, "
            "konto_eiendel, konto_avskrivning, aktiv, notater, opprettet) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
            {e.navn, e.leverandor, e.kjopDato, desimalVerdi(e.kjopBeloep), e.levetidAar, e.avskrivningsMetode,
             e.kontoEiendel, e.kontoAvskrivning, db::flagg(e.aktiv), e.notater, klokke_.naaIso()})
        .lastInsertId;
}

// The creation time is left out, so it stays as first written. An unknown id changes no row and
// raises no error.
void EiendelDb::oppdater(const Eiendel& e) {
    kontroller(e);
    db_.kjor(
        "UPDATE eiendel SET navn = $1, leverandor = $2, kjop_dato = $3, kjop_beloep = $4, levetid_aar = $5, "
        "avskrivnings_metode = $6, konto_eiendel = $7, konto_avskrivning = $8, aktiv = $9, notater = $10 "
        "WHERE id = $11",
        {e.navn, e.leverandor, e.kjopDato, desimalVerdi(e.kjopBeloep), e.levetidAar, e.avskrivningsMetode,
         e.kontoEiendel, e.kontoAvskrivning, db::flagg(e.aktiv), e.notater, e.id});
}

void EiendelDb::slett(std::int64_t id) { db_.kjor("DELETE FROM eiendel WHERE id = $1", {id}); }

// Oldest period first, with the id settling the order within a month.
std::vector<Avskrivning> EiendelDb::avskrivninger(std::int64_t eiendelId) {
    return fraRader<Avskrivning>(db_.hent(
        "SELECT * FROM avskrivning WHERE eiendel_id = $1 ORDER BY periode_aar, periode_maaned, id", {eiendelId}));
}

// Only the presence of a row matters, so a constant is selected and its value is never read.
bool EiendelDb::harAvskrivning(std::int64_t eiendelId, std::int64_t aar, std::int64_t maaned) {
    return db_
        .hentEn(
            "SELECT 1 AS finnes FROM avskrivning WHERE eiendel_id = $1 AND periode_aar = $2 AND periode_maaned = $3",
            {eiendelId, aar, maaned})
        .has_value();
}

// The period is checked before the insert; a row without a voucher is stored with null as its
// bilag_id.
std::int64_t EiendelDb::opprettAvskrivning(const Avskrivning& a) {
    sjekkPeriode(a.periodeAar, a.periodeMaaned, 0);
    return db_
        .kjor(
            "INSERT INTO avskrivning (eiendel_id, periode_aar, periode_maaned, beloep, bilag_id, opprettet) "
            "VALUES ($1, $2, $3, $4, $5, $6)",
            {a.eiendelId, a.periodeAar, a.periodeMaaned, desimalVerdi(a.beloep), db::valgfri(a.bilagId),
             klokke_.naaIso()})
        .lastInsertId;
}

}  // namespace brakvo::data
