#include "grunn/Tekst.h"

#include "grunn/Mellomrom.h"
#include "grunn/Utf8.h"

#include <array>

namespace brakvo::grunn {

namespace {

constexpr std::string_view kAsciiBlanke = " \t\r\n\f\v";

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
    const Utf8Tegn t = utf8TegnVed(tekst, pos);
    return t.lengde > 0 && erMellomrom(t.tegn) ? t.lengde : 0;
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

namespace {

// The case pairs among the two-byte letters, which keep their length when their case changes, so
// byte positions in a folded text stay those of the original: Latin-1 (U+00C0–U+00FE, but for × and
// ÷) and Latin Extended-A (Polish, Czech, Baltic … names: even upper and odd lower, with the runs
// U+0139–U+0148 and U+0179–U+017E the other way round). Other characters are left as they are.
char32_t medStorBokstav(char32_t t) {
    if (t >= 0xE0 && t <= 0xFE && t != 0xF7) return t - 0x20;
    const bool oddeErSmaa = (t >= 0x100 && t <= 0x137) || (t >= 0x14A && t <= 0x177);
    const bool likeErSmaa = (t >= 0x139 && t <= 0x148) || (t >= 0x179 && t <= 0x17E);
    if ((oddeErSmaa && t % 2 == 1) || (likeErSmaa && t % 2 == 0)) return t - 1;
    return t;
}

char32_t medLitenBokstav(char32_t t) {
    if (t >= 0xC0 && t <= 0xDE && t != 0xD7) return t + 0x20;
    const bool likeErStore = (t >= 0x100 && t <= 0x137) || (t >= 0x14A && t <= 0x177);
    const bool oddeErStore = (t >= 0x139 && t <= 0x148) || (t >= 0x179 && t <= 0x17E);
    if ((likeErStore && t % 2 == 0) || (oddeErStore && t % 2 == 1)) return t + 1;
    return t;
}

template <typename Ascii, typename Bytt>
std::string medBokstavbytte(std::string_view tekst, Ascii ascii, Bytt bytt) {
    std::string ut(tekst);
    for (std::size_t i = 0; i < ut.size(); ++i) {
        const auto c = static_cast<unsigned char>(ut[i]);
        if (c < 0x80) {
            ut[i] = static_cast<char>(ascii(c));
        } else if ((c & 0xE0) == 0xC0 && i + 1 < ut.size() && (static_cast<unsigned char>(ut[i + 1]) & 0xC0) == 0x80) {
            const auto t = static_cast<char32_t>(((c & 0x1F) << 6) | (static_cast<unsigned char>(ut[i + 1]) & 0x3F));
            const char32_t ny = bytt(t);
            // Only pairs within the same two-byte range are swapped, so the length never changes.
            if (ny >= 0x80 && ny < 0x800) {
                ut[i] = static_cast<char>(0xC0 | (ny >> 6));
                ut[i + 1] = static_cast<char>(0x80 | (ny & 0x3F));
            }
            ++i;
        }
    }
    return ut;
}

}  // namespace

std::string versaler(std::string_view tekst) {
    return medBokstavbytte(
        tekst, [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }, medStorBokstav);
}

std::string minuskler(std::string_view tekst) {
    return medBokstavbytte(
        tekst, [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }, medLitenBokstav);
}

std::string sammenfoyd(const std::vector<std::string>& tekster, std::string_view skille) {
    std::string ut;
    for (const auto& t : tekster) ut += (ut.empty() ? std::string() : std::string(skille)) + t;
    return ut;
}

}  // namespace brakvo::grunn
