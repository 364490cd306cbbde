#pragma once
// The steps of a quote's life after it is saved: the status actions of its detail and its
// conversion into a draft invoice. Each reads the status inside its own write transaction, so
// a double click or a second window finds the first one's work done and is refused.
#include <cstdint>

#include "grunn/Klokke.h"
#include "regler/Tilbudstatus.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::tilbud {

// "sendt", "akseptert" or "avslatt", where the status table offers it; refuses, naming both
// statuses, a step it does not offer (kode ugyldig_status).
void endreStatus(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t tilbudId, regler::Tilbudstatus til);

// Only an accepted quote is converted, once; returns the new draft invoice's row id. Refuses
// "Tilbud finnes ikke", "Tilbudet er allerede konvertert" and a quote not accepted.
std::int64_t konverterTilFaktura(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t tilbudId);

}  // namespace brakvo::tilbud
