#include "regler/Foedselsnummer.h"

#include <algorithm>

#include "grunn/Dato.h"
#include "regler/Kontrollsiffer.h"

namespace brakvo::regler {

namespace {

int tall(std::string_view sifre) {
    int n = 0;
    for (const char c : sifre) n = n * 10 + (c - '0');
    return n;
}

// The birth year from its two digits and the individual number (digits 7–9), by the ranges the
// population register hands out; nullopt for a pair no range gives.
std::optional<int> foedselsaar(int aa, int individ) {
    if (individ <= 499) return 1900 + aa;
    if (individ <= 749 && aa >= 54) return 1800 + aa;
    if (aa <= 39) return 2000 + aa;
    if (individ >= 900) return 1900 + aa;
    return std::nullopt;
}

bool harGyldigDato(std::string_view n) {
    int dag = tall(n.substr(0, 2));
    if (dag > 40) dag -= 40;  // a D-number
    const int maaned = tall(n.substr(2, 2));
    const auto aar = foedselsaar(tall(n.substr(4, 2)), tall(n.substr(6, 3)));
    return aar && maaned >= 1 && maaned <= 12 && dag >= 1 && dag <= grunn::Dato::dagerIMaaned(*aar, maaned);
}

}  // namespace

std::optional<std::string> foedselsnummerFeil(std::string_view tekst) {
    if (tekst.size() != 11 || !std::all_of(tekst.begin(), tekst.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return kFoedselsnummerLengde;
    if (!harGyldigDato(tekst)) return kFoedselsnummerDato;
    if (!erGyldigFoedselsnummer(tekst)) return kFoedselsnummerKontrollsiffer;
    return std::nullopt;
}

}  // namespace brakvo::regler
