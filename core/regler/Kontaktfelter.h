// The settings' contact and colour fields as they are stored: an e-mail address, a Norwegian
// postcode and the invoice colours. The colours go into the invoice PDF and the mail service's
// HTML, so nothing but #rrggbb may reach them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brakvo::regler {

bool erEpostadresse(std::string_view tekst);
bool erPostnummer(std::string_view tekst);
bool erFargeHex(std::string_view tekst);

// The refusal for one field, or none when the value may be stored (an empty address or
// postcode may: the field is optional); `etikett` is the field's label on the screen.
std::optional<std::string> epostFeil(std::string_view etikett, std::string_view verdi);
std::optional<std::string> postnummerFeil(std::string_view etikett, std::string_view verdi);
std::optional<std::string> fargeFeil(std::string_view etikett, std::string_view verdi);

}  // namespace brakvo::regler
