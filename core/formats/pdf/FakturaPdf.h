#pragma once
// The invoice and credit-note document: one column on A4, the seller and title at the top, the
// recipient and dates, the line table, the totals, and a payment footer on every page. A long
// invoice continues on further pages with the table's header repeated; the body never runs
// into the footer.
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Grunndata.h"
#include "data/poster/Salg.h"

namespace brakvo::pdf {

struct FakturaPdfInndata {
    data::Faktura faktura;
    std::vector<data::Fakturalinje> linjer;
    data::Firma firma;
    std::optional<data::Kunde> kunde;
    std::optional<data::Konfigurasjon> konfig;
};

// The PDF's bytes. Throws PdfFeil when the writer fails.
std::string genererFakturaPDF(const FakturaPdfInndata& inn);

}  // namespace brakvo::pdf
