#pragma once
// Account classes: the first digit of a number in the Norwegian standard chart.
#include <cstdint>
#include <string>

#include "regler/Kontonumre.h"

namespace brakvo::regler {

namespace Kontoklasser {
inline constexpr int EIENDELER = 1;
inline constexpr int EGENKAPITAL_GJELD = 2;
inline constexpr int SALGSINNTEKT = 3;
inline constexpr int VAREKOSTNAD = 4;
inline constexpr int LONN = 5;
inline constexpr int ANNEN_DRIFTSKOSTNAD = 6;
inline constexpr int ANNEN_DRIFTSKOSTNAD_2 = 7;
inline constexpr int FINANS = 8;
}  // namespace Kontoklasser

// A sub-account (five digits or more, as imports create them: 15001, 19201, 30001) belongs where
// its four-digit head account does: its class, its side and every range of the chart go by the
// head. Numbers of four digits or fewer are their own head.
constexpr std::int64_t hovedkonto(std::int64_t nummer) {
    while (nummer > 9999) nummer /= 10;
    return nummer;
}
// The first digit of the head account: 1–8 in the standard chart, 0 below 1000.
constexpr int kontoklasse(std::int64_t nummer) { return nummer < 0 ? 0 : static_cast<int>(hovedkonto(nummer) / 1000); }
// Whether the head account lies in fra–til (both included).
constexpr bool iKontoomraade(std::int64_t nummer, std::int64_t fra, std::int64_t til) {
    const std::int64_t h = hovedkonto(nummer);
    return h >= fra && h <= til;
}
// Result accounts against balance-sheet accounts.
constexpr bool erResultatkonto(std::int64_t nummer) { return hovedkonto(nummer) >= FORSTE_RESULTATKONTO; }

// The label of a class; "Annet" for anything outside 1–8. Classes 6 and 7 share a label.
std::string klasseNavn(int klasse);

}  // namespace brakvo::regler
