/*
 * Lays a cost out over consecutive calendar months. The amounts come from the instalment functions
 * of Avdrag, which know months only as indexes from 0; the code here builds the calendar months
 * and translates between the two. planleggPeriodisering pairs each month with its first amount,
 * while periodiseringsplan also passes on what is already posted.
 */
#include "regler/Periodisering.h"

#include "grunn/Dato.h"
#include "regler/Avdrag.h"

namespace brakvo::regler {

namespace {
// "YYYY-MM…": the day is ignored, so only the year and month must be well formed.
grunn::Dato startmaaned(std::string_view startDato) {
    // "2025-03-17" is cut to "2025-03" and read as 2025-03-01; starting on day 1 means that adding
    // months never meets a day the target month lacks.
    const auto d = grunn::Dato::prov(std::string(startDato.substr(0, 7)) + "-01");
    if (!d) throw grunn::UgyldigDato(startDato);
    return *d;
}
}  // namespace

grunn::Desimal maanedligPeriodisering(const Periodiseringsgrunnlag& p) {
    return likeAvdrag(p.totalBeloep, p.antallMaaneder);
}

grunn::Desimal periodiseringForMaaned(const Periodiseringsgrunnlag& p, int maanedIndeks) {
    return avdragNr(p.totalBeloep, p.antallMaaneder, maanedIndeks);
}

std::vector<Periode> periodisering_perioder(const Periodiseringsgrunnlag& p) {
    std::vector<Periode> perioder;
    // Returns before the date is read, so a plan without months does not throw for a bad
    // startDato.
    if (p.antallMaaneder <= 0) return perioder;
    const grunn::Dato start = startmaaned(p.startDato);
    perioder.reserve(static_cast<std::size_t>(p.antallMaaneder));
    for (int i = 0; i < p.antallMaaneder; ++i) {
        const grunn::Dato d = start.leggTilMaaneder(i);
        perioder.push_back({d.aar, d.maaned});
    }
    return perioder;
}

std::vector<Maanedsbeloep> periodiseringsplan(const Periodiseringsgrunnlag& p,
                                              const std::map<std::pair<int, int>, grunn::Desimal>& bokfort) {
    const auto perioder = periodisering_perioder(p);
    std::vector<Maanedsbeloep> plan;
    if (perioder.empty()) return plan;
    // Months are numbered as year × 12 + month − 1, so that a difference counts months across a
    // new year. From November 2025 (24310), a posting in February 2026 (24313) gets index 3.
    const int start = perioder.front().aar * 12 + perioder.front().maaned - 1;
    std::map<int, grunn::Desimal> perIndeks;
    for (const auto& [periode, beloep] : bokfort)
        perIndeks.emplace(periode.first * 12 + periode.second - 1 - start, beloep);
    const auto beloep = avdragEtterPostering(p.totalBeloep, p.antallMaaneder, perIndeks);
    // Amounts are matched to months by position, index 0 being the start month.
    for (std::size_t i = 0; i < perioder.size(); ++i) plan.push_back({perioder[i], beloep[i]});
    return plan;
}

Periodiseringsplan planleggPeriodisering(const Periodiseringsgrunnlag& p) {
    Periodiseringsplan plan{maanedligPeriodisering(p), {}};
    int i = 0;
    for (const Periode& m : periodisering_perioder(p)) plan.perioder.push_back({m, periodiseringForMaaned(p, i++)});
    return plan;
}

}  // namespace brakvo::regler
