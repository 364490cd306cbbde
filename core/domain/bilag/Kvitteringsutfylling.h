#pragma once
// What a read receipt puts into the voucher entry form: the lines (the suggested cost account,
// the input VAT when the company is VAT-registered, the bank), the summary the form shows, the
// account the owner's choice teaches for the vendor, and the repair's suggestions for lines
// without an account.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/Db.h"
#include "grunn/Klokke.h"
#include "domain/bilag/Bilagsskjema.h"
#include "receipts/Kvitteringstolk.h"

namespace brakvo::bilag {

struct Kvitteringsutfylling {
    std::vector<Skjemalinje> linjer;
    std::string status;  // "Hentet: …. Sjekk og juster før du poster." or the nothing-found text
};

// Only empty lines are filled; a line keeps its account where a look-up finds none. Inactive
// accounts are filled in as they are and activated when the voucher is saved; reading writes
// nothing.
Kvitteringsutfylling fyllFraKvittering(db::Tilkobling& db, const receipts::Tolkning& tolkning,
                                       std::vector<Skjemalinje> linjer);

// The learned account of a vendor as the chart's account number (none when the learned account
// no longer exists).
std::optional<std::int64_t> kontoNummerForId(db::Tilkobling& db, std::int64_t kontoId);

// The account a saved voucher teaches for its vendor: the first line in classes 4 to 7 with a
// debit above 0.
std::optional<std::int64_t> kontoAaLaere(db::Tilkobling& db, const std::vector<Skjemalinje>& linjer);

// For each line without an account of the posted vouchers the repair lists: the active account
// the rules suggest from the voucher's description and the line's text, when confident enough.
std::map<std::int64_t, std::int64_t> forslagForHerreloese(db::Tilkobling& db, const grunn::Klokke& klokke);

}  // namespace brakvo::bilag
