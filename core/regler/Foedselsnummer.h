#pragma once
// The owner's national identity number, as the tax filing wants it: 11 digits, the first six a
// birth date (ddmmåå), three that tell the century, and two MOD11 check digits. A D-number (given
// to those who have none) adds 4 to the first digit of the day; it is accepted too, since the
// filing takes either.
#include <optional>
#include <string>
#include <string_view>

namespace brakvo::regler {

inline constexpr const char* kFoedselsnummerLengde = "Fødselsnummeret må ha 11 sifre.";
inline constexpr const char* kFoedselsnummerDato =
    "De seks første sifrene i fødselsnummeret er ingen gyldig fødselsdato (ddmmåå). Sjekk at du har skrevet det "
    "riktig.";
inline constexpr const char* kFoedselsnummerKontrollsiffer =
    "Fødselsnummeret har feil kontrollsiffer. Sjekk at du har skrevet det korrekt.";

// What is wrong with `tekst` as an identity number, in the words above; nullopt when nothing is.
std::optional<std::string> foedselsnummerFeil(std::string_view tekst);

}  // namespace brakvo::regler
