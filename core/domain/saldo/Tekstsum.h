#pragma once
// An exact running sum of stored decimal texts. Plain texts with up to 18 integer digits and
// 10 decimals (every amount the books hold in practice) are added as scaled 128-bit integers,
// which is exact and cheap; anything else goes through Desimal. Summing a year of lines this way
// avoids a decimal parse and normalisation per line.
#include <cstdint>
#include <optional>
#include <string_view>

#include "grunn/Desimal.h"

namespace brakvo::saldo {

__extension__ using Skalert = __int128;  // an amount × 10^10

// A plain stored text as its scaled value; nullopt for one Desimal must read (or refuse).
std::optional<Skalert> skalertAv(std::string_view tekst);
grunn::Desimal desimalAv(Skalert skalert);
// The scaled amount in øre, halves away from zero; none beyond 64 bits.
std::optional<std::int64_t> oreAv(Skalert skalert);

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

private:
    Skalert skalert_ = 0;
    grunn::Desimal resten_;
};

}  // namespace brakvo::saldo
