/*
 * Turns instalments into depreciation years by counting from the purchase year: index 0 is that
 * year itself. planleggAvskrivninger stops at a given year and ignores postings, while
 * avskrivningsplan covers the whole life and takes them into account. Both give an empty plan when
 * the purchase year cannot be read.
 */
#include "regler/Avskrivning.h"

#include <cctype>
#include <optional>

#include "regler/Avdrag.h"

namespace brakvo::regler {

namespace {
// Needs four leading digits and does not look at the rest of the date.
std::optional<int> kjopsaar(std::string_view kjopDato) {
    if (kjopDato.size() < 4) return std::nullopt;
    int aar = 0;
    for (char c : kjopDato.substr(0, 4)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        aar = aar * 10 + (c - '0');
    }
    return aar;
}
}  // namespace

grunn::Desimal aarligAvskrivning(const Avskrivningsgrunnlag& e) { return likeAvdrag(e.kjopBeloep, e.levetidAar); }

grunn::Desimal avskrivningForAar(const Avskrivningsgrunnlag& e, int aarSidenKjop) {
    return avdragNr(e.kjopBeloep, e.levetidAar, aarSidenKjop);
}

std::vector<AvskrivningsPost> planleggAvskrivninger(const Avskrivningsgrunnlag& e, int sisteAar) {
    std::vector<AvskrivningsPost> plan;
    const std::optional<int> start = kjopsaar(e.kjopDato);
    if (!start) return plan;
    for (int aar = *start; aar <= sisteAar; ++aar) {
        const int n = aar - *start;
        // Ends the loop at the asset's life even when sisteAar lies later; a life of 0 gives no
        // years.
        if (n >= e.levetidAar) break;
        grunn::Desimal beloep = avskrivningForAar(e, n);
        if (beloep.erPositiv()) plan.push_back({aar, n, std::move(beloep)});
    }
    return plan;
}

std::vector<AvskrivningsPost> avskrivningsplan(const Avskrivningsgrunnlag& e,
                                               const std::map<int, grunn::Desimal>& bokfort) {
    std::vector<AvskrivningsPost> plan;
    const std::optional<int> start = kjopsaar(e.kjopDato);
    if (!start) return plan;
    std::map<int, grunn::Desimal> perIndeks;
    // Bought in 2022, a posting for 2024 gets index 2. One from before the purchase gets a
    // negative index, which still reduces what is left to spread but has no year in the plan.
    for (const auto& [aar, beloep] : bokfort) perIndeks.emplace(aar - *start, beloep);
    const auto beloep = avdragEtterPostering(e.kjopBeloep, e.levetidAar, perIndeks);
    for (int n = 0; n < static_cast<int>(beloep.size()); ++n)
        if (beloep[static_cast<std::size_t>(n)].erPositiv())
            plan.push_back({*start + n, n, beloep[static_cast<std::size_t>(n)]});
    return plan;
}

}  // namespace brakvo::regler
