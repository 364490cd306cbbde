#pragma once
// An exact running sum of stored decimal texts. Plain texts with up to 18 integer digits and
// 10 decimals (every amount the books hold in practice) are added as scaled 128-bit integers,
// which is exact and cheap; anything else goes through Desimal. Summing a year of lines this way
// avoids a decimal parse and normalisation per line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "grunn/Desimal.h"

namespace brakvo::saldo {

__extension__ using Skalert = __int128;  // an amount × 10^10

// A plain stored text as its scaled value; nullopt for one Desimal must read (or refuse).
std::optional<Skalert> skalertAv(std::string_view tekst);
grunn::Desimal desimalAv(Skalert skalert);
// The scaled amount in øre, halves away from zero; none beyond 64 bits.
std::optional<std::int64_t> oreAv(Skalert skalert);
// An amount in øre as Desimal's canonical text of it ("1250.5", "-0.05", "3").
std::string oreTekst(std::int64_t ore);

// An exact amount: scaled while it can be (every plain stored text), else a decimal. Sums of
// scaled amounts stay scaled, so a running balance over a page of lines builds no decimal.
struct Beloep {
    std::optional<Skalert> skalert;
    grunn::Desimal ellers;
};
Beloep beloepAv(const grunn::Desimal& d);
grunn::Desimal desimalAv(const Beloep& b);
Beloep operator+(const Beloep& a, const Beloep& b);
Beloep operator-(const Beloep& a, const Beloep& b);
// An amount rounded to øre, in Desimal's canonical text, made without building a decimal: a reply's
// field of this type crosses as a decimal.
using Oretekst = std::string;
// Rounded to øre by the money rule, in Desimal's canonical text: what the screens are sent.
Oretekst oreTekst(const Beloep& b);

class Tekstsum {
public:
    // A stored value; the empty text (NULL) counts as 0. A text Desimal cannot read throws its
    // DesimalFeil.
    void leggTil(std::string_view tekst);
    void leggTil(const grunn::Desimal& verdi) { resten_ += verdi; }
    void leggTil(Skalert verdi) { skalert_ += verdi; }
    void leggTil(const Tekstsum& annen) {
        skalert_ += annen.skalert_;
        resten_ += annen.resten_;
    }
    grunn::Desimal sum() const;
    Beloep beloep() const;

private:
    Skalert skalert_ = 0;
    grunn::Desimal resten_;
};

}  // namespace brakvo::saldo
