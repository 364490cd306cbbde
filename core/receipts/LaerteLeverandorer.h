#pragma once
// The per-machine memory of which cost account the owner used for a vendor: one item per vendor
// in the local store, key "ocr-laert-leverandor:" + the vendor key (Leverandorfinner.h), value a
// JSON object {leverandor, kontoId, antallGanger, sistBrukt}. The one reader and writer of them,
// for the receipt reader and the settings card alike.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grunn/Dato.h"
#include "grunn/LokalLagring.h"

namespace brakvo::receipts {

inline constexpr std::string_view kLaertLeverandorPrefiks = "ocr-laert-leverandor:";

struct LaertLeverandor {
    std::string nokkel;      // the vendor key
    std::string leverandor;  // the name as first learned
    std::int64_t kontoId = 0;
    std::int64_t antallGanger = 1;
    std::string sistBrukt;  // "YYYY-MM-DD", UTC
};

// The stored account id (konto.id), or none (no entry, an empty key, an unreadable entry).
std::optional<std::int64_t> laertKontoFor(const grunn::LokalLagring& lager, std::string_view leverandor);

// Creates the entry, or counts one more use and stores the account and the date; an unreadable
// entry is replaced. Nothing happens for a name with an empty key.
void laerLeverandor(grunn::LokalLagring& lager, std::string_view leverandor, std::int64_t kontoId,
                    const grunn::Dato& iDagUtc);

// Every readable entry, the most used first.
std::vector<LaertLeverandor> laerteLeverandorer(const grunn::LokalLagring& lager);

// Forgets the entry by the vendor key the list gives it, so an entry whose stored name does not
// lead back to its key is still forgotten. Nothing but a learned entry can be reached.
void glemLeverandor(grunn::LokalLagring& lager, std::string_view nokkel);
void glemAlleLeverandorer(grunn::LokalLagring& lager);

}  // namespace brakvo::receipts
