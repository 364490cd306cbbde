/*
 * Judges amounts by form first and size second. Text must pass erPlainDesimal before Desimal
 * parses it, and the result is then held against the bound; provBeloep answers a refusal with
 * nothing, lesBeloep with an exception. For a Desimal already made, gyldigBeloep adds the demand
 * for whole øre, and kontrollerBeloep reports a breach through avvisVerdi.
 */
#include "grunn/Beloepsgrense.h"

#include "grunn/BrakvoFeil.h"

namespace brakvo::grunn {

namespace {

bool erPlainDesimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    // Digits, then optionally "." and digits: "12", "12.5"; never ".5", "5." or "1e3".
    const auto siffer = [&] {
        // Each call goes on from where the last stopped, since i is shared. For "-12." the first
        // call takes "12" and the second finds no digit, so the text is refused.
        const std::size_t fra = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i > fra;
    };
    if (!siffer()) return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!siffer()) return false;
    }
    return i == s.size();
}

}  // namespace

const Desimal& maksBeloep() {
    static const Desimal maks = Desimal::fraTekst("10000000000000");
    return maks;
}

// The bound itself is outside: 9999999999999.99 passes and 10000000000000 does not, with either
// sign.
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

void avvisVerdi(std::string_view felt, const std::string& melding, const std::string& verdi) {
    throw BrakvoFeil(melding + " Fikk \"" + verdi + "\".", "utenfor_grense",
                     {{"felt", std::string(felt)}, {"verdi", verdi}});
}

// Rounding to two decimals must change nothing: 12.50 passes, 12.505 does not.
bool gyldigBeloep(const Desimal& beloep) { return innenforBeloepsgrense(beloep) && beloep == beloep.avrund(2); }

void kontrollerBeloep(const Desimal& beloep, std::string_view felt) {
    if (gyldigBeloep(beloep)) return;
    avvisVerdi(felt, std::string(felt) + " må være et beløp i hele øre, under " + maksBeloep().tekst() + " kr.",
               beloep.tekst());
}

}  // namespace brakvo::grunn
