/*
 * Decodes the one UTF-8 sequence at an offset: the lead byte sets its length and the least value
 * that length may hold, and whatever is refused comes back as {0, 0}.
 */
#include "grunn/Utf8.h"

namespace brakvo::grunn {

Utf8Tegn utf8TegnVed(std::string_view s, std::size_t pos) {
    if (pos >= s.size()) return {};
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    const unsigned char c = b(0);
    if (c < 0x80) return {c, 1};
    std::size_t n = 0;
    char32_t tegn = 0, minst = 0;
    if ((c & 0xE0) == 0xC0)
        n = 2, tegn = c & 0x1F, minst = 0x80;
    else if ((c & 0xF0) == 0xE0)
        n = 3, tegn = c & 0x0F, minst = 0x800;
    else if ((c & 0xF8) == 0xF0)
        n = 4, tegn = c & 0x07, minst = 0x10000;
    else
        return {};
    if (s.size() - pos < n) return {};
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: C3 A6 starts as 0x03, then (0x03 << 6) | 0x26
        // gives 0xE6, "æ".
        tegn = (tegn << 6) | (b(i) & 0x3F);
    }
    // The shortest form only, and no surrogate or code point beyond Unicode's last.
    if (tegn < minst || tegn > 0x10FFFF || (tegn >= 0xD800 && tegn <= 0xDFFF)) return {};
    return {tegn, n};
}

}  // namespace brakvo::grunn
