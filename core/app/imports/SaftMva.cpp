/*
 * Takes a line's VAT code to an internal one in two steps, first to a standard code and then
 * through mvaKodeForStandard, and tallies the codes that fail either step for the warning text.
 */
#include "app/imports/SaftMva.h"

#include "regler/mva/MvaKoder.h"

namespace brakvo::imports {

std::int64_t SaftMvakoder::kode(const saft::LestLinje& l) {
    if (l.taxCode.empty() && l.standardTaxCode.empty()) return 0;
    // A filled table that lacks the code leaves this empty: the code is then counted as unknown,
    // not tried as a standard code.
    std::optional<std::string> standard;
    if (!l.standardTaxCode.empty())
        standard = l.standardTaxCode;
    else if (const auto it = tabell_.find(l.taxCode); it != tabell_.end())
        standard = it->second;
    else if (tabell_.empty())
        standard = l.taxCode;
    if (standard)
        if (const auto intern = mva::mvaKodeForStandard(*standard)) return *intern;
    // Every call counts, so asking twice about one line counts it twice.
    ++ukjente_[l.taxCode.empty() ? l.standardTaxCode : l.taxCode];
    return 0;
}

std::optional<std::string> SaftMvakoder::advarsel() const {
    if (ukjente_.empty()) return std::nullopt;
    std::string liste;
    for (const auto& [kode, linjer] : ukjente_)
        liste += (liste.empty() ? "" : ", ") +
                 ("«" + kode + "» (" + std::to_string(linjer) + (linjer == 1 ? " linje)" : " linjer)"));
    return "MVA-koder i filen som ikke svarer til noen kjent MVA-kode: " + liste +
           ". Linjene importeres uten MVA-kode — sjekk dem før MVA-meldingen.";
}

}  // namespace brakvo::imports
