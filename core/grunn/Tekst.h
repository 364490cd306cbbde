#pragma once
// Text helpers every layer shares.
#include <string>
#include <string_view>

namespace brakvo::grunn {

// The text without leading and trailing blanks: ASCII white space (space, tab, CR, LF, FF, VT)
// and the no-break spaces U+00A0 and U+202F that pasted amounts and names bring along.
std::string trimmet(std::string_view tekst);

}  // namespace brakvo::grunn
