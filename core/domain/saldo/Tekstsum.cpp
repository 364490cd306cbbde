#include "domain/saldo/Tekstsum.h"

#include <algorithm>
#include <string>

namespace brakvo::saldo {

using grunn::Desimal;

namespace {
constexpr int kDesimaler = 10;
constexpr int kMaksHeltallssiffer = 18;
}  // namespace

std::optional<Skalert> skalertAv(std::string_view tekst) {
    if (tekst.empty()) return Skalert{0};
    std::size_t i = 0;
    const bool negativ = tekst[0] == '-';
    if (negativ) ++i;
    Skalert verdi = 0;
    int heltallssiffer = 0, desimaler = 0;
    bool punktum = false;
    for (; i < tekst.size(); ++i) {
        const char c = tekst[i];
        if (c >= '0' && c <= '9') {
            if (punktum ? ++desimaler > kDesimaler : ++heltallssiffer > kMaksHeltallssiffer) return std::nullopt;
            verdi = verdi * 10 + (c - '0');
        } else if (c == '.' && !punktum && heltallssiffer > 0) {
            punktum = true;
        } else {
            return std::nullopt;
        }
    }
    if (heltallssiffer == 0 || (punktum && desimaler == 0)) return std::nullopt;
    for (int d = desimaler; d < kDesimaler; ++d) verdi *= 10;
    return negativ ? -verdi : verdi;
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

}  // namespace brakvo::saldo
