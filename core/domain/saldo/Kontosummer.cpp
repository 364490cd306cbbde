#include "domain/saldo/Kontosummer.h"

#include <string>

#include "db/Tilstandsbuffer.h"
#include "domain/saldo/Bevegelser.h"
#include "domain/saldo/Tekstsum.h"
#include "domain/saldo/TelteBilag.h"

namespace brakvo::saldo {

namespace {
constexpr std::int64_t kBrokPerKrone = 10'000'000'000;  // the fraction's scale, as Tekstsum's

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
