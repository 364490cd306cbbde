#pragma once
// Text helpers every layer shares.
#include <string>
#include <string_view>
#include <vector>

namespace brakvo::grunn {

// The text without leading and trailing blanks: ASCII white space (space, tab, CR, LF, FF, VT)
// and the no-break spaces U+00A0 and U+202F that pasted amounts and names bring along.
std::string trimmet(std::string_view tekst);

// The first `antall` characters (code points of UTF-8 text, never a byte sequence cut in two).
std::string forsteTegn(std::string_view tekst, std::size_t antall);

// In capitals: the ASCII letters, the Latin-1 ones (æ ø å é ü …) and Latin Extended-A (ł ś č ž …);
// other characters as they are. The length in bytes never changes, so positions found in the
// result are positions in the original.
std::string versaler(std::string_view tekst);
// In small letters, for the same letters. The one case folding of the program (search, receipts,
// names from the register).
std::string minuskler(std::string_view tekst);

// The texts joined by `skille`, for the lists that messages and files name.
std::string sammenfoyd(const std::vector<std::string>& tekster, std::string_view skille = ", ");

}  // namespace brakvo::grunn
