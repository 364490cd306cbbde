#pragma once
// The text patterns of the receipt reader's word lists and rule tables, written the way the tables
// are read: whole words regardless of case, a blank in a pattern matching any run of blanks or
// none, and four marks:
//   "domene…"          the last word may run on ("domenenavn");
//   "*brønnøysund"     hits inside a longer word too;
//   "apple … develop…" A, then B later on the same line;
//   "voksen #x"        "#" is one or more digits.
// Patterns are written in lower case; the text must be folded (Tegn.h) first.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace brakvo::receipts {

// The byte position where the pattern first hits in [fra, til) of the folded text, or none.
std::optional<std::size_t> finnMonster(std::string_view foldetTekst, std::string_view monster, std::size_t fra = 0,
                                       std::size_t til = std::string_view::npos);

inline bool treffer(std::string_view foldetTekst, std::string_view monster) {
    return finnMonster(foldetTekst, monster).has_value();
}

template <class Liste>
bool trefferEn(std::string_view foldetTekst, const Liste& monstre) {
    for (std::string_view m : monstre)
        if (treffer(foldetTekst, m)) return true;
    return false;
}

inline bool trefferEn(std::string_view foldetTekst, std::initializer_list<std::string_view> monstre) {
    for (std::string_view m : monstre)
        if (treffer(foldetTekst, m)) return true;
    return false;
}

// Whether the text at `pos` begins with one of the words (a whole word there).
bool begynnerMedOrd(std::string_view foldetTekst, std::initializer_list<std::string_view> ord);

}  // namespace brakvo::receipts
