#pragma once
// Straight-line depreciation of a fixed asset in full years from the year of purchase; the
// last year takes the remainder, so the years add up to the purchase amount exactly.
#include <map>
#include <string_view>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::regler {

// The fields of an `eiendel` the plan depends on.
struct Avskrivningsgrunnlag {
    grunn::Desimal kjopBeloep;
    std::string_view kjopDato;  // ISO date; its first four characters give the purchase year
    int levetidAar = 0;
};

struct AvskrivningsPost {
    int aar;
    int aarSidenKjop;
    grunn::Desimal beloep;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("aar", "", s.aar);
        f("aarSidenKjop", "", s.aarSidenKjop);
        f("beloep", "", s.beloep);
    }
};

// kjopBeloep / levetidAar rounded to øre; 0 for a life of 0 years or less.
grunn::Desimal aarligAvskrivning(const Avskrivningsgrunnlag& e);
// The amount of year n since purchase (0 outside 0 ≤ n < levetidAar).
grunn::Desimal avskrivningForAar(const Avskrivningsgrunnlag& e, int aarSidenKjop);
// The years with an amount above 0 from the purchase year up to and including `sisteAar`.
std::vector<AvskrivningsPost> planleggAvskrivninger(const Avskrivningsgrunnlag& e, int sisteAar);

struct Avskrivningsplan {
    grunn::Desimal aarligAvskrivning;
    std::vector<AvskrivningsPost> plan;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("aarligAvskrivning", "", s.aarligAvskrivning);
        f("plan", "", s.plan);
    }
};
// The whole plan, every year of the life, once some years are posted (`bokfort`: year → amount
// posted), by avdragEtterPostering; years of zero or less are left out.
std::vector<AvskrivningsPost> avskrivningsplan(const Avskrivningsgrunnlag& e,
                                               const std::map<int, grunn::Desimal>& bokfort);

}  // namespace brakvo::regler
