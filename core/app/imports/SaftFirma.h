#pragma once
// The company data of a SAF-T file taken field by field while the company has no organisation
// number yet: each field the file fills is written on its own, so one the company row refuses (a
// bank account without its check digit) costs only that field, and an empty field of the file
// never empties a stored value. The analysis runs the same writes and rolls them back, so it says
// exactly which fields the import will take.
#include <optional>
#include <string>
#include <vector>

#include "db/Db.h"
#include "formats/saft/SaftLeser.h"

namespace brakvo::imports {

struct Firmafelt {
    std::string felt;   // "Navn", "Bankkonto", …
    std::string verdi;  // as the file gives it
    bool hentes = false;
    bool avvist = false;  // the company row refused the value
    std::string grunn;    // why not, when it is not taken
};

std::vector<Firmafelt> taFirmaFraSaft(db::Tilkobling& db, const saft::LestFirma& fra, bool skriv);

// A file of another company than the one the books belong to (both with an organisation number,
// the numbers' digits differing): the message naming both, which the owner must confirm before
// the books take the file in. None when the file is the company's own or either number is missing.
std::optional<std::string> annetForetak(db::Tilkobling& db, const saft::LestFirma& fra);

}  // namespace brakvo::imports
