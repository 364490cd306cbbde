#pragma once
// Account classes: the first digit of a number in the Norwegian standard chart.
#include <string>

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

// The label of a class; "Annet" for anything outside 1–8. Classes 6 and 7 share a label.
std::string klasseNavn(int klasse);

}  // namespace brakvo::regler
