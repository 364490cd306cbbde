/*
 * Splits a total into instalments rounded to øre. avdragNr works out each instalment from its
 * index alone, and avdragEtterPostering uses it twice: for the original plan, and for spreading
 * what is left once postings differ from that plan.
 */
#include "regler/Avdrag.h"

#include <algorithm>

namespace brakvo::regler {

using grunn::Desimal;

Desimal likeAvdrag(const Desimal& total, int antall) {
    if (antall <= 0) return 0;
    return (total / antall).avrund(2);
}

Desimal avdragNr(const Desimal& total, int antall, int indeks) {
    if (antall <= 0 || indeks < 0 || indeks >= antall || !total.erPositiv()) return 0;
    const Desimal lik = likeAvdrag(total, antall);
    // Capping what came before at the total keeps the rest from going negative: 0.07 over 10 gives
    // seven shares of 0.01, then zeros. With 100 over 3, the last share is 100 - 66.66 = 33.34.
    const Desimal foer = std::min(lik * indeks, total);
    Desimal rest = total - foer;
    if (indeks == antall - 1) return rest;
    return std::min(lik, rest);
}

std::vector<Desimal> avdragEtterPostering(const Desimal& total, int antall, const std::map<int, Desimal>& bokfort) {
    std::vector<Desimal> plan;
    plan.reserve(static_cast<std::size_t>(std::max(antall, 0)));
    for (int i = 0; i < antall; ++i) plan.push_back(avdragNr(total, antall, i));
    // With nothing posted this is true and the plan stands. The index is checked before it is used
    // to look into the plan.
    const bool staar = std::all_of(bokfort.begin(), bokfort.end(), [&](const auto& b) {
        return b.first >= 0 && b.first < antall && plan[static_cast<std::size_t>(b.first)] == b.second;
    });
    if (staar) return plan;

    Desimal postert;
    for (const auto& [indeks, beloep] : bokfort) postert += beloep;
    std::vector<int> aapne;
    for (int i = 0; i < antall; ++i) {
        const auto b = bokfort.find(i);
        plan[static_cast<std::size_t>(i)] = b == bokfort.end() ? Desimal() : b->second;
        if (b == bokfort.end()) aapne.push_back(i);
    }
    // With 1500 over 12 and two periods posted at 100, 1300 is left and the ten open ones get 130
    // each. If more than the total is posted, the open ones get 0.
    const Desimal rest = total - postert;
    const int n = static_cast<int>(aapne.size());
    for (int k = 0; k < n; ++k)
        plan[static_cast<std::size_t>(aapne[static_cast<std::size_t>(k)])] = avdragNr(rest, n, k);
    return plan;
}

Avskrivningsberegning beregnAvskrivning(const Desimal& kjopBeloep, std::int64_t levetidAar) {
    const Desimal aarlig =
        likeAvdrag(kjopBeloep, levetidAar > 0 && levetidAar <= 1000 ? static_cast<int>(levetidAar) : 0);
    return {aarlig, (aarlig / 12).avrund(2)};
}

Periodiseringsberegning beregnPeriodisering(const Desimal& totalBeloep, std::int64_t antallMaaneder) {
    const int antall = antallMaaneder > 0 && antallMaaneder <= 100000 ? static_cast<int>(antallMaaneder) : 0;
    const Desimal perMaaned = likeAvdrag(totalBeloep, antall);
    // The rounded share times the count, so it may miss the total: 1000 over 3 gives 999.99.
    return {perMaaned, perMaaned * antall};
}

}  // namespace brakvo::regler
