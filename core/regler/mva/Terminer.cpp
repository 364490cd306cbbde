/*
 * Turns a year and a term number into period dates and display texts. PERIODER_2MND builds its
 * list through terminAv, which takes the dates from terminPeriode and the texts from a fixed
 * table. The range check sits in terminPeriode, so each route passes it.
 */
#include "regler/mva/Terminer.h"

#include <array>

#include "grunn/Dato.h"

namespace brakvo::mva {
namespace {

struct Tekster {
    const char* etikett;
    const char* navn;
    const char* frist;
};

// Row n−1 belongs to term n, so the order is fixed. The deadlines are stored as text because term
// 3 breaks the pattern of the 10th.
constexpr std::array<Tekster, 6> kTekster{{
    {"januar-februar", "1. termin (jan-feb)", "10. april"},
    {"mars-april", "2. termin (mar-apr)", "10. juni"},
    {"mai-juni", "3. termin (mai-jun)", "31. august"},
    {"juli-august", "4. termin (jul-aug)", "10. oktober"},
    {"september-oktober", "5. termin (sep-okt)", "10. desember"},
    {"november-desember", "6. termin (nov-des)", "10. februar (året etter)"},
}};

}  // namespace

void sjekkAarOgTermin(long long aar, long long termin) {
    if (aar < 1000 || aar > 9999)
        throw grunn::BrakvoFeil("Ugyldig år: " + std::to_string(aar) + ". Oppgi et firesifret årstall.", "ugyldig_aar");
    if (termin < 1 || termin > 6)
        throw grunn::BrakvoFeil("Ugyldig termin: " + std::to_string(termin) + ". Velg termin 1 til 6.",
                                "ugyldig_termin");
}

TerminPeriode terminPeriode(int aar, int termin) {
    sjekkAarOgTermin(aar, termin);
    const grunn::Dato start{aar, 2 * termin - 1, 1};
    // Term 1 of 2024 ends on 2024-02-29, a leap day.
    const grunn::Dato slutt = grunn::Dato{aar, 2 * termin, 1}.sisteDagIMaaneden();
    return {start.tekst(), slutt.tekst()};
}

Termin terminAv(int aar, int termin) {
    // Must precede the table lookup: it throws for a term that would index outside the six rows.
    const TerminPeriode p = terminPeriode(aar, termin);
    const Tekster& t = kTekster[termin - 1];
    return {termin, t.navn, p.start, p.slutt, t.frist, t.etikett};
}

std::vector<Termin> PERIODER_2MND(int aar) {
    std::vector<Termin> terminer;
    for (int n = 1; n <= 6; ++n) terminer.push_back(terminAv(aar, n));
    return terminer;
}

}  // namespace brakvo::mva
