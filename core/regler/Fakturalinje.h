#pragma once
// Amounts of an invoice, quote or template line and of a whole invoice. Each line's net and VAT
// are rounded to øre; the totals are plain sums of those, never rounded again, so an invoice's
// total always equals the sum of its lines.
#include <span>

#include "grunn/Desimal.h"

namespace brakvo::regler {

struct Linjegrunnlag {
    Desimal antall;
    Desimal prisPerEnhet;
    Desimal rabattProsent;
    Desimal mvaSats;  // percent
};

// antall × prisPerEnhet less the discount percent, rounded to øre.
Desimal beloepEksMva(const Linjegrunnlag& l);
// The rounded net × mvaSats / 100, rounded to øre.
Desimal mvaBeloep(const Linjegrunnlag& l);
Desimal beloepInkMva(const Linjegrunnlag& l);

struct FakturaSummer {
    Desimal sumEksMva;
    Desimal sumMva;
    Desimal totalsum;
};

FakturaSummer fakturaSummer(std::span<const Linjegrunnlag> linjer);

}  // namespace brakvo::regler
