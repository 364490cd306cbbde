#include "domain/periodisk/PeriodiseringBokforing.h"

#include "data/KontoDb.h"
#include "data/PeriodiseringDb.h"
#include "db/Db.h"
#include "domain/bilag/BilagBygger.h"
#include "domain/periodisk/Periodiseringer.h"
#include "grunn/Tekstformat.h"
#include "regler/Periodisering.h"

namespace brakvo::periodisk {

namespace {
// The month's place in the plan, or none when the plan does not cover it. Counted, not listed,
// so a stored plan of absurd length costs nothing.
std::optional<int> maanedIPlan(const data::Periodisering& p, int aar, int maaned) {
    const grunn::Dato start = grunn::Dato::fraTekst(p.startDato);
    const std::int64_t indeks = (std::int64_t{aar} * 12 + maaned) - (std::int64_t{start.aar} * 12 + start.maaned);
    if (indeks < 0 || indeks >= maanederSomTall(p)) return std::nullopt;
    return static_cast<int>(indeks);
}
}  // namespace

Bokforingskjoring PeriodiseringBokforing::bokforPeriodisering(int aar, int maaned) {
    sjekkMaaned(aar, maaned);
    const std::string periode = periodeNavn(aar, maaned);
    Bokforingskjoring kjoring;
    data::PeriodiseringDb planer(db_, klokke_);
    data::KontoDb kontoer(db_);

    for (const data::Periodisering& p : planer.aktive()) {
        try {
            // Phase 1 — the month's amount; a plan that does not cover it is passed over.
            std::optional<int> indeks;
            try {
                indeks = maanedIPlan(p, aar, maaned);
            } catch (const grunn::UgyldigDato& e) {
                kjoring.feil.push_back(p.navn + ": " + e.what());
                continue;
            }
            if (!indeks) continue;
            const regler::Periodiseringsgrunnlag grunnlag{p.totalBeloep, maanederSomTall(p), p.startDato};
            const grunn::Desimal beloep = regler::periodiseringForMaaned(grunnlag, *indeks);
            if (!beloep.erPositiv()) continue;

            // Phase 2 — inside the write: the month may have been posted since the list was read.
            db::Transaksjon tx(db_);
            if (planer.harPostering(p.id, aar, maaned)) continue;
            const auto kostnad = kontoer.finn(p.kontoKostnad);
            const auto forskudd = kontoer.finn(p.kontoForskudd);
            if (!kostnad || !forskudd) {
                kjoring.feil.push_back(manglerKontoer(p.navn, p.kontoKostnad, p.kontoForskudd));
                continue;
            }

            // Phase 3 — the voucher on the month's last day and the row that marks the month done.
            bilag::BilagBygger bilag(grunn::Dato{aar, maaned, grunn::Dato::dagerIMaaned(aar, maaned)},
                                     "Periodisering " + p.navn + " (" + periode + ")");
            bilag.debet(kostnad->id, beloep, p.navn).kredit(forskudd->id, beloep, "Periodisering " + p.navn);
            const data::OpprettetBilag postert = bilag.poster(db_, klokke_);
            data::PeriodiseringPostering rad;
            rad.periodiseringId = p.id;
            rad.periodeAar = aar;
            rad.periodeMaaned = maaned;
            rad.beloep = beloep;
            rad.bilagId = postert.id;
            planer.opprettPostering(rad);
            tx.commit();
            ++kjoring.antall;
            kjoring.sum += beloep;
        } catch (const std::exception& e) {
            kjoring.feil.emplace_back(e.what());
            kjoring.stoppet = true;
            break;
        }
    }
    kjoring.melding = "✓ Bokført " + std::to_string(kjoring.antall) + " periodiseringer for " + periode + ", totalt " +
                      grunn::kroner(kjoring.sum);
    return kjoring;
}

}  // namespace brakvo::periodisk
