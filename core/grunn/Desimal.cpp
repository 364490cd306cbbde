/*
 * Does exact decimal arithmetic on a big integer mantissa times a power of ten. Results of
 * arithmetic pass through the private constructor, where normaliser rounds to kPresisjon digits
 * and strips trailing zeros. Parsing strips zeros too but keeps all digits, so a value just read
 * can be longer than kPresisjon. Equality and the text form depend on this stripped form. Powers
 * of ten and digit counts from the helpers align, round and compare values.
 */
#include "grunn/Desimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace brakvo::grunn {
namespace {

using Heltall = boost::multiprecision::cpp_int;

// A parsed exponent beyond this is refused rather than expanded into a gigantic integer.
constexpr std::int64_t kMaksEksponent = 1'000'000;

// Squares b once per bit of n and multiplies in the bits that are set: n = 5 gives 10 · 10^4. Zero
// or a negative n gives 1.
Heltall tierpotens(std::int64_t n) {
    Heltall r = 1;
    static const Heltall ti = 10;
    Heltall b = ti;
    while (n > 0) {
        if (n & 1) r *= b;
        b *= b;
        n >>= 1;
    }
    return r;
}

Heltall magnitude(const Heltall& m) { return m < 0 ? Heltall(-m) : m; }

// Amounts nearly always fit in 64 bits; their digits are counted and written without the
// library's text conversion, which divides by ten digit by digit.
std::optional<std::uint64_t> smaaMagnitude(const Heltall& m) {
    static const Heltall grense = std::numeric_limits<std::uint64_t>::max();
    if (m > grense || -m > grense) return std::nullopt;
    return m < 0 ? static_cast<std::uint64_t>(-m) : static_cast<std::uint64_t>(m);
}

std::string sifferAv(const Heltall& m) {
    if (const auto u = smaaMagnitude(m)) return std::to_string(*u);
    return magnitude(m).str();
}

std::int64_t antallSiffer(const Heltall& m) {
    // Zero counts as one digit, like its text "0".
    if (m == 0) return 1;
    if (auto u = smaaMagnitude(m)) {
        std::int64_t n = 1;
        for (; *u >= 10; *u /= 10) ++n;
        return n;
    }
    return static_cast<std::int64_t>(magnitude(m).str().size());
}

// Divides the magnitude of m by 10^k and rounds the quotient by the mode; the sign is kept.
Heltall delOgRund(const Heltall& m, std::int64_t k, Avrunding modus) {
    // Nothing to cut off, so the value stays exact.
    if (k <= 0) return m;
    const bool negativ = m < 0;
    const Heltall mag = negativ ? Heltall(-m) : m;
    const Heltall d = tierpotens(k);
    Heltall q = mag / d;
    const Heltall r = mag % d;
    bool opp = false;
    switch (modus) {
        // Comparing 2r with d keeps the tie test in integers. With k = 1, 125 leaves r = 5 and 10
        // >= 10 rounds up to 13; -125 becomes -13 here but -12 in the next mode, where a negative
        // tie stays.
        case Avrunding::HalvOpp:
            opp = 2 * r >= d;
            break;
        case Avrunding::HalvMotPlussUendelig:
            opp = negativ ? 2 * r > d : 2 * r >= d;
            break;
        case Avrunding::Ned:
            opp = false;
            break;
        case Avrunding::Gulv:
            // q is a magnitude, so raising it moves a negative value down: -121 with k = 1 gives
            // -13.
            opp = negativ && r != 0;
            break;
        case Avrunding::Tak:
            opp = !negativ && r != 0;
            break;
    }
    if (opp) ++q;
    return negativ ? Heltall(-q) : q;
}

[[noreturn]] void ugyldig(std::string_view tekst) {
    throw DesimalFeil("Ugyldig tall: \"" + std::string(tekst) + "\".");
}

}  // namespace

Desimal::Desimal(std::int64_t heltall) : mantisse_(heltall), eksponent_(0) { normaliser(); }

Desimal::Desimal(Heltall mantisse, std::int64_t eksponent) : mantisse_(std::move(mantisse)), eksponent_(eksponent) {
    normaliser();
}

// Gives each value one form, with zero as 0 × 10^0. Rounding comes before stripping because a
// carry can create new zeros: 21 nines round to 10^20, which then strips to mantissa 1.
void Desimal::normaliser() {
    if (mantisse_ == 0) {
        eksponent_ = 0;
        return;
    }
    const std::int64_t n = antallSiffer(mantisse_);
    if (n > kPresisjon) {
        mantisse_ = delOgRund(mantisse_, n - kPresisjon, Avrunding::HalvOpp);
        eksponent_ += n - kPresisjon;
    }
    while (mantisse_ != 0 && mantisse_ % 10 == 0) {
        mantisse_ /= 10;
        ++eksponent_;
    }
}

Desimal Desimal::fraTekst(std::string_view tekst) {
    auto d = prov(tekst);
    if (!d) ugyldig(tekst);
    return *d;
}

