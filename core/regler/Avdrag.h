#pragma once
// A total split into equal instalments rounded to øre, as accruals and depreciations post them:
// the last instalment takes what is left, and no instalment lets the running sum pass the total
// (a tiny total over many periods rounds each share up, so the later shares shrink to 0).
#include <cstdint>
#include <map>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::regler {

// total / antall rounded to øre; 0 for a count of 0 or less.
grunn::Desimal likeAvdrag(const grunn::Desimal& total, int antall);
// The instalment at `indeks` (from 0); 0 outside 0 ≤ indeks < antall and for a total of 0 or less.
grunn::Desimal avdragNr(const grunn::Desimal& total, int antall, int indeks);

// The `antall` instalments of `total` once some periods are posted (`bokfort`: a period's index
// from the plan's start → the amount posted with it; an index outside the plan counts as posted
// and holds no instalment). While every posted period holds its own instalment, the plan stands.
// Once the plan was changed under them, a posted period keeps what it was posted with and what is
// left of the total is split the same way over the periods not posted: nothing posted moves, and
// the posted part is never figured again as if it were not.
std::vector<grunn::Desimal> avdragEtterPostering(const grunn::Desimal& total, int antall,
                                                 const std::map<int, grunn::Desimal>& bokfort);

// The editors' "Beregnet:" boxes, 0 while the fields hold no asset or plan: an asset's yearly
// depreciation and a twelfth of it, and an accrual's monthly share and what the months add up to.
struct Avskrivningsberegning {
    grunn::Desimal aarlig, maanedlig;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("aarlig", "", s.aarlig);
        f("maanedlig", "", s.maanedlig);
    }
};
Avskrivningsberegning beregnAvskrivning(const grunn::Desimal& kjopBeloep, std::int64_t levetidAar);

struct Periodiseringsberegning {
    grunn::Desimal perMaaned, totalt;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("perMaaned", "", s.perMaaned);
        f("totalt", "", s.totalt);
    }
};
Periodiseringsberegning beregnPeriodisering(const grunn::Desimal& totalBeloep, std::int64_t antallMaaneder);

}  // namespace brakvo::regler
