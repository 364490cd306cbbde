#pragma once
// The SAF-T Financial export of one accounting year: the company, every account with its opening
// and closing balance, the customers, the VAT codes in use and every posted voucher with its
// lines. The vouchers are read once, one at a time: the journal is written ahead into a file of
// the run's private folder while the totals and closing balances the file states before it are
// summed, so memory stays flat however large the year. It is written on a thread of its own
// while the next vouchers are read.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "db/Db.h"
#include "grunn/Klokke.h"

namespace brakvo::app {

struct UtelattBilag {
    std::string nummer;
    std::string grunn;  // why, as the owner reads it: "linje uten konto", "ugyldig dato «…»"
};

struct SaftResultat {
    std::int64_t antallBilag = 0;             // written transactions
    std::vector<UtelattBilag> utelatteBilag;  // vouchers left out, in voucher order
};

// Called after each written transaction with (written, to write). "To write" is the year's posted
// vouchers until the last call, which gives the count written (vouchers without lines and those
// left out are known only at the end). Called on the thread that writes the journal, and for the
// last report on the caller's.
using SaftFremdrift = std::function<void(std::int64_t, std::int64_t)>;

// Refuses a company without a name or organisation number ("Firma-info mangler. …") and a year
// the file cannot hold before anything is written. The file's creation date is the clock's UTC date.
SaftResultat genererSaft(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar, std::ostream& ut,
                         const SaftFremdrift& fremdrift = {});

// The same, into the file at `sti`: written beside it and renamed, so a failure leaves the file
// as it was.
SaftResultat lagreSaft(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar,
                       const std::filesystem::path& sti, const SaftFremdrift& fremdrift = {});

// "saf-t-<company in lower case, each run of other characters than a–z and 0–9 a hyphen>-<year>.xml".
std::string saftFilnavn(db::Tilkobling& db, std::int64_t aar);

}  // namespace brakvo::app
