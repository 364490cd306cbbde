/*
 * Checks numbers by a weighted digit sum modulo 11. The three public checks differ in their
 * weights and in how strict they are about separators, and share harGyldigMod11 for the
 * arithmetic.
 */
#include "regler/Kontrollsiffer.h"

#include <array>
#include <span>
#include <string>

namespace brakvo::regler {

namespace {

constexpr std::array<int, 8> kOrganisasjonsnummerVekter{3, 2, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 10> kKontonummerVekter{5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 9> kFoedselsnummerVekter1{3, 7, 6, 1, 8, 9, 4, 5, 2};
// The second check digit's weights are those of the bank account number.

// The weights cover every digit but the last, which is the check digit.
bool harGyldigMod11(std::string_view tekst, std::span<const int> vekter) {
    std::string sifre;
    for (const char c : tekst) {
        if (c >= '0' && c <= '9')
            sifre += c;
        else if (c != ' ' && c != '.')
            return false;
    }
    // The weight table also fixes the length: eight weights demand nine digits.
    if (sifre.size() != vekter.size() + 1) return false;
    int sum = 0;
    for (std::size_t i = 0; i < vekter.size(); ++i) sum += (sifre[i] - '0') * vekter[i];
    const int rest = sum % 11;
    // For 923609016 the weighted sum is 126, the remainder 5 and the check digit 11 − 5 = 6.
    const int kontroll = rest == 0 ? 0 : 11 - rest;
    // A remainder of 1 would need the digit 10, so such a number has no valid form.
    return kontroll != 10 && kontroll == sifre.back() - '0';
}

}  // namespace

bool erGyldigOrganisasjonsnummer(std::string_view tekst) { return harGyldigMod11(tekst, kOrganisasjonsnummerVekter); }

bool erGyldigKontonummer(std::string_view tekst) { return harGyldigMod11(tekst, kKontonummerVekter); }

bool erGyldigFoedselsnummer(std::string_view tekst) {
    // These checks come first because harGyldigMod11 skips spaces and points.
    if (tekst.size() != 11) return false;
    for (const char c : tekst)
        if (c < '0' || c > '9') return false;
    // Digit ten checks the first nine, then digit eleven checks all ten before it.
    return harGyldigMod11(tekst.substr(0, 10), kFoedselsnummerVekter1) && harGyldigMod11(tekst, kKontonummerVekter);
}

}  // namespace brakvo::regler
