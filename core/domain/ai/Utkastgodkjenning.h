#pragma once
// The owner's approval of a draft the AI assistant prepared: the draft's own posting service runs
// and the row becomes "fullfort" in one transaction, so the two never part. A draft finished
// elsewhere in the meantime (the invoice booked, the trip posted from the driving log) counts as
// done: the row is marked and nothing is posted twice.
#include <cstdint>

#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::ai {

enum class Godkjenning {
    Utfort,         // this call posted, sent or activated the draft
    AlleredeGjort,  // it was done already; only the row changed (or not even that)
};

// Refuses an unknown row, a discarded one, a row whose draft is gone, and whatever the posting
// service refuses (its message); then nothing is changed.
Godkjenning godkjennUtkast(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aktivitetId);

}  // namespace brakvo::ai
