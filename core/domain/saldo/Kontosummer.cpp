#include "domain/saldo/Kontosummer.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "db/Tilstandsbuffer.h"
#include "domain/saldo/Bevegelser.h"
#include "domain/saldo/Tekstsum.h"
#include "domain/saldo/TelteBilag.h"

namespace brakvo::saldo {

namespace {
constexpr std::int64_t kBrokPerKrone = 10'000'000'000;     // the fraction's scale, as Tekstsum's
constexpr const char* kInnTrigger = "kontosum_linje_inn";  // adds each new line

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
// One account's year in the table's own columns.
struct Tabellsum {
    std::int64_t debetKr = 0, debetBrok = 0, kreditKr = 0, kreditBrok = 0, antall = 0, uleste = 0;
};

// A stored amount added as telt_linje splits it: whole kroner and the fraction in 10^-10, each with
// the amount's sign. The columns' text affinity stores every number as text; one that is no plain
// decimal (or a blob) adds nothing: false.
bool leggTil(const db::Radvisning::Verdi& verdi, std::int64_t& kr, std::int64_t& brok) {
    const auto* tekst = std::get_if<std::string_view>(&verdi);
    const auto skalert = tekst ? skalertAv(*tekst) : std::nullopt;
    if (!skalert) return false;
    kr += static_cast<std::int64_t>(*skalert / kBrokPerKrone);
    brok += static_cast<std::int64_t>(*skalert % kBrokPerKrone);
    return true;
}
}  // namespace

UtsatteKontosummer::UtsatteKontosummer(db::Tilkobling& db)
    : db_(db), etterLinje_(db.hentEn("SELECT coalesce(max(id), 0) AS id FROM bilagslinje")->heltall("id")) {
    // Committed without it, every later writer's lines would be left out of the sums.
    if (!db.iTransaksjon()) throw std::logic_error("Utsatte kontosummer krever en åpen skrivetransaksjon.");
    trigger_ = db.hentEn("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = $1", {kInnTrigger})
                   .value()
                   .tekst("sql");
    db.kjorSkript(std::string("DROP TRIGGER ") + kInnTrigger);
}

void UtsatteKontosummer::fullfor() {
    db_.kjorSkript(trigger_);
    // The view says which lines count; the lines are read first (from the highest id before),
    // whatever statistics the books have, and only the view's columns that need no reading of the
    // amounts are asked for.
    std::map<std::pair<std::int64_t, std::int64_t>, Tabellsum> summer;
    db_.forHverRad(
        "SELECT t.konto_id, t.aar, bl.debet, bl.kredit FROM bilagslinje bl CROSS JOIN telt_linje t ON t.id = bl.id"
        " WHERE bl.id > $1",
        {etterLinje_}, [&](const db::Radvisning& r) {
            Tabellsum& s = summer[{r.heltall(0), r.heltall(1)}];
            const bool debet = leggTil(r.verdi(2), s.debetKr, s.debetBrok);
            const bool kredit = leggTil(r.verdi(3), s.kreditKr, s.kreditBrok);
            s.uleste += debet && kredit ? 0 : 1;
            ++s.antall;
        });
    for (const auto& [noekkel, s] : summer)
        db_.kjor(
            "INSERT INTO kontosum_per_aar (konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste)"
            " VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (konto_id, aar) DO UPDATE SET"
            " debet_kr = debet_kr + excluded.debet_kr, debet_brok = debet_brok + excluded.debet_brok,"
            " kredit_kr = kredit_kr + excluded.kredit_kr, kredit_brok = kredit_brok + excluded.kredit_brok,"
            " antall = antall + excluded.antall, uleste = uleste + excluded.uleste",
            {noekkel.first, noekkel.second, s.debetKr, s.debetBrok, s.kreditKr, s.kreditBrok, s.antall, s.uleste});
}

std::shared_ptr<const Summer> kontosummer(db::Tilkobling& db, std::int64_t fra, std::int64_t til) {
    return db::Tilstandsbuffer::av(db).hent<Summer>("kontosummer:" + std::to_string(fra) + ":" + std::to_string(til),
                                                    [&] { return les(db, fra, til); });
}

void byggKontosummerPaaNytt(db::Tilkobling& db) {
    db::Transaksjon tx(db);
    db.kjor("DELETE FROM kontosum_per_aar");
    db.kjor(
        "INSERT INTO kontosum_per_aar (konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste)"
        " SELECT konto_id, aar, sum(dkr), sum(dbrok), sum(kkr), sum(kbrok), count(*), sum(ulest)"
        " FROM telt_linje GROUP BY konto_id, aar");
    tx.commit();
}

}  // namespace brakvo::saldo
