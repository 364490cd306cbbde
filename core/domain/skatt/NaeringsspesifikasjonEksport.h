#pragma once
// The næringsspesifikasjon of one income year from the books: built, written and checked for the
// preview, then written again to the path the owner picked, in one atomic replace.
#include <filesystem>
#include <optional>
#include <string>

#include "db/Db.h"
#include "domain/skatt/NaeringsspesifikasjonBygger.h"
#include "domain/skatt/NaeringsspesifikasjonValidering.h"
#include "grunn/Klokke.h"

namespace brakvo::skatt {

struct Naeringsspesifikasjonsutkast {
    NaeringsspesifikasjonBygg bygg;
    std::optional<std::string> xml;  // none for a year without a schema version here
    Validering validering;
    std::optional<std::string> organisasjonsnummer;  // the company's, none when empty
    std::string filnavn;                             // "naeringsspesifikasjon-<år>.xml"
};

// Refuses an identity number that is none (regler::foedselsnummerFeil says why) and a missing
// company.
Naeringsspesifikasjonsutkast forhaandsvisNaeringsspesifikasjon(db::Tilkobling& db, const grunn::Klokke& klokke, int aar,
                                                               const std::string& foedselsnummer);

// Builds it afresh; refuses one with errors, naming the first, and writes nothing then.
Naeringsspesifikasjonsutkast lagreNaeringsspesifikasjon(db::Tilkobling& db, const grunn::Klokke& klokke, int aar,
                                                        const std::string& foedselsnummer,
                                                        const std::filesystem::path& sti);

}  // namespace brakvo::skatt
