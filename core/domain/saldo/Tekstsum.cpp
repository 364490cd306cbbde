#include "domain/saldo/Tekstsum.h"

#include <algorithm>
#include <string>

namespace brakvo::saldo {

namespace {
constexpr int kMaksHeltallssiffer = 18;
}

void Tekstsum::leggTil(std::string_view tekst) {
    if (tekst.empty() || tekst == "0") return;
    std::size_t i = 0;
    const bool negativ = tekst[0] == '-';
    if (negativ) ++i;
    Heltall verdi = 0;
    int heltallssiffer = 0, desimaler = 0;
    bool punktum = false;
    for (; i < tekst.size(); ++i) {
        const char c = tekst[i];
        if (c >= '0' && c <= '9') {
            if (punktum ? ++desimaler > kDesimaler : ++heltallssiffer > kMaksHeltallssiffer) break;
            verdi = verdi * 10 + (c - '0');
        } else if (c == '.' && !punktum && heltallssiffer > 0) {
            punktum = true;
        } else {
            break;
        }
    }
    const bool enkel = i == tekst.size() && heltallssiffer > 0 && (!punktum || desimaler > 0);
    if (!enkel) {
        resten_ += Desimal::fraTekst(tekst);
        return;
    }
    for (int d = desimaler; d < kDesimaler; ++d) verdi *= 10;
    skalert_ += negativ ? -verdi : verdi;
}

Desimal Tekstsum::sum() const {
    if (skalert_ == 0) return resten_;
    Heltall v = skalert_ < 0 ? -skalert_ : skalert_;
    std::string siffer;
    while (v > 0) {
        siffer.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    while (siffer.size() <= static_cast<std::size_t>(kDesimaler)) siffer.push_back('0');
    std::reverse(siffer.begin(), siffer.end());
    siffer.insert(siffer.size() - kDesimaler, ".");
    if (skalert_ < 0) siffer.insert(0, "-");
    return Desimal::fraTekst(siffer) + resten_;
}

}  // namespace brakvo::saldo
