#pragma once
// The VAT-return XML in the tax authority's format (skattemeldingformerverdiavgift v1.0), laid out
// with two spaces per level, and its file name.
#include <optional>
#include <string>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::mva {

inline constexpr const char* kMvaMeldingNavnerom =
    "no:skatteetaten:fastsetting:avgift:mva:skattemeldingformerverdiavgift:v1.0";

// The return as the file carries it, filled by the VAT service. A line, amounts in whole kroner
// (R082); `grunnlag` and `sats` are there exactly when the code's rules want them, `merknad`
// where a rule demands one:
struct MvaSpesifikasjonslinje {
    std::string mvaKode;
    std::string mvaKodeRegnskapsystem;
    std::optional<grunn::Desimal> grunnlag;
    std::optional<std::string> sats;
    grunn::Desimal merverdiavgift;
    std::optional<std::string> merknad;
};

struct MvaMelding {
    std::string regnskapssystemsreferanse;
    std::string systemnavn;
    std::string systemversjon;
    std::string skattleggingsperiodeToMaaneder;
    int aar = 0;
    grunn::Desimal fastsattMerverdiavgift;  // the sum of the lines' rounded VAT
    std::vector<MvaSpesifikasjonslinje> mvaSpesifikasjonslinje;
    std::optional<std::string> kundeIdentifikasjonsnummer;
    std::string organisasjonsnummer;
    std::string meldingskategori;
    std::optional<std::string> merknad;
};

// UTF-8 without byte-order mark, lines separated by a single line feed, none after the last.
std::string mvaMeldingTilXml(const MvaMelding& melding);

// "mva-melding-<orgnr>-<år>-T<termin>.xml"
std::string mvaMeldingFilnavn(const std::string& organisasjonsnummer, int aar, int termin);

}  // namespace brakvo::mva
