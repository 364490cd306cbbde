/*
 * Keeps opening balances keyed by account and year, each marked with who wrote it. sett overwrites
 * both amount and mark, and the queries below use the mark to tell year-end copies from figures
 * entered otherwise.
 */
#include "data/IbPerAarDb.h"

#include "data/Henvisning.h"
#include "data/poster/Radverdier.h"
#include "regler/Kontonumre.h"

namespace brakvo::data {

// A stored zero is returned as zero, distinct from no row.
std::optional<grunn::Desimal> IbPerAarDb::hent(std::int64_t kontoId, std::int64_t aar) {
    auto r = db_.hentEn("SELECT beloep FROM inngaaende_saldo_per_aar WHERE konto_id = $1 AND aar = $2", {kontoId, aar});
    if (!r) return std::nullopt;
    return lesDesimal(*r, "beloep");
}

std::map<std::int64_t, grunn::Desimal> IbPerAarDb::alleForAar(std::int64_t aar) {
    std::map<std::int64_t, grunn::Desimal> ut;
    for (const auto& r : db_.hent("SELECT konto_id, beloep FROM inngaaende_saldo_per_aar WHERE aar = $1", {aar}))
        ut[r.heltall("konto_id")] = lesDesimal(r, "beloep");
    return ut;
}

namespace {
const char* kildeTekst(IbPerAarDb::Kilde kilde) {
    return kilde == IbPerAarDb::Kilde::Aarsskifte ? "aarsskifte" : "lagt_inn";
}
}  // namespace

// A second write for the same pair replaces the first. Entering a figure over a year-end row
// therefore turns it into lagt_inn, and lagtInnForAar then includes it.
void IbPerAarDb::sett(std::int64_t kontoId, std::int64_t aar, const grunn::Desimal& beloep, Kilde kilde) {
    kontrollerHenvisning(db_, henvisning::kKonto, kontoId, "kontoId");
    db_.kjor(
        "INSERT INTO inngaaende_saldo_per_aar (konto_id, aar, beloep, kilde) VALUES ($1, $2, $3, $4)"
        " ON CONFLICT(konto_id, aar) DO UPDATE SET beloep = excluded.beloep, kilde = excluded.kilde",
        {kontoId, aar, desimalVerdi(beloep), std::string(kildeTekst(kilde))});
}

// IS NOT also keeps rows whose kilde is null; with <> they would drop out.
std::map<std::int64_t, grunn::Desimal> IbPerAarDb::lagtInnForAar(std::int64_t aar) {
    std::map<std::int64_t, grunn::Desimal> ut;
    for (const auto& r :
         db_.hent("SELECT konto_id, beloep FROM inngaaende_saldo_per_aar WHERE aar = $1 AND kilde IS NOT 'aarsskifte'",
                  {aar}))
        ut[r.heltall("konto_id")] = lesDesimal(r, "beloep");
    return ut;
}

// One remaining year-end row is enough.
bool IbPerAarDb::harAarsskifte(std::int64_t aar) {
    return db_.hentEn("SELECT 1 FROM inngaaende_saldo_per_aar WHERE aar = $1 AND kilde = 'aarsskifte' LIMIT 1", {aar})
        .has_value();
}

// Rows count whatever their kilde; the join is needed because the balance row holds only the
// account's id, not its number.
bool IbPerAarDb::harForAar(std::int64_t aar) {
    return db_
        .hentEn(
            "SELECT 1 FROM inngaaende_saldo_per_aar i JOIN konto k ON k.id = i.konto_id"
            " WHERE i.aar = $1 AND hovedkonto(k.nummer) < $2 LIMIT 1",
            {aar, std::int64_t{regler::FORSTE_RESULTATKONTO}})
        .has_value();
}

}  // namespace brakvo::data
