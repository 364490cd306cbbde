#pragma once
// The owner's private withdrawals (2060) and deposits (2061) against a bank account, each one
// posted voucher.
#include <cstdint>
#include <string>
#include <vector>

#include "data/BilagDb.h"
#include "data/poster/Grunndata.h"
#include "db/Db.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::bilag {

enum class PrivatType { Uttak, Innskudd };

struct PrivatBevegelse {
    PrivatType type = PrivatType::Uttak;
    std::int64_t bankKontoId = 0;
    grunn::Desimal beloep;
    std::string dato;
    std::string beskrivelse;
};

// The active accounts 1900–1999: the standard bank account first, as every dialog starts at the
// first, then in number order.
std::vector<data::Konto> bankkontoerForPrivat(db::Tilkobling& db);

// Checks the bank account (an active 1900–1999 account) and the amount, finds 2060 or 2061 and
// posts the voucher with the year's next number.
data::OpprettetBilag bokforPrivatBevegelse(db::Tilkobling& db, const grunn::Klokke& klokke, const PrivatBevegelse& p);

}  // namespace brakvo::bilag
