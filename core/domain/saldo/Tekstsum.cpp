/*
 * Turns decimal texts into integers scaled by 10^10 and back, so that adding amounts is plain
 * integer addition. A text or value that does not fit the scaled form takes the slower Desimal
 * path, and each sum keeps the two kinds apart until it is read. Output in øre is rounded on the
 * integer, with Desimal stepping in when the øre exceed 64 bits.
 */
#include "domain/saldo/Tekstsum.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace brakvo::saldo {

using grunn::Desimal;

namespace {
constexpr int kDesimaler = 10;
// An 18-digit amount scaled is below 10^28, so a 128-bit sum has room for over ten billion of
// them.
constexpr int kMaksHeltallssiffer = 18;
constexpr std::uint64_t kTierpotens[kDesimaler + 1] = {1,       10,       100,       1000,       10000,      100000,
                                                       1000000, 10000000, 100000000, 1000000000, 10000000000};
}  // namespace

std::optional<Skalert> skalertAv(std::string_view tekst) {
    if (tekst.empty()) return Skalert{0};
    const bool negativ = tekst[0] == '-';
    const char* p = tekst.data() + (negativ ? 1 : 0);
    const char* const slutt = tekst.data() + tekst.size();
    // Up to 18 digits fit a 64-bit word, so each part is read as one and scaled once.
    std::uint64_t heltall = 0, brok = 0;
    const char* const heltallStart = p;
    for (; p != slutt && *p >= '0' && *p <= '9'; ++p) heltall = heltall * 10 + static_cast<std::uint64_t>(*p - '0');
    const auto heltallssiffer = p - heltallStart;
    // Counted after the loop: a longer run of digits may have wrapped the unsigned word, but its
    // value is dropped here. Leading zeros count as digits, and a lone "-" has none.
    if (heltallssiffer == 0 || heltallssiffer > kMaksHeltallssiffer) return std::nullopt;
    std::ptrdiff_t desimaler = 0;
    if (p != slutt) {
        if (*p != '.') return std::nullopt;
        const char* const brokStart = ++p;
        for (; p != slutt && *p >= '0' && *p <= '9'; ++p) brok = brok * 10 + static_cast<std::uint64_t>(*p - '0');
        desimaler = p - brokStart;
        if (p != slutt || desimaler == 0 || desimaler > kDesimaler) return std::nullopt;
    }
    // The decimals are padded to ten places: "12.5" gives 12 × 10^10 + 5 × 10^9 = 125000000000.
    // The second product stays below 10^10, so it fits 64 bits.
    const Skalert verdi = static_cast<Skalert>(heltall) * kTierpotens[kDesimaler] +
                          static_cast<Skalert>(brok * kTierpotens[kDesimaler - desimaler]);
    return negativ ? -verdi : verdi;
}

std::optional<std::int64_t> oreAv(Skalert skalert) {
    constexpr Skalert kPerOre = kTierpotens[kDesimaler - 2];
    Skalert ore = skalert / kPerOre;
    const Skalert rest = skalert % kPerOre;
    // Division truncates toward zero and the remainder keeps the sign, so a half moves away from
    // zero: 0.005 gives 1 øre, -0.005 gives -1.
    if (2 * (rest < 0 ? -rest : rest) >= kPerOre) ore += skalert < 0 ? -1 : 1;
    if (ore > std::numeric_limits<std::int64_t>::max() || ore < -std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return static_cast<std::int64_t>(ore);
}

std::string oreTekst(std::int64_t ore) {
    // Whole kroner and øre apart, in unsigned so the most negative amount turns too.
    const bool negativ = ore < 0;
    const std::uint64_t storrelse = negativ ? 0 - static_cast<std::uint64_t>(ore) : static_cast<std::uint64_t>(ore);
    std::string tekst = (negativ ? "-" : "") + std::to_string(storrelse / 100);
    const auto rest = static_cast<unsigned>(storrelse % 100);
    if (rest != 0) {
        tekst += '.';
        tekst += static_cast<char>('0' + rest / 10);
        // A trailing zero is left out: 50 øre gives ".5", 5 øre gives ".05".
        if (rest % 10 != 0) tekst += static_cast<char>('0' + rest % 10);
    }
    return tekst;
}

Beloep beloepAv(const Desimal& d) {
    if (auto s = skalertAv(d.tekst())) return {s, {}};
    return {std::nullopt, d};
}

Desimal desimalAv(const Beloep& b) { return b.skalert ? desimalAv(*b.skalert) : b.ellers; }

Beloep operator+(const Beloep& a, const Beloep& b) {
    // One operand without a scaled value makes the result a decimal, and sums built on it stay
    // decimal.
    if (a.skalert && b.skalert) return {*a.skalert + *b.skalert, {}};
    return {std::nullopt, desimalAv(a) + desimalAv(b)};
}

Beloep operator-(const Beloep& a, const Beloep& b) {
    if (a.skalert && b.skalert) return {*a.skalert - *b.skalert, {}};
    return {std::nullopt, desimalAv(a) - desimalAv(b)};
}

std::string oreTekst(const Beloep& b) {
    if (b.skalert)
        if (const auto ore = oreAv(*b.skalert)) return oreTekst(*ore);
    return desimalAv(b).avrund(2).tekst();
}

Desimal desimalAv(Skalert skalert) {
    if (skalert == 0) return Desimal(0);
    Skalert v = skalert < 0 ? -skalert : skalert;
    std::string siffer;
    while (v > 0) {
        siffer.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    while (siffer.size() <= static_cast<std::size_t>(kDesimaler)) siffer.push_back('0');
    std::reverse(siffer.begin(), siffer.end());
    siffer.insert(siffer.size() - kDesimaler, ".");
    if (skalert < 0) siffer.insert(0, "-");
    return Desimal::fraTekst(siffer);
}

void Tekstsum::leggTil(std::string_view tekst) {
    if (const auto s = skalertAv(tekst))
        skalert_ += *s;
    else
        resten_ += Desimal::fraTekst(tekst);
}

Desimal Tekstsum::sum() const { return skalert_ == 0 ? resten_ : desimalAv(skalert_) + resten_; }

Beloep Tekstsum::beloep() const {
    // Only a zero decimal part lets the scaled sum stand for the whole.
    if (resten_.erNull()) return {skalert_, {}};
    return {std::nullopt, sum()};
}

}  // namespace brakvo::saldo
