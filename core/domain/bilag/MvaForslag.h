#pragma once
// The voucher form's VAT: the code each line carries, the VAT line a coded line still lacks, and
// the difference between the codes and the VAT accounts that the owner is told of before posting.
// The VAT line goes to the account of the line's code, as a read receipt's VAT does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/Db.h"
#include "domain/bilag/Bilagsskjema.h"
#include "domain/mva/BilagetsMva.h"

namespace brakvo::bilag {

// A coded line taken as its amount with VAT: the line keeps the net, the VAT goes on a line of its
// own on the code's VAT account, on the same side.
struct MvaLinjeforslag {
    std::size_t linje = 0;  // index of the coded line in the form
    grunn::Desimal netto;   // the coded line's new amount
    Skjemalinje mvaLinje;
    std::int64_t kontoNummer = 0;
    std::string kontoNavn;
};

struct Mvakontroll {
    std::vector<std::int64_t> koder;  // per line: its own code, else its account's, 0 without one
    std::vector<MvaLinjeforslag> forslag;
    mva::BilagetsMva mva;
    std::optional<std::string> avvik;  // the difference named, when the codes and accounts part
};

// Refuses a code the VAT table does not know (0 means none): "Ukjent MVA-kode …".
void sjekkMvaKode(std::int64_t kode, std::size_t linjenr);

Mvakontroll kontrollerMva(db::Tilkobling& db, const std::vector<Skjemalinje>& linjer);

// The purchase of an asset at its price without VAT: the price on the asset account under the
// input code of the full rate, that VAT on its input account, and the counter line for the whole,
// its account left to the owner. Without VAT registration: the price and the counter line only.
std::vector<Skjemalinje> kjopslinjer(db::Tilkobling& db, std::int64_t kontoId, const grunn::Desimal& netto);

}  // namespace brakvo::bilag
