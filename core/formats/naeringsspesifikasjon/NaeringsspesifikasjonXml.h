#pragma once
// The næringsspesifikasjon as XML in the schema version of its income year, two spaces per level,
// and its file name.
#include <string>

#include "formats/naeringsspesifikasjon/Naeringsspesifikasjon.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::naeringsspesifikasjon {

// Refuses, with ustottetInntektsaar(), a year that has no schema version here.
std::string naeringsspesifikasjonTilXml(const Naeringsspesifikasjon& n);

// "naeringsspesifikasjon-<år>.xml"
std::string naeringsspesifikasjonFilnavn(int inntektsaar);

}  // namespace brakvo::naeringsspesifikasjon
