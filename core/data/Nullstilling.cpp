/*
 * Carries out the bulk resets by counting and deleting or updating whole tables. Every action
 * opens its own transaction and commits as its last database step, so an exception on the way
 * leaves without a commit. nullstillAlt strings four of the actions together inside an outer
 * transaction and collects their counts for the caller.
 */
#include "data/Nullstilling.h"

#include <set>

#include "data/Kontoplan.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::data {

namespace {
// The query must name its count column antall, as that is the name read here.
std::int64_t antall(db::Tilkobling& db, const char* sql) {
    auto rad = db.hentEn(sql);
    return rad ? rad->heltall("antall") : 0;
}
}  // namespace

std::int64_t Nullstilling::nullstillIngåendeSaldoer() {
    db::Transaksjon tx(db_);
    // The message names accounts: each account counts once, whether its balance was kept in the
    // legacy column, for one year or for several.
    const std::int64_t kontoer = antall(db_,
                                        "SELECT COUNT(*) AS antall FROM konto WHERE inngaaende_saldo != '0' "
                                        "OR id IN (SELECT konto_id FROM inngaaende_saldo_per_aar)");
    db_.kjor("UPDATE konto SET inngaaende_saldo = '0' WHERE inngaaende_saldo != '0'");
    db_.kjor("DELETE FROM inngaaende_saldo_per_aar");
    tx.commit();
    return kontoer;
}

BilagSlettet Nullstilling::slettAlleBilag() {
    db::Transaksjon tx(db_);
    // Both counts are read before the delete, since afterwards the vouchers can no longer be
    // counted. The braces evaluate them from left to right.
    BilagSlettet ut{antall(db_, "SELECT COUNT(*) AS antall FROM bilag"),
                    antall(db_, "SELECT COUNT(*) AS antall FROM vedlegg")};
    db_.kjor("DELETE FROM bilag");
    tx.commit();
    return ut;
}

std::int64_t Nullstilling::slettAlleFakturaer() {
    db::Transaksjon tx(db_);
    auto res = db_.kjor("DELETE FROM faktura");
    tx.commit();
    return res.rowsAffected;
}

std::int64_t Nullstilling::slettAlleKunder() {
    db::Transaksjon tx(db_);
    // Any quote at all stops the deletion, because every customer is to go.
    if (antall(db_, "SELECT COUNT(*) AS antall FROM tilbud") > 0)
        throw grunn::BrakvoFeil("Kunder med tilbud kan ikke slettes. Slett tilbudene først.", "har_tilbud");
    auto res = db_.kjor("DELETE FROM kunde");
    tx.commit();
    return res.rowsAffected;
}

void Nullstilling::nullstillKontoaktivering() {
    // Built from the standard chart alone, so a stored account with a number outside it, such as
    // 4000 from BRANSJEKONTOER, is set inactive.
    std::set<std::int64_t> standardAktive;
    for (const auto& k : NORSK_STANDARD_KONTOPLAN())
        if (k.standardAktiv) standardAktive.insert(k.nummer);
    db::Transaksjon tx(db_);
    for (const auto& konto : db_.hent("SELECT id, nummer FROM konto"))
        db_.kjor("UPDATE konto SET aktiv = $1 WHERE id = $2",
                 {db::flagg(standardAktive.contains(konto.heltall("nummer"))), konto.heltall("id")});
    tx.commit();
}

// The actions' own transactions run inside this one. If quotes exist, slettAlleKunder throws as
// the last step, the outer commit is not reached, and the balances, vouchers and invoices already
// cleared are kept after all.
AltNullstilt Nullstilling::nullstillAlt() {
    db::Transaksjon tx(db_);
    AltNullstilt ut;
    ut.ib = nullstillIngåendeSaldoer();
    ut.bilag = slettAlleBilag();
    ut.fakturaer = slettAlleFakturaer();
    ut.kunder = slettAlleKunder();
    tx.commit();
    return ut;
}

}  // namespace brakvo::data
