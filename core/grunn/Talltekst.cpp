#include "grunn/Talltekst.h"

#include <algorithm>

namespace brakvo::grunn {

namespace {

std::string utenTegn(std::string_view tekst, char tegn) {
    std::string ut;
    for (char c : tekst)
        if (c != tegn) ut += c;
    return ut;
}

// "1,50" → "1.50"; "1,500" and "1,5,00" → "1500".
std::string enSkilletegn(std::string_view tekst, char tegn) {
    const auto antall = std::count(tekst.begin(), tekst.end(), tegn);
    const auto pos = tekst.find(tegn);
    if (antall == 1 && tekst.size() - pos - 1 == 2) {
        std::string ut(tekst);
        ut[pos] = '.';
        return ut;
    }
    return utenTegn(tekst, tegn);
}

}  // namespace

std::string normaliserTallTekst(std::string_view tekst) {
    const auto komma = tekst.rfind(',');
    const auto punktum = tekst.rfind('.');
    if (komma != std::string_view::npos && punktum != std::string_view::npos) {
        if (komma > punktum) {
            std::string ut = utenTegn(tekst, '.');
            ut[ut.find(',')] = '.';
            return ut;
        }
        return utenTegn(tekst, ',');
    }
    if (komma != std::string_view::npos) return enSkilletegn(tekst, ',');
    if (punktum != std::string_view::npos) return enSkilletegn(tekst, '.');
    return std::string(tekst);
}

}  // namespace brakvo::grunn
