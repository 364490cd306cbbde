#pragma once
// A total split into equal instalments rounded to øre, as accruals and depreciations post them:
// the last instalment takes what is left, and no instalment lets the running sum pass the total
// (a tiny total over many periods rounds each share up, so the later shares shrink to 0).
#include "grunn/Desimal.h"

namespace brakvo::regler {

// total / antall rounded to øre; 0 for a count of 0 or less.
grunn::Desimal likeAvdrag(const grunn::Desimal& total, int antall);
// The instalment at `indeks` (from 0); 0 outside 0 ≤ indeks < antall and for a total of 0 or less.
grunn::Desimal avdragNr(const grunn::Desimal& total, int antall, int indeks);

}  // namespace brakvo::regler