std::optional<Desimal> Desimal::prov(std::string_view s) {
    std::size_t i = 0;
    bool negativ = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negativ = s[i++] == '-';
    std::string siffer;
    std::int64_t etterKomma = 0;
    bool sett = false, komma = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            siffer.push_back(c);
            sett = true;
            if (komma) ++etterKomma;
        } else if (c == '.' && !komma) {
            komma = true;
        } else {
            break;
        }
    }
    // At least one digit is required, so "", "-" and "." are refused, while "5." and ".5" pass.
    if (!sett) return std::nullopt;
    std::int64_t eksp = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool eNeg = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) eNeg = s[i++] == '-';
        const std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        // Nine digits at most keep the exponent well inside 64 bits, so from_chars cannot
        // overflow.
        if (i == start || i - start > 9) return std::nullopt;
        std::from_chars(s.data() + start, s.data() + i, eksp);
        if (eNeg) eksp = -eksp;
    }
    // Characters left over, such as a trailing blank, make the whole text invalid.
    if (i != s.size() || std::llabs(eksp) > kMaksEksponent) return std::nullopt;
    const auto start = siffer.find_first_not_of('0');
    Desimal d;
    // Only zeros were given, so the sign and exponent are dropped and "-0e5" is plain zero.
    if (start == std::string::npos) return d;
    // Up to 19 digits fit in 64 bits and skip the library's reading of text.
    const std::string_view tall = std::string_view(siffer).substr(start);
    if (std::uint64_t u = 0; tall.size() <= 19) {
        std::from_chars(tall.data(), tall.data() + tall.size(), u);
        d.mantisse_ = u;
    } else {
        d.mantisse_ = Heltall(std::string(tall));
    }
    if (negativ) d.mantisse_ = -d.mantisse_;
    // "1250.50" has digits 125050 and two decimals, so the exponent is -2; the loop below makes it
    // 12505 × 10^-1. The mantissa is not zero here, so that loop ends.
    d.eksponent_ = eksp - etterKomma;
    // Reading keeps every digit given; only arithmetic rounds to the precision.
    while (d.mantisse_ % 10 == 0) {
        d.mantisse_ /= 10;
        ++d.eksponent_;
    }
    return d;
}

Desimal Desimal::fraDouble(double v) {
    if (!std::isfinite(v)) throw DesimalFeil("Ugyldig tall: \"" + std::to_string(v) + "\".");
    char buf[40];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    return fraTekst(std::string_view(buf, static_cast<std::size_t>(p - buf)));
}

std::string Desimal::tekst() const {
    if (mantisse_ == 0) return "0";
    const bool negativ = mantisse_ < 0;
    const std::string siffer = sifferAv(mantisse_);
    const auto n = static_cast<std::int64_t>(siffer.size());
    const std::int64_t vitenskapelig = n - 1 + eksponent_;  // exponent of the leading digit
    std::string ut = negativ ? "-" : "";
    // 15 × 10^-8 has its leading digit at exponent -7 and becomes "1.5e-7".
    if (vitenskapelig <= -7 || vitenskapelig >= 21) {
        ut += siffer[0];
        if (n > 1) ut += "." + siffer.substr(1);
        ut += "e";
        ut += vitenskapelig < 0 ? "-" : "+";
        ut += std::to_string(std::llabs(vitenskapelig));
        return ut;
    }
    if (eksponent_ >= 0) return ut + siffer + std::string(static_cast<std::size_t>(eksponent_), '0');
    // Digits before the point: 12505 × 10^-1 has 5 - 1 = 4 and gives "1250.5". For 5 × 10^-3 it is
    // -2, so two zeros follow "0." and the text is "0.005".
    const std::int64_t heltallsSiffer = n + eksponent_;
    if (heltallsSiffer > 0)
        return ut + siffer.substr(0, static_cast<std::size_t>(heltallsSiffer)) + "." +
               siffer.substr(static_cast<std::size_t>(heltallsSiffer));
    return ut + "0." + std::string(static_cast<std::size_t>(-heltallsSiffer), '0') + siffer;
}

std::string Desimal::medDesimaler(int desimaler, Avrunding modus) const {
    const Desimal r = avrund(desimaler, modus);
    // The sign comes from the rounded value, so -0.001 with two decimals is "0.00" without a
    // minus.
    const bool negativ = r.mantisse_ < 0;
    // Scale to exactly `desimaler` decimals as an integer, then place the point.
    Heltall skalert = magnitude(r.mantisse_);
    const std::int64_t skift = r.eksponent_ + desimaler;
    if (skift >= 0) skalert *= tierpotens(skift);
    std::string siffer = skalert.str();
    // Pads so that one digit stands before the point: 0.05 with two decimals scales to "5", is
    // padded to "005" and becomes "0.05".
    if (static_cast<int>(siffer.size()) <= desimaler)
        siffer.insert(0, static_cast<std::size_t>(desimaler) - siffer.size() + 1, '0');
    std::string ut = negativ ? "-" : "";
    if (desimaler <= 0) return ut + siffer;
    const std::size_t punkt = siffer.size() - static_cast<std::size_t>(desimaler);
    return ut + siffer.substr(0, punkt) + "." + siffer.substr(punkt);
}

