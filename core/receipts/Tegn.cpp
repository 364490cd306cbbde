#include "receipts/Tegn.h"

#include "grunn/Mellomrom.h"
#include "grunn/Tekst.h"
#include "grunn/Utf8.h"

namespace brakvo::receipts {

std::string foldet(std::string_view tekst) { return grunn::minuskler(tekst); }

std::size_t blankVed(std::string_view t, std::size_t pos) {
    if (pos >= t.size()) return 0;
    if (erBlank(t[pos])) return 1;
    return grunn::mellomromVed(t, pos);
}

bool erBokstavEllerSiffer(char32_t t) {
    if (t < 0x80) return (t >= '0' && t <= '9') || (t >= 'a' && t <= 'z') || (t >= 'A' && t <= 'Z');
    if (t < 0xC0) return t == 0xAA || t == 0xB5 || t == 0xBA;
    if (t <= 0x24F) return t != 0xD7 && t != 0xF7;
    // Punctuation, currency signs, arrows, symbols and CJK punctuation are not letters; the
    // letters of other scripts are.
    if (t >= 0x2000 && t <= 0x2BFF) return false;
    if (t >= 0x3000 && t <= 0x303F) return false;
    if (t >= 0xFE30 && t <= 0xFE4F) return false;
    if (t >= 0xFF00 && t <= 0xFF0F) return false;
    return true;
}

char32_t tegnVed(std::string_view s, std::size_t pos, std::size_t* lengde) {
    // A byte that begins no well-formed sequence is read as a character of its own.
    grunn::Utf8Tegn t = grunn::utf8TegnVed(s, pos);
    if (t.lengde == 0) t = {static_cast<unsigned char>(s[pos]), 1};
    if (lengde) *lengde = t.lengde;
    return t.tegn;
}

char32_t tegnFor(std::string_view s, std::size_t pos) {
    if (pos == 0) return 0;
    std::size_t start = pos - 1;
    while (start > 0 && pos - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    return tegnVed(s, start);
}

std::size_t antallTegn(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace brakvo::receipts
