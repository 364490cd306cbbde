/*
 * Stores accruals and the postings made from them, turning rows into records and back. Both writes
 * of an accrual pass through kontroller first, so a refused plan never reaches the SQL; a posting
 * has its period checked instead. Amounts are bound through desimalVerdi, and an absent voucher
 * link goes through db::valgfri. The creation stamp comes from the injected clock and is left
 * alone by later updates.
 */
#include "data/PeriodiseringDb.h"

#include "data/Henvisning.h"
#include "data/Periode.h"
#include "db/Db.h"
#include "grunn/Beloepsgrense.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"

namespace brakvo::data {

void PeriodiseringDb::kontroller(const Periodisering& p) {
    // Called only for its refusal of a bad date; the parsed value is dropped and the text is
    // stored as given.
    grunn::Dato::fraTekst(p.startDato);
    grunn::kontrollerBeloep(p.totalBeloep, "Totalbeløp");
    // The amount is split over the months; a count of months must be a whole number from 1.
    if (p.antallMaaneder < 1)
        throw grunn::BrakvoFeil("Antall måneder må være et helt tall (minst 1).", "ugyldig_antall_maaneder");
}

// The id settles ties, so accruals with the same start date keep a fixed order, the higher id
// first.
std::vector<Periodisering> PeriodiseringDb::alle() {
    return fraRader<Periodisering>(db_.hent("SELECT * FROM periodisering ORDER BY start_dato DESC, id DESC"));
}

std::vector<Periodisering> PeriodiseringDb::aktive() {
    return fraRader<Periodisering>(db_.hent("SELECT * FROM periodisering WHERE aktiv = 1 ORDER BY navn, id"));
}

std::int64_t PeriodiseringDb::opprett(const Periodisering& p) {
    kontroller(p);
    // The voucher link is checked here and not in oppdater, since an update leaves that column as
    // it is.
    kontrollerHenvisning(db_, henvisning::kBilag, p.bilagIdOpprinnelig, "bilagIdOpprinnelig");
    return db_
        .kjor(
            "INSERT INTO periodisering (navn, total_beloep, konto_kostnad, konto_forskudd, start_dato, "
            "antall_maaneder, bilag_id_opprinnelig, aktiv, notater, opprettet) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
            {p.navn, desimalVerdi(p.totalBeloep), p.kontoKostnad, p.kontoForskudd, p.startDato, p.antallMaaneder,
             db::valgfri(p.bilagIdOpprinnelig), db::flagg(p.aktiv), p.notater, klokke_.naaIso()})
        .lastInsertId;
}

void PeriodiseringDb::oppdater(const Periodisering& p) {
    kontroller(p);
    db_.kjor(
        "UPDATE periodisering SET navn = $1, total_beloep = $2, konto_kostnad = $3, konto_forskudd = $4, "
        "start_dato = $5, antall_maaneder = $6, aktiv = $7, notater = $8 WHERE id = $9",
        {p.navn, desimalVerdi(p.totalBeloep), p.kontoKostnad, p.kontoForskudd, p.startDato, p.antallMaaneder,
         db::flagg(p.aktiv), p.notater, p.id});
}

void PeriodiseringDb::slett(std::int64_t id) { db_.kjor("DELETE FROM periodisering WHERE id = $1", {id}); }

std::vector<PeriodiseringPostering> PeriodiseringDb::posteringer(std::int64_t periodiseringId) {
    return fraRader<PeriodiseringPostering>(
        db_.hent("SELECT * FROM periodisering_postering WHERE periodisering_id = $1 "
                 "ORDER BY periode_aar, periode_maaned, id",
                 {periodiseringId}));
}

// Lets a caller learn whether a month is already posted before it calls opprettPostering. Only the
// row's existence matters, so a constant is selected.
bool PeriodiseringDb::harPostering(std::int64_t periodiseringId, std::int64_t aar, std::int64_t maaned) {
    return db_
        .hentEn(
            "SELECT 1 AS finnes FROM periodisering_postering WHERE periodisering_id = $1 AND periode_aar = $2 "
            "AND periode_maaned = $3",
            {periodiseringId, aar, maaned})
        .has_value();
}

std::int64_t PeriodiseringDb::opprettPostering(const PeriodiseringPostering& p) {
    // The lower bound 1 refuses month 0, which sjekkPeriode would let through for a yearly
    // posting.
    sjekkPeriode(p.periodeAar, p.periodeMaaned, 1);
    return db_
        .kjor(
            "INSERT INTO periodisering_postering (periodisering_id, periode_aar, periode_maaned, beloep, bilag_id, "
            "opprettet) VALUES ($1, $2, $3, $4, $5, $6)",
            {p.periodiseringId, p.periodeAar, p.periodeMaaned, desimalVerdi(p.beloep), db::valgfri(p.bilagId),
             klokke_.naaIso()})
        .lastInsertId;
}

}  // namespace brakvo::data
