#include "grunn/Beloepsgrense.h"

namespace brakvo::grunn {

namespace {

bool erPlainDesimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t siffer = 0;
    bool punktum = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            ++siffer;
        } else if (c == '.' && !punktum && siffer > 0) {  // ".5" is no plain decimal
            punktum = true;
        } else {
            return false;
        }
    }
    return siffer > 0 && s.back() != '.';
}

}  // namespace

const Desimal& maksBeloep() {
    static const Desimal maks = Desimal::fraTekst("10000000000000");
    return maks;
}

bool innenforBeloepsgrense(const Desimal& beloep) { return beloep.abs() < maksBeloep(); }

std::optional<Desimal> provBeloep(std::string_view tekst) {
    if (!erPlainDesimal(tekst)) return std::nullopt;
    auto d = Desimal::prov(tekst);
    if (!d || !innenforBeloepsgrense(*d)) return std::nullopt;
    return d;
}

Desimal lesBeloep(std::string_view tekst, std::string_view felt) {
    if (!erPlainDesimal(tekst))
        throw DesimalFeil("Ugyldig beløp i " + std::string(felt) + ": \"" + std::string(tekst) + "\".");
    auto d = Desimal::prov(tekst);
    if (!d) throw DesimalFeil("Ugyldig beløp i " + std::string(felt) + ": \"" + std::string(tekst) + "\".");
    if (!innenforBeloepsgrense(*d))
        throw DesimalFeil("Beløpet i " + std::string(felt) + " er utenfor gyldig område: \"" + std::string(tekst) +
                          "\".");
    return *d;
}

}  // namespace brakvo::grunn
