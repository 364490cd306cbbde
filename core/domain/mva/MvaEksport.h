#pragma once
// Export of one term's VAT return from the books: the company's organisation number, the vouchers
// of the accounting year outside the trash, the return built from them and its XML file.
#include <filesystem>
#include <string>
#include <vector>

#include "db/Db.h"
#include "domain/mva/MvaMelding.h"
#include "grunn/Klokke.h"

namespace brakvo::mva {

struct MvaEksport {
    MvaMeldingBygg bygg;
    std::string terminNavn;  // "1. termin (jan-feb)"
    std::string filnavn;     // "mva-melding-<orgnr>-<år>-T<termin>.xml"
    std::string xml;
};

// The accounting year's vouchers outside the trash and their lines voucher by voucher, as the
// return reads them; a posted line that does not read whole is refused.
struct AaretsBilag {
    std::vector<data::Bilag> bilag;
    std::vector<data::Bilagslinje> linjer;
};
AaretsBilag lesAaretsBilag(db::Tilkobling& db, const grunn::Klokke& klokke, int aar);

// Refuses, with the screen's messages, a missing company, an organisation number that is not nine
// digits and a term without coded lines, before any file dialog opens.
MvaEksport forberedMvaEksport(db::Tilkobling& db, const grunn::Klokke& klokke, int aar, int termin);

// Builds the return afresh and writes its XML to the chosen path in one atomic replace.
MvaEksport lagreMvaMelding(db::Tilkobling& db, const grunn::Klokke& klokke, int aar, int termin,
                           const std::filesystem::path& sti);

}  // namespace brakvo::mva
