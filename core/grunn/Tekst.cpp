#include "grunn/Tekst.h"

#include "grunn/Mellomrom.h"

#include <array>

namespace brakvo::grunn {

namespace {

constexpr std::string_view kAsciiBlanke = " \t\r\n\f\v";

// The code point that begins at `pos` and its length, or 0 for a broken or missing sequence.
char32_t tegnVed(std::string_view s, std::size_t pos, std::size_t& lengde) {
    lengde = 0;
    if (pos >= s.size()) return 0;
    const auto b = static_cast<unsigned char>(s[pos]);
    std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || pos + n > s.size()) return 0;
    char32_t t = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        const auto f = static_cast<unsigned char>(s[pos + i]);
        if ((f & 0xC0) != 0x80) return 0;
        t = (t << 6) | (f & 0x3F);
    }
    lengde = n;
    return t;
}

bool erMellomrom(char32_t t) {
    return t == 0x20 || t == 0xA0 || t == 0x1680 || (t >= 0x2000 && t <= 0x200A) || t == 0x202F || t == 0x205F ||
           t == 0x3000;
}

std::size_t blankForan(std::string_view s) {
    if (!s.empty() && kAsciiBlanke.find(s.front()) != std::string_view::npos) return 1;
    return mellomromVed(s, 0);
}

std::size_t blankBak(std::string_view s) {
    if (!s.empty() && kAsciiBlanke.find(s.back()) != std::string_view::npos) return 1;
    // The last character begins at most three continuation bytes before the end.
    for (std::size_t n = 2; n <= 4 && n <= s.size(); ++n)
        if (const std::size_t l = mellomromVed(s, s.size() - n); l == n) return n;
    return 0;
}

}  // namespace

std::size_t mellomromVed(std::string_view tekst, std::size_t pos) {
    std::size_t lengde = 0;
    const char32_t t = tegnVed(tekst, pos, lengde);
    return lengde > 0 && erMellomrom(t) ? lengde : 0;
}

std::string trimmet(std::string_view tekst) {
    for (std::size_t n; (n = blankForan(tekst)) > 0;) tekst.remove_prefix(n);
    for (std::size_t n; (n = blankBak(tekst)) > 0;) tekst.remove_suffix(n);
    return std::string(tekst);
}

std::string forsteTegn(std::string_view tekst, std::size_t antall) {
    std::size_t i = 0;
    for (std::size_t tegn = 0; i < tekst.size(); ++i) {
        // A byte 10xxxxxx continues the character before it.
        if ((static_cast<unsigned char>(tekst[i]) & 0xC0) != 0x80 && tegn++ == antall) break;
    }
    return std::string(tekst.substr(0, i));
}

std::string versaler(std::string_view tekst) {
    std::string ut(tekst);
    for (std::size_t i = 0; i < ut.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(ut[i]);
        if (c >= 'a' && c <= 'z') {
            c = static_cast<unsigned char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < ut.size()) {
            // U+00E0–U+00FE are the small letters of U+00C0–U+00DE, but for the division sign U+00F7.
            auto& neste = reinterpret_cast<unsigned char&>(ut[i + 1]);
            if (neste >= 0xA0 && neste <= 0xBE && neste != 0xB7) neste = static_cast<unsigned char>(neste - 0x20);
            ++i;
        }
    }
    return ut;
}

std::string minuskler(std::string_view tekst) {
    std::string ut(tekst);
    for (std::size_t i = 0; i < ut.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(ut[i]);
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<unsigned char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < ut.size()) {
            // U+00C0–U+00DE, but for the multiplication sign U+00D7.
            auto& neste = reinterpret_cast<unsigned char&>(ut[i + 1]);
            if (neste >= 0x80 && neste <= 0x9E && neste != 0x97) neste = static_cast<unsigned char>(neste + 0x20);
            ++i;
        }
    }
    return ut;
}

}  // namespace brakvo::grunn