double Desimal::tilDouble() const { return std::strtod(tekst().c_str(), nullptr); }

// A value with few enough decimals is returned untouched, even when it was read with more than
// kPresisjon digits. A negative desimaler rounds left of the point: 1250 with -2 cuts one digit
// from 125 × 10^1 and gives 13 × 10^2.
Desimal Desimal::avrund(int desimaler, Avrunding modus) const {
    if (-eksponent_ <= desimaler) return *this;
    const std::int64_t k = -eksponent_ - desimaler;
    return Desimal(delOgRund(mantisse_, k, modus), -desimaler);
}

Desimal Desimal::abs() const {
    Desimal d = *this;
    if (d.mantisse_ < 0) d.mantisse_ = -d.mantisse_;
    return d;
}

Desimal Desimal::operator-() const {
    Desimal d = *this;
    d.mantisse_ = -d.mantisse_;
    return d;
}

Desimal operator+(const Desimal& a, const Desimal& b) {
    // The other operand goes through the constructor so that a long value just read is still
    // rounded to kPresisjon.
    if (a.erNull()) return Desimal(b.mantisse_, b.eksponent_);
    if (b.erNull()) return Desimal(a.mantisse_, a.eksponent_);
    // An addend wholly below the 22nd digit of a value of at most 20 digits cannot change the
    // rounded sum; skipping it also avoids aligning wildly different exponents.
    const std::int64_t topA = antallSiffer(a.mantisse_) + a.eksponent_;
    const std::int64_t topB = antallSiffer(b.mantisse_) + b.eksponent_;
    if (topA - topB > Desimal::kPresisjon + 2 && antallSiffer(a.mantisse_) <= Desimal::kPresisjon) return a;
    if (topB - topA > Desimal::kPresisjon + 2 && antallSiffer(b.mantisse_) <= Desimal::kPresisjon) return b;
    // Both are brought to the lower exponent, which loses nothing: 12.5 + 0.25 becomes 1250 + 25
    // at 10^-2. The constructor then rounds once.
    const std::int64_t e = std::min(a.eksponent_, b.eksponent_);
    return Desimal(a.mantisse_ * tierpotens(a.eksponent_ - e) + b.mantisse_ * tierpotens(b.eksponent_ - e), e);
}

// Negation does not round, so the difference is rounded only once, in the sum.
Desimal operator-(const Desimal& a, const Desimal& b) { return a + (-b); }

Desimal operator*(const Desimal& a, const Desimal& b) {
    return Desimal(a.mantisse_ * b.mantisse_, a.eksponent_ + b.eksponent_);
}

Desimal operator/(const Desimal& a, const Desimal& b) {
    if (b.erNull()) throw DesimalFeil("Kan ikke dele på null.");
    if (a.erNull()) return Desimal();
    // Enough quotient digits that the digit after the 20th is known; the truncated rest cannot
    // change a half-up decision.
    const std::int64_t skift =
        std::max<std::int64_t>(0, Desimal::kPresisjon + 2 + antallSiffer(b.mantisse_) - antallSiffer(a.mantisse_));
    // For 1 / 3 the shift is 22, so q holds 22 threes and the exponent is -22; the constructor
    // rounds it to 20 digits.
    const Heltall q = (a.mantisse_ * tierpotens(skift)) / b.mantisse_;
    return Desimal(q, a.eksponent_ - b.eksponent_ - skift);
}

// Comparing the fields is enough because equal values share one stripped form.
bool operator==(const Desimal& a, const Desimal& b) {
    return a.mantisse_ == b.mantisse_ && a.eksponent_ == b.eksponent_;
}

std::strong_ordering operator<=>(const Desimal& a, const Desimal& b) {
    const int sa = a.mantisse_ < 0 ? -1 : (a.mantisse_ > 0 ? 1 : 0);
    const int sb = b.mantisse_ < 0 ? -1 : (b.mantisse_ > 0 ? 1 : 0);
    if (sa != sb || sa == 0) return sa <=> sb;
    const std::int64_t topA = antallSiffer(a.mantisse_) + a.eksponent_;
    const std::int64_t topB = antallSiffer(b.mantisse_) + b.eksponent_;
    // Different tops settle the order without building large powers of ten. For negative values
    // the larger magnitude is the smaller number, so the operands swap.
    if (topA != topB) return sa > 0 ? topA <=> topB : topB <=> topA;
    // With equal tops the exponents differ only by the difference in digit counts, which bounds
    // the scaling below.
    const std::int64_t e = std::min(a.eksponent_, b.eksponent_);
    const Desimal::Heltall x = a.mantisse_ * tierpotens(a.eksponent_ - e);
    const Desimal::Heltall y = b.mantisse_ * tierpotens(b.eksponent_ - e);
    return x < y ? std::strong_ordering::less : (x > y ? std::strong_ordering::greater : std::strong_ordering::equal);
}

}  // namespace brakvo::grunn
