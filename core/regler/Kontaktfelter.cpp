/*
 * Checks the form of e-mail addresses, postcodes and colours, and words the message for a value
 * that fails. The plain tests answer yes or no, and the functions returning an optional text wrap
 * them, with no text meaning accepted. An empty e-mail or postcode counts as not filled in and
 * passes there, while a colour must be given.
 */
#include "regler/Kontaktfelter.h"

#include <algorithm>

namespace brakvo::regler {
namespace {

bool siffer(char c) { return c >= '0' && c <= '9'; }
bool hex(char c) { return siffer(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Characters that would let an address break out of a header, an argument or an HTML attribute.
bool farlig(char c) {
    // Without the cast, the bytes of letters such as æ would be negative where char is signed, and
    // would be caught as control characters.
    return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>' || c == ',' || c == ';' ||
           c == '(' || c == ')' || c == '[' || c == ']' || c == '\\' || c == 0x7f;
}

std::string sitert(std::string_view etikett) { return "«" + std::string(etikett) + "»"; }

}  // namespace

bool erEpostadresse(std::string_view t) {
    if (t.size() > 254 || std::any_of(t.begin(), t.end(), farlig)) return false;
    const auto at = t.find('@');
    if (at == std::string_view::npos || at == 0 || t.find('@', at + 1) != std::string_view::npos) return false;
    // A leading hyphen could be read as an option where the address is passed as a program
    // argument.
    if (t.front() == '-') return false;
    // The domain has a dot, no empty label and a top level of two letters or more.
    const auto domene = t.substr(at + 1);
    const auto punktum = domene.rfind('.');
    // The dot test comes first because front() needs a non-empty domain. For firma.no, size 8 less
    // dot position 5 is 3, which passes; a.b gives 2 and fails.
    return punktum != std::string_view::npos && domene.front() != '.' && domene.size() - punktum > 2 &&
           domene.find("..") == std::string_view::npos;
}

bool erPostnummer(std::string_view t) { return t.size() == 4 && std::all_of(t.begin(), t.end(), siffer); }

bool erFargeHex(std::string_view t) {
    // The length test must come first, so that front() and begin() + 1 have characters to read.
    return t.size() == 7 && t.front() == '#' && std::all_of(t.begin() + 1, t.end(), hex);
}

std::optional<std::string> epostFeil(std::string_view etikett, std::string_view verdi) {
    if (verdi.empty() || erEpostadresse(verdi)) return std::nullopt;
    return sitert(etikett) + " må være en e-postadresse, som post@firma.no.";
}

std::optional<std::string> postnummerFeil(std::string_view etikett, std::string_view verdi) {
    if (verdi.empty() || erPostnummer(verdi)) return std::nullopt;
    return sitert(etikett) + " må være fire siffer, som 0150.";
}

std::optional<std::string> fargeFeil(std::string_view etikett, std::string_view verdi) {
    if (erFargeHex(verdi)) return std::nullopt;
    return sitert(etikett) + " må være en farge som #rrggbb, for eksempel #0066CC.";
}

}  // namespace brakvo::regler
