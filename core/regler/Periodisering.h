#pragma once
// Monthly accrual of a prepaid cost: equal monthly amounts rounded to øre, the last month
// taking the remainder so the months add up to the total exactly.
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::regler {

// The fields of a `periodisering` the plan depends on.
struct Periodiseringsgrunnlag {
    grunn::Desimal totalBeloep;
    int antallMaaneder = 0;
    std::string_view startDato;  // ISO date; only its year and month count
};

struct Periode {
    int aar;
    int maaned;  // 1–12

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("aar", "", s.aar);
        f("maaned", "", s.maaned);
    }
};

grunn::Desimal maanedligPeriodisering(const Periodiseringsgrunnlag& p);
// The amount of month index i (from 0); 0 outside 0 ≤ i < antallMaaneder.
grunn::Desimal periodiseringForMaaned(const Periodiseringsgrunnlag& p, int maanedIndeks);
// The calendar months covered, from the month of startDato. Throws UgyldigDato when startDato
// does not begin with a year and a month.
std::vector<Periode> periodisering_perioder(const Periodiseringsgrunnlag& p);

struct Maanedsbeloep {
    Periode periode;
    grunn::Desimal beloep;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        Periode::felter(s.periode, f);
        f("beloep", "", s.beloep);
    }
};

// The months of a plan as first laid out, before anything is posted.
struct Periodiseringsplan {
    grunn::Desimal maanedligBeloep;
    std::vector<Maanedsbeloep> perioder;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("maanedligBeloep", "", s.maanedligBeloep);
        f("perioder", "", s.perioder);
    }
};
Periodiseringsplan planleggPeriodisering(const Periodiseringsgrunnlag& p);
// Every month of the plan with its amount once some months are posted (`bokfort`: (year, month)
// → amount posted), by avdragEtterPostering; months of zero or less stay in, for the caller to pass
// over. Throws as periodisering_perioder.
std::vector<Maanedsbeloep> periodiseringsplan(const Periodiseringsgrunnlag& p,
                                              const std::map<std::pair<int, int>, grunn::Desimal>& bokfort);

}  // namespace brakvo::regler
