#include "db/Leseindekser.h"

#include "db/Db.h"

namespace brakvo::db {

void opprettLeseindekser(Tilkobling& db) {
    db.kjorSkript(
        "CREATE INDEX IF NOT EXISTS idx_bilag_telte ON bilag(regnskapsaar, dato, sekvensnummer)"
        " WHERE postert = 1 AND slettet_tidspunkt IS NULL;"
        // A year's vouchers in voucher order without a sort of all their lines (the SAF-T export).
        "CREATE INDEX IF NOT EXISTS idx_bilag_aar_sekvens ON bilag(regnskapsaar, sekvensnummer)"
        " WHERE slettet_tidspunkt IS NULL;"
        "CREATE INDEX IF NOT EXISTS idx_bilagslinje_konto_beloep ON bilagslinje(konto_id, bilag_id, debet, kredit);"
        "CREATE INDEX IF NOT EXISTS idx_ai_aktivitet_opprettet ON ai_aktivitet(opprettet, id);");
}

}  // namespace brakvo::db
