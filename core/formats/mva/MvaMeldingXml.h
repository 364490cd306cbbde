#pragma once
// The VAT-return XML in the tax authority's format (skattemeldingformerverdiavgift v1.0), laid out
// with two spaces per level, and its file name.
#include <string>

#include "domain/mva/MvaMelding.h"

namespace brakvo::mva {

inline constexpr const char* kMvaMeldingNavnerom =
    "no:skatteetaten:fastsetting:avgift:mva:skattemeldingformerverdiavgift:v1.0";

// UTF-8 without byte-order mark, lines separated by a single line feed, none after the last.
std::string mvaMeldingTilXml(const MvaMelding& melding);

// "mva-melding-<orgnr>-<år>-T<termin>.xml"
std::string mvaMeldingFilnavn(const std::string& organisasjonsnummer, int aar, int termin);

}  // namespace brakvo::mva
