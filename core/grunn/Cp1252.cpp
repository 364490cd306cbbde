/*
 * Converts text between UTF-8 and Windows-1252 one character at a time, and checks whether bytes
 * are well-formed UTF-8. Both directions share kRad80: fraCp1252 indexes it by byte, while tegn
 * searches it by code point. erGyldigUtf8 and tilCp1252 decode alike, but the first gives up at
 * the first bad sequence and the second puts in "?" and goes on.
 */
#include "grunn/Cp1252.h"

#include <cstdint>

namespace brakvo::grunn {

namespace {

// The 0x80–0x9F row of Windows-1252, where it differs from Latin-1.
constexpr char32_t kRad80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char tegn(char32_t kp) {
    // Code point 0 returns here, so it can never match the zeros that mark undefined bytes in
    // kRad80.
    if (kp < 0x80 || (kp >= 0xA0 && kp <= 0xFF)) return static_cast<char>(kp);
    if (kp == 0x2212) return '-';
    if (kp == 0x202F || kp == 0x2007) return static_cast<char>(0xA0);  // narrow and figure spaces
    for (int i = 0; i < 32; ++i)
        if (kRad80[i] == kp) return static_cast<char>(0x80 + i);
    return '?';
}

// Handles code points up to U+FFFF, which is enough for what fraCp1252 passes: a byte, a table
// entry or U+FFFD. The euro sign, 0x20AC, becomes E2 82 AC.
void leggTilUtf8(std::string& ut, char32_t kp) {
    if (kp < 0x80) {
        ut += static_cast<char>(kp);
    } else if (kp < 0x800) {
        ut += static_cast<char>(0xC0 | (kp >> 6));
        ut += static_cast<char>(0x80 | (kp & 0x3F));
    } else {
        ut += static_cast<char>(0xE0 | (kp >> 12));
        ut += static_cast<char>(0x80 | ((kp >> 6) & 0x3F));
        ut += static_cast<char>(0x80 | (kp & 0x3F));
    }
}

}  // namespace

std::string fraCp1252(std::string_view s) {
    std::string ut;
    ut.reserve(s.size() + s.size() / 8);
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0)
            leggTilUtf8(ut, kRad80[b - 0x80] ? kRad80[b - 0x80] : 0xFFFD);
        else
            leggTilUtf8(ut, b);
    }
    return ut;
}

bool erGyldigUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int lengde = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (lengde == 0 || i + lengde > s.size()) return false;
        // The shift leaves the payload bits of the lead byte: for length 3 the mask is 0x0F, so
        // 0xE2 gives 0x2.
        char32_t kp = lengde == 1 ? b : b & (0x7F >> lengde);
        for (int k = 1; k < lengde; ++k) {
            const auto f = static_cast<unsigned char>(s[i + k]);
            if ((f & 0xC0) != 0x80) return false;
            kp = (kp << 6) | (f & 0x3F);
        }
        // The smallest code point that needs each length, which exposes overlong forms: C0 80
        // decodes to 0, below the 0x80 that two bytes require.
        constexpr char32_t kMinste[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (kp < kMinste[lengde] || kp > 0x10FFFF || (kp >= 0xD800 && kp <= 0xDFFF)) return false;
        i += lengde;
    }
    return true;
}

std::string tilCp1252(std::string_view s) {
    std::string ut;
    ut.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int lengde = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (lengde == 0 || i + lengde > s.size()) {
            ut += '?';
            ++i;
            continue;
        }
        char32_t kp = lengde == 1 ? b : b & (0x7F >> lengde);
        bool gyldig = true;
        for (int k = 1; k < lengde; ++k) {
            auto f = static_cast<unsigned char>(s[i + k]);
            if ((f & 0xC0) != 0x80) gyldig = false;
            kp = (kp << 6) | (f & 0x3F);
        }
        // Only the lead byte is given up, so the bytes after it are read afresh: C3 41 becomes
        // "?A", and the letter is not lost.
        if (!gyldig) {
            ut += '?';
            ++i;
            continue;
        }
        ut += tegn(kp);
        i += lengde;
    }
    return ut;
}

}  // namespace brakvo::grunn
