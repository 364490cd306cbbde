/*
 * Computes the tax on one income from one year's parameter set. beregnSkatt adds three independent
 * parts: a flat rate on income less the allowance, and two helpers that work on the whole income.
 * ekstrapolerAarsinntekt stands apart and can supply a full-year income beforehand.
 */
#include "regler/skatt/Skatteberegning.h"

#include <algorithm>

namespace brakvo::skatt {

using grunn::Desimal;

namespace {
Desimal trygdeavgift(const Desimal& inntekt, const Skattesatser& s) {
    if (inntekt <= s.trygdeavgiftNedreGrense) return 0;
    // The phase-in applies while it is the cheaper one. With the 2026 set, 100000 gives min(10800,
    // 350 × 0.25) = 87.5.
    return std::min(inntekt * s.trygdeavgiftSats,
                    (inntekt - s.trygdeavgiftNedreGrense) * s.trygdeavgiftOpptrappingSats);
}

std::vector<TrinnskattLinje> trinnskattLinjer(const Desimal& inntekt, const Skattesatser& s) {
    std::vector<TrinnskattLinje> linjer;
    if (!inntekt.erPositiv()) return linjer;
    for (std::size_t i = 0; i < s.trinnskatt.size(); ++i) {
        const Trinn& t = s.trinnskatt[i];
        // The brackets ascend, so no later one can apply either.
        if (inntekt <= t.fra) break;
        const bool harNeste = i + 1 < s.trinnskatt.size();
        // The bracket ends at the next limit or at the income. In 2026, 400000 gives 92200 × 0.017
        // = 1567.4, then 81700 × 0.04 = 3268.
        const Desimal til = harNeste && inntekt > s.trinnskatt[i + 1].fra ? s.trinnskatt[i + 1].fra : inntekt;
        const Desimal del = til - t.fra;
        if (del.erPositiv()) linjer.push_back({static_cast<int>(i) + 1, t.fra, til, t.sats, del * t.sats});
    }
    return linjer;
}
}  // namespace

Skatteresultat beregnSkatt(const Desimal& inntekt, const Skattesatser& satser) {
    Skatteresultat r;
    r.naeringsinntekt = inntekt;
    r.satser = satser;
    r.personfradragBrukt = satser.personfradrag;
    r.inntektEtterPersonfradrag = std::max(Desimal(0), inntekt - satser.personfradrag);
    r.alminneligSkatt = r.inntektEtterPersonfradrag * satser.alminneligSats;
    r.trygdeavgift = trygdeavgift(inntekt, satser);
    r.trinnskattLinjer = trinnskattLinjer(inntekt, satser);
    for (const TrinnskattLinje& l : r.trinnskattLinjer) r.trinnskatt += l.beloep;
    r.totalSkatt = r.alminneligSkatt + r.trygdeavgift + r.trinnskatt;
    // Guards the division against a zero income.
    r.effektivSatsProsent = inntekt.erPositiv() ? r.totalSkatt / inntekt * 100 : Desimal(0);
    r.nettoEtterSkatt = inntekt - r.totalSkatt;
    return r;
}

Desimal ekstrapolerAarsinntekt(const Desimal& inntektHittil, const grunn::Dato& dato) {
    if (!inntektHittil.erPositiv()) return 0;
    const int dagerIAaret = grunn::Dato::erSkuddaar(dato.aar) ? 366 : 365;
    // 73000 earned by 14 March 2025, day 73, becomes 365000.
    return inntektHittil * dagerIAaret / dato.dagIAaret();
}

}  // namespace brakvo::skatt
