#pragma once
// ISO calendar dates ("YYYY-MM-DD", four-digit years) and the month arithmetic the books use.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "grunn/BrakvoFeil.h"

namespace brakvo::grunn {

class UgyldigDato : public BrakvoFeil {
public:
    explicit UgyldigDato(std::string_view tekst)
        : BrakvoFeil("Ugyldig dato: \"" + std::string(tekst) + "\".", "ugyldig_dato") {}
};

struct Dato {
    int aar = 1970;
    int maaned = 1;  // 1–12
    int dag = 1;     // 1–31

    // Only dates that exist in the calendar, written exactly as YYYY-MM-DD.
    static std::optional<Dato> prov(std::string_view tekst);
    static Dato fraTekst(std::string_view tekst);  // throws UgyldigDato
    std::string tekst() const;

    static bool erSkuddaar(int aar);
    static int dagerIMaaned(int aar, int maaned);

    // Steps whole months; a day past the end of the target month becomes its last day
    // (31 January + 1 month = 28/29 February).
    Dato leggTilMaaneder(int antall) const;
    Dato leggTilDager(int antall) const;
    Dato sisteDagIMaaneden() const { return {aar, maaned, dagerIMaaned(aar, maaned)}; }
    int dagIAaret() const;   // 1 January = 1
    long dagnummer() const;  // days since 1970-01-01
    static Dato fraDagnummer(long dager);

    friend auto operator<=>(const Dato&, const Dato&) = default;
};

}  // namespace brakvo::grunn
