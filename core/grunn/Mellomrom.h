#pragma once
// The blanks every reader of text treats alike: the Unicode space separators, which trimming
// (grunn::trimmet) takes from both ends and the receipt reader takes as blanks inside a line.
#include <cstddef>
#include <string_view>

namespace brakvo::grunn {

// The bytes of the Unicode space separator that begins at `pos` (the category Zs: the space, the
// no-break spaces U+00A0 and U+202F that pasted amounts and PDFs bring along, U+1680,
// U+2000–U+200A, U+205F and the ideographic space U+3000); 0 for anything else.
std::size_t mellomromVed(std::string_view tekst, std::size_t pos);

}  // namespace brakvo::grunn
