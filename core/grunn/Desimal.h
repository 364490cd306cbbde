#pragma once
// The money amount: a decimal value kept to 20 significant digits, every operation rounded half
// away from zero (a negative amount rounds as the mirror of the positive one). Stored as its
// canonical text, which reads back to the same value.
#include <boost/multiprecision/cpp_int.hpp>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "grunn/BrakvoFeil.h"

namespace brakvo::grunn {

class DesimalFeil : public BrakvoFeil {
public:
    explicit DesimalFeil(const std::string& melding) : BrakvoFeil(melding, "ugyldig_tall") {}
};

enum class Avrunding {
    HalvOpp,               // halves away from zero (the default everywhere)
    HalvMotPlussUendelig,  // halves towards +∞: 12.5 → 13, −12.5 → −12 (whole kroner in the tax XML)
    Ned,                   // towards zero
    Gulv,                  // towards −∞
    Tak,                   // towards +∞
};

class Desimal {
public:
    static constexpr int kPresisjon = 20;  // significant digits

    Desimal() = default;
    Desimal(std::int64_t heltall);  // NOLINT(google-explicit-constructor): 0, 100, -1 read naturally
    Desimal(int heltall) : Desimal(static_cast<std::int64_t>(heltall)) {}

    // Plain or exponent notation with an optional sign: "1250.50", "-3", ".5", "1e-7", "+2".
    // Throws DesimalFeil for anything else (blanks included).
    static Desimal fraTekst(std::string_view tekst);
    static std::optional<Desimal> prov(std::string_view tekst);
    // Through the double's shortest round-trip text, so 0.1 becomes exactly 0.1.
    static Desimal fraDouble(double d);

    // Canonical text: plain notation, no trailing zeros, exponent only below 1e-6 or from 1e21,
    // never "-0".
    std::string tekst() const;
    // Fixed notation with exactly `desimaler` decimals, rounded by `modus` ("1250.50").
    std::string medDesimaler(int desimaler, Avrunding modus = Avrunding::HalvOpp) const;
    double tilDouble() const;

    Desimal avrund(int desimaler = 0, Avrunding modus = Avrunding::HalvOpp) const;
    Desimal abs() const;
    Desimal operator-() const;
    bool erNull() const { return mantisse_ == 0; }
    bool erNegativ() const { return mantisse_ < 0; }
    bool erPositiv() const { return mantisse_ > 0; }

    friend Desimal operator+(const Desimal& a, const Desimal& b);
    friend Desimal operator-(const Desimal& a, const Desimal& b);
    friend Desimal operator*(const Desimal& a, const Desimal& b);
    // Carried to 20 significant digits. Throws DesimalFeil on division by zero.
    friend Desimal operator/(const Desimal& a, const Desimal& b);
    Desimal& operator+=(const Desimal& b) { return *this = *this + b; }
    Desimal& operator-=(const Desimal& b) { return *this = *this - b; }
    Desimal& operator*=(const Desimal& b) { return *this = *this * b; }
    Desimal& operator/=(const Desimal& b) { return *this = *this / b; }

    friend bool operator==(const Desimal& a, const Desimal& b);
    friend std::strong_ordering operator<=>(const Desimal& a, const Desimal& b);

private:
    using Heltall = boost::multiprecision::cpp_int;
    Desimal(Heltall mantisse, std::int64_t eksponent);  // value = mantisse × 10^eksponent
    void normaliser();                                  // drop trailing zeros, then keep kPresisjon significant digits
    Heltall mantisse_ = 0;
    std::int64_t eksponent_ = 0;
};

}  // namespace brakvo::grunn
