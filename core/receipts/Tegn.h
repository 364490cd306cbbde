#pragma once
// The characters of receipt text as the readers see them. Every reader works on one folded copy
// of the text with the same byte positions as the original, so what it finds can be cut out of
// the original as it was written.
#include <cstddef>
#include <string>
#include <string_view>

namespace brakvo::receipts {

// Lower case by the program's one case folding (grunn::minuskler), byte for byte.
std::string foldet(std::string_view tekst);

// A letter of any script or a digit 0-9 (punctuation, symbols and blanks are not).
bool erBokstavEllerSiffer(char32_t tegn);

// The code point that begins at `pos`, and its length in bytes (1 for a broken sequence).
char32_t tegnVed(std::string_view tekst, std::size_t pos, std::size_t* lengde = nullptr);
// The code point that ends just before `pos` (0 at the start of the text).
char32_t tegnFor(std::string_view tekst, std::size_t pos);

inline bool erSiffer(char c) { return c >= '0' && c <= '9'; }
// A blank inside a line: space or tab (line breaks end a line, so they are never blanks).
inline bool erBlank(char c) { return c == ' ' || c == '\t'; }
// The bytes of the blank at `pos`: 1 for a space or tab, 2 or 3 for the no-break spaces U+00A0 and
// U+202F that PDFs put between thousands, 0 for anything else.
std::size_t blankVed(std::string_view tekst, std::size_t pos);

// The number of characters (code points).
std::size_t antallTegn(std::string_view tekst);

}  // namespace brakvo::receipts
