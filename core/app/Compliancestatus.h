#pragma once
// The compliance card's checks with the backup folder in use and the time of the last copy, which
// live in the per-machine settings rather than in the books.
#include <vector>

#include "app/Kontekst.h"
#include "domain/compliance/ComplianceSjekk.h"

namespace brakvo::app {

std::vector<compliance::ComplianceSjekk> kjorComplianceSjekk(Kontekst& k, db::Tilkobling& db);

}  // namespace brakvo::app
