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

std::vector<ComplianceSjekk> kjorComplianceSjekk(db::Tilkobling& db, const grunn::Klokke& klokke);

nlohmann::json tilJson(const ComplianceSjekk& s);

}  // namespace brakvo::compliance
