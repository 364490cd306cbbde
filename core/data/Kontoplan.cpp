/*
 * Holds two constant tables of accounts, the standard chart and the extra trade accounts, and
 * hands them out as read-only spans. The data is fixed at compile time and lives as long as the
 * program, so callers may keep the spans and the names in them without copying. Nothing here
 * touches the database; nullstillKontoaktivering, for one, reads the standardAktiv flags of the
 * chart to decide which stored accounts are active.
 */
#include "data/Kontoplan.h"

#include <array>

namespace brakvo::data {
namespace {
// The columns are number, name, class, VAT code and active by default. Rows stand in rising number
// order, each number occurs once, and the class equals the first digit of the number: 6552 has
// class 6. The size is written out, so a new row needs a higher count or the build fails, while a
// count set too high would compile and leave zeroed accounts at the end. The VAT accounts 2700 to
// 2740 and the sales accounts 3000, 3100 and 3150 start inactive.
constexpr std::array<StandardKonto, 55> kKontoplan{{
    {1230, "Maskiner og utstyr", 1, 0, true},
    {1280, "Inventar", 1, 0, false},
    {1500, "Kundefordring", 1, 0, true},
    {1530, "Opptjente, ikke fakturerte inntekter", 1, 0, false},
    {1570, "Andre kortsiktige fordringer", 1, 0, false},
    {1740, "Forskuddsbetalte kostnader", 1, 0, false},
    {1900, "Kontanter", 1, 0, false},
    {1920, "Bankinnskudd, driftskonto", 1, 0, true},
    {1921, "Bankinnskudd, sparekonto", 1, 0, true},
    {1950, "Skattetrekkskonto", 1, 0, false},
    {2050, "Annen egenkapital", 2, 0, true},
    {2060, "Privatkonto / privatuttak", 2, 0, true},
    {2061, "Privatinnskudd", 2, 0, true},
    {2400, "Leverandørgjeld", 2, 0, true},
    {2700, "Utgående MVA, høy sats", 2, 0, false},
    {2701, "Utgående MVA, middels sats", 2, 0, false},
    {2702, "Utgående MVA, lav sats (12%)", 2, 0, false},
    {2710, "Inngående MVA, høy sats", 2, 0, false},
    {2711, "Inngående MVA, middels sats", 2, 0, false},
    {2712, "Inngående MVA, lav sats (12%)", 2, 0, false},
    {2740, "Oppgjørskonto MVA", 2, 0, false},
    {2915, "Gjeld til eiere", 2, 0, true},
    {2960, "Påløpt kostnad", 2, 0, false},
    {3000, "Salgsinntekt, høy sats (25% MVA)", 3, 3, false},
    {3100, "Salgsinntekt, middels sats (15% MVA)", 3, 31, false},
    {3150, "Salgsinntekt, lav sats (12% MVA)", 3, 32, false},
    {3200, "Salgsinntekt, utenfor avgiftsområdet", 3, 6, true},
    {3900, "Annen driftsinntekt / purregebyr", 3, 0, true},
    {4300, "Innkjøp av varer for videresalg", 4, 1, false},
    {5000, "Lønn til ansatte", 5, 0, false},
    {5400, "Arbeidsgiveravgift", 5, 0, false},
    {6020, "Avskrivning på driftsmidler", 6, 0, true},
    {6300, "Leie lokaler", 6, 1, true},
    {6340, "Strøm, energi", 6, 1, false},
    {6420, "Leie datasystemer", 6, 1, true},
    {6500, "Verktøy og utstyr (under 30 000)", 6, 1, true},
    {6552, "Programvare (årlig lisens)", 6, 1, true},
    {6700, "Regnskaps- og revisjonshonorar", 6, 1, false},
    {6800, "Kontorrekvisita", 6, 1, false},
    {6890, "Annen kontorkostnad", 6, 1, false},
    {6900, "Telefon, internett", 6, 1, true},
    {6940, "Porto", 6, 1, false},
    {7000, "Drivstoff", 7, 1, false},
    {7140, "Reisekostnad, ikke oppgavepliktig", 7, 0, true},
    {7160, "Diett, ikke oppgavepliktig", 7, 0, false},
    {7320, "Reklame", 7, 1, true},
    {7400, "Kontingenter, fradragsberettiget", 7, 0, false},
    {7500, "Forsikringspremier", 7, 0, true},
    {7770, "Bank- og kortgebyr", 7, 0, true},
    {7790, "Annen kostnad, fradragsberettiget", 7, 0, false},
    {7830, "Tap på fordringer, fradragsberettiget", 7, 0, true},
    {8050, "Renteinntekt fra bank", 8, 0, true},
    {8055, "Renteinntekt kundefordringer", 8, 0, true},
    {8150, "Rentekostnad", 8, 0, false},
    {8160, "Bank- og kortgebyr (finans)", 8, 0, false},
}};

// Kept apart so that code walking the standard chart does not see account 4000. The array takes
// its size from its rows, so one can be added without changing a count.
constexpr StandardKonto kBransjekontoer[] = {
    {4000, "Innkjøp av materialer", 4, 1, true},
};
}  // namespace

std::span<const StandardKonto> NORSK_STANDARD_KONTOPLAN() { return kKontoplan; }
std::span<const StandardKonto> BRANSJEKONTOER() { return kBransjekontoer; }

}  // namespace brakvo::data
