#pragma once
// The six two-month VAT terms of a year: term n covers months 2n−1 and 2n.
#include <string>
#include <vector>

#include "grunn/BrakvoFeil.h"

namespace brakvo::mva {

struct TerminPeriode {
    std::string start;  // first day, "YYYY-MM-DD"
    std::string slutt;  // last calendar day of the term's second month
};

// One element of PERIODER_2MND: the term as the report screen offers it.
struct Termin {
    int termin = 1;    // 1–6
    std::string navn;  // "1. termin (jan-feb)"
    std::string fra;
    std::string til;
    std::string frist;    // deadline, a display text only
    std::string etikett;  // the return's label "januar-februar"
};

// Refuses a year without four digits and a term outside 1–6, before anything is computed.
void sjekkAarOgTermin(long long aar, long long termin);

TerminPeriode terminPeriode(int aar, int termin);
Termin terminAv(int aar, int termin);
std::vector<Termin> PERIODER_2MND(int aar);

}  // namespace brakvo::mva
