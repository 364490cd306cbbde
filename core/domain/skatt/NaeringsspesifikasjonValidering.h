#pragma once
// The checks of a næringsspesifikasjon before the owner uploads it: the identity number, the year
// and its schema version, the business data, sums that look wrong, amounts left out, and — when
// the written text is given — that it parses with the right root and namespace.
#include <optional>
#include <string>
#include <vector>

#include "formats/naeringsspesifikasjon/Naeringsspesifikasjon.h"

namespace brakvo::skatt {

struct Valideringsfunn {
    std::string felt;  // "partsreferanse", "(rot)", …
    std::string melding;
    std::string alvorlighet;  // "feil" or "advarsel"
};

struct Validering {
    bool gyldig = true;                 // no finding is a "feil"
    std::vector<Valideringsfunn> feil;  // errors and warnings in the order found
};

// The content rules always; the XML rules only with a text, after them.
Validering validerNaeringsspesifikasjon(const naeringsspesifikasjon::Naeringsspesifikasjon& n,
                                        const std::optional<std::string>& xml = std::nullopt);

}  // namespace brakvo::skatt
