#pragma once
// The one UTF-8 decoder of the program. Only well-formed sequences decode: an overlong form
// (C0 80 for NUL, E0 80 AF for "/") or an encoded surrogate would otherwise read as a character
// that a check of the bytes never saw.
#include <cstddef>
#include <string_view>

namespace brakvo::grunn {

struct Utf8Tegn {
    char32_t tegn = 0;
    std::size_t lengde = 0;  // bytes; 0 where no well-formed sequence begins
};

// The character whose sequence begins at `pos`; length 0 at the end of the text, at a stray
// continuation byte, a cut sequence, an overlong form, a surrogate or a code point past U+10FFFF.
Utf8Tegn utf8TegnVed(std::string_view tekst, std::size_t pos);

}  // namespace brakvo::grunn
