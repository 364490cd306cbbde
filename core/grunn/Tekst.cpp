#include "grunn/Tekst.h"

#include <array>

namespace brakvo::grunn {

namespace {

constexpr std::string_view kAsciiBlanke = " \t\r\n\f\v";
constexpr std::array<std::string_view, 2> kUtf8Blanke = {"\u00A0", "\u202F"};

std::size_t blankForan(std::string_view s) {
    if (!s.empty() && kAsciiBlanke.find(s.front()) != std::string_view::npos) return 1;
    for (auto b : kUtf8Blanke)
        if (s.starts_with(b)) return b.size();
    return 0;
}

std::size_t blankBak(std::string_view s) {
    if (!s.empty() && kAsciiBlanke.find(s.back()) != std::string_view::npos) return 1;
    for (auto b : kUtf8Blanke)
        if (s.ends_with(b)) return b.size();
    return 0;
}

}  // namespace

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
