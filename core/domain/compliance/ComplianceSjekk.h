#pragma once
// How the books stand against the Bookkeeping Act and where the data live: the items of the
// settings screen's compliance card, read only. Debit and credit are summed as exact decimals.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/Db.h"
#include "grunn/Klokke.h"

namespace brakvo::compliance {

struct LovLenke {
    std::string tekst;
    std::string url;
};

struct ComplianceSjekk {
    std::string tittel;
    std::string beskrivelse;
    std::string status;  // "ok", "advarsel", "feil" or "info"
    std::optional<std::string> detalj;
    std::optional<LovLenke> lovLenke;
};

// Where the database copies go and when the last was taken, as the per-machine settings hold them.
struct Backupstatus {
    std::string mappe;  // the folder in use, as the owner sees it
    bool mappeFinnes = false;
    std::optional<std::string> sisteKopi;  // ISO-8601 UTC, none before the first copy
};

// Only vouchers that need a receipt count as undocumented: those the program made from its own
// records (invoices, payments, reversals, depreciation, accruals, trips) carry their documentation there.
std::vector<ComplianceSjekk> kjorComplianceSjekk(db::Tilkobling& db, const grunn::Klokke& klokke,
                                                 const Backupstatus& backup);

nlohmann::json tilJson(const ComplianceSjekk& s);

}  // namespace brakvo::compliance
