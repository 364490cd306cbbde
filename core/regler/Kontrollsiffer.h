#pragma once
// The MOD11 check digit that Norwegian organisation numbers, bank account numbers and national
// identity numbers end with.
// A typo in either travels on every invoice and filing, so the company's own are checked on save.
#include <string_view>

namespace brakvo::regler {

// Spaces and points between the digits are allowed ("923 609 016", "1234.56.78903").
bool erGyldigOrganisasjonsnummer(std::string_view tekst);  // 9 digits
bool erGyldigKontonummer(std::string_view tekst);          // 11 digits
// Exactly 11 digits with both check digits right; nothing else between them.
bool erGyldigFoedselsnummer(std::string_view tekst);

}  // namespace brakvo::regler
