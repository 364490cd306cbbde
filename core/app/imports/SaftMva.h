#pragma once
// The VAT codes of a SAF-T file as our internal codes. Files carry the source system's own codes
// in TaxCode and map them to the tax authority's standard codes in their tax table; a line's own
// StandardTaxCode, when it has one, comes first. A file without a tax table writes the standard
// codes themselves. A code that maps to nothing is posted without a code and counted, so the
// owner is told which codes and how many lines, never left to find them in the VAT return.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "formats/saft/SaftLeser.h"

namespace brakvo::imports {

class SaftMvakoder {
public:
    SaftMvakoder() = default;
    explicit SaftMvakoder(const std::map<std::string, std::string>& mvaTabell) : tabell_(mvaTabell) {}
    // An entry of the table as the reader meets it; the first for a code holds.
    void leggTil(const std::string& taxCode, const std::string& standardTaxCode) {
        tabell_.try_emplace(taxCode, standardTaxCode);
    }

    // The line's internal code (0 for none); an unmapped code counts its line and gives 0.
    std::int64_t kode(const saft::LestLinje& linje);
    // "MVA-koder i filen uten kjent standardkode: …", when a line had one.
    std::optional<std::string> advarsel() const;

private:
    std::map<std::string, std::string> tabell_;
    std::map<std::string, std::int64_t> ukjente_;  // the code as the file writes it → lines
};

}  // namespace brakvo::imports
