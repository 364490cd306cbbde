/*
 * Reads the kept sums per account and year into nested maps, and keeps the table right around
 * writes that go past its insert trigger. Readers go through the state buffer, and an account with
 * unreadable amounts is summed from its lines on the way. A bulk write sets the trigger aside,
 * writes its lines and adds them in one grouped statement; a rebuild empties the table and fills
 * it from the same view.
 */
#include "domain/saldo/Kontosummer.h"

#include <stdexcept>
#include <string>

#include "db/Tilstandsbuffer.h"
#include "domain/saldo/Bevegelser.h"
#include "domain/saldo/Tekstsum.h"
#include "domain/saldo/TelteBilag.h"

namespace brakvo::saldo {

namespace {
constexpr std::int64_t kBrokPerKrone = 10'000'000'000;     // the fraction's scale, as Tekstsum's
constexpr const char* kInnTrigger = "kontosum_linje_inn";  // adds each new line

// The fraction column is a plain sum and may pass one krone: two lines of 0.75 give 0 kroner and
// 15,000,000,000, which join to 1.5. The cast comes before the multiplication because the product
// would overflow 64 bits from about 922 million kroner.
grunn::Desimal sumAv(const db::Rad& rad, const char* kroner, const char* brok) {
    return desimalAv(static_cast<Skalert>(rad.heltall(kroner)) * kBrokPerKrone + rad.heltall(brok));
}

Summer les(db::Tilkobling& db, std::int64_t fra, std::int64_t til) {
    Summer ut;
    for (const auto& rad :
         db.hent("SELECT konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, uleste FROM kontosum_per_aar"
                 " WHERE aar BETWEEN $1 AND $2 AND antall <> 0",
                 {fra, til})) {
        const std::int64_t aar = rad.heltall("aar");
        const std::int64_t kontoId = rad.heltall("konto_id");
        if (rad.heltall("uleste") != 0) {
            const KontoBevegelse b = summerKonto(db, *TelteBilag::forAar(db, aar), kontoId);
            ut[aar][kontoId] = {b.debet.sum(), b.kredit.sum()};
        } else {
            ut[aar][kontoId] = {sumAv(rad, "debet_kr", "debet_brok"), sumAv(rad, "kredit_kr", "kredit_brok")};
        }
    }
    return ut;
}
}  // namespace

UtsatteKontosummer::UtsatteKontosummer(db::Tilkobling& db)
    : db_(db), etterLinje_(db.hentEn("SELECT coalesce(max(id), 0) AS id FROM bilagslinje")->heltall("id")) {
    // Committed without it, every later writer's lines would be left out of the sums.
    if (!db.iTransaksjon()) throw std::logic_error("Utsatte kontosummer krever en åpen skrivetransaksjon.");
    // Fetched before the drop, which removes the text from sqlite_master. A second object made
    // before `fullfor` finds no trigger, and value() throws.
    trigger_ = db.hentEn("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = $1", {kInnTrigger})
                   .value()
                   .tekst("sql");
    db.kjorSkript(std::string("DROP TRIGGER ") + kInnTrigger);
}

// Putting the trigger back first counts nothing twice: it fires on new lines, and the statement
// below writes only sums. An account with 100 kroner kept and 40 in new lines ends at 140.
void UtsatteKontosummer::fullfor() {
    db_.kjorSkript(trigger_);
    // The view says which lines count and how an amount splits into kroner and fraction, as the
    // trigger does; the lines are read first (from the highest id before), whatever statistics the
    // books have.
    db_.kjor(
        "INSERT INTO kontosum_per_aar (konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste)"
        " SELECT t.konto_id, t.aar, sum(t.dkr), sum(t.dbrok), sum(t.kkr), sum(t.kbrok), count(*), sum(t.ulest)"
        " FROM bilagslinje bl CROSS JOIN telt_linje t ON t.id = bl.id WHERE bl.id > $1 GROUP BY t.konto_id, t.aar"
        " ON CONFLICT (konto_id, aar) DO UPDATE SET"
        " debet_kr = debet_kr + excluded.debet_kr, debet_brok = debet_brok + excluded.debet_brok,"
        " kredit_kr = kredit_kr + excluded.kredit_kr, kredit_brok = kredit_brok + excluded.kredit_brok,"
        " antall = antall + excluded.antall, uleste = uleste + excluded.uleste",
        {etterLinje_});
}

std::shared_ptr<const Summer> kontosummer(db::Tilkobling& db, std::int64_t fra, std::int64_t til) {
    // The range is part of the key, so 2020 to 2022 and 2022 alone are kept as separate results.
    return db::Tilstandsbuffer::av(db).hent<Summer>("kontosummer:" + std::to_string(fra) + ":" + std::to_string(til),
                                                    [&] { return les(db, fra, til); });
}

void byggKontosummerPaaNytt(db::Tilkobling& db) {
    db::Transaksjon tx(db);
    // Emptied and refilled in one transaction, so no other connection reads an empty table.
    db.kjor("DELETE FROM kontosum_per_aar");
    db.kjor(
        "INSERT INTO kontosum_per_aar (konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste)"
        " SELECT konto_id, aar, sum(dkr), sum(dbrok), sum(kkr), sum(kbrok), count(*), sum(ulest)"
        " FROM telt_linje GROUP BY konto_id, aar");
    tx.commit();
}

}  // namespace brakvo::saldo
