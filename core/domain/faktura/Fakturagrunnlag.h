#pragma once
// An invoice as the books hold it, with what its documents need beside it, and the plain model
// the PDF writer takes made from it.
#include <optional>
#include <vector>

#include "data/poster/Grunndata.h"
#include "data/poster/Salg.h"
#include "formats/pdf/FakturaPdf.h"

namespace brakvo::faktura {

struct Fakturagrunnlag {
    data::Faktura faktura;
    std::vector<data::Fakturalinje> linjer;
    data::Firma firma;
    std::optional<data::Kunde> kunde;
    std::optional<data::Konfigurasjon> konfig;
};

// A credit note is told by the marker in the internal note.
pdf::FakturaPdfInndata pdfInndata(const Fakturagrunnlag& grunnlag);

}  // namespace brakvo::faktura
