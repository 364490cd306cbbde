#pragma once
// The VAT screen's check of the return against the books: the figures the file will file for the
// term, what the VAT accounts hold, by how much they differ, and the vouchers that cause it.
#include <cstdint>
#include <string>
#include <vector>

#include "db/Db.h"
#include "domain/mva/BilagetsMva.h"
#include "domain/mva/MvaMelding.h"
#include "grunn/Klokke.h"

namespace brakvo::mva {

struct Avviksbilag {
    std::int64_t id = 0;
    std::string nummer;
    std::string dato;
    std::string beskrivelse;
    BilagetsMva mva;
    bool annetRegnskapsaar = false;  // dated in the term, kept in another year's books: not in the file
};

struct MvaAvstemming {
    Meldingslinjer melding;  // the file's lines and its fastsattMerverdiavgift
    std::vector<std::int64_t> ukjenteMvaKoder;
    grunn::Desimal mvaKontoer;  // to pay by the VAT accounts (negative: to get back)
    grunn::Desimal differanse;  // mvaKontoer − the file's figure; what is not in the list is the file's whole kroner
    std::vector<Avviksbilag> bilag;  // in date order
};

// `mvaKontoer` is the screen's own settlement of the VAT accounts for the term.
MvaAvstemming avstemMva(db::Tilkobling& db, const grunn::Klokke& klokke, int aar, int termin,
                        const grunn::Desimal& mvaKontoer);

}  // namespace brakvo::mva
