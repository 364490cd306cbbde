#include "domain/saldo/Hovedbokplass.h"

#include "domain/saldo/TelteBilag.h"

namespace brakvo::saldo {

std::int64_t hovedbokPlassForDato(db::Tilkobling& db, std::int64_t aar, std::int64_t kontoId, const std::string& dato) {
    // Ledger order goes by date first, so the lines before the date are the ones dated before it:
    // the year's vouchers up to it through their index, beside each its lines of the account.
    static const std::string sql = std::string(
                                       "SELECT count(*) AS antall FROM bilag b INDEXED BY idx_bilag_telte"
                                       " CROSS JOIN bilagslinje bl INDEXED BY idx_bilagslinje_konto_beloep"
                                       " ON bl.konto_id = $2 AND bl.bilag_id = b.id WHERE ") +
                                   kTelteBilagVilkaar + " AND b.dato < $3";
    return db.hentEn(sql, {aar, kontoId, dato})->heltall("antall");
}

}  // namespace brakvo::saldo
