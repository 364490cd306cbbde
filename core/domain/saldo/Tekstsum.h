#pragma once
// An exact running sum of stored decimal texts. Plain texts with up to 18 integer digits and
// 10 decimals (every amount the books hold in practice) are added as scaled 128-bit integers,
// which is exact and cheap; anything else goes through Desimal. Summing a year of lines this way
// avoids a decimal parse and normalisation per line.
#include <string_view>

#include "grunn/Desimal.h"

namespace brakvo::saldo {

class Tekstsum {
public:
    // A stored value; the empty text (NULL) counts as 0. A text Desimal cannot read throws its
    // DesimalFeil.
    void leggTil(std::string_view tekst);
    void leggTil(const Desimal& verdi) { resten_ += verdi; }
    Desimal sum() const;

private:
    __extension__ using Heltall = __int128;
    static constexpr int kDesimaler = 10;
    Heltall skalert_ = 0;  // value × 10^kDesimaler
    Desimal resten_;
};

}  // namespace brakvo::saldo
