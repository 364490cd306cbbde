#pragma once
// The receipt reader's learned vendors as the settings screen shows and forgets them: one item
// per vendor in the per-machine store, key "ocr-laert-leverandor:" + the vendor key, value a JSON
// object {leverandor, kontoId, antallGanger, sistBrukt}.
#include <cstdint>
#include <string>
#include <vector>

#include "grunn/LokalLagring.h"

namespace brakvo::data {

inline constexpr const char* kLaertLeverandorPrefiks = "ocr-laert-leverandor:";

struct LaertLeverandor {
    std::string nokkel;  // the store's key, by which the card forgets the entry
    std::string leverandor;
    std::int64_t kontoId = 0;
    std::int64_t antallGanger = 0;
    std::string sistBrukt;
};

// Every readable entry, most used first; an entry that is not a JSON object is left out.
std::vector<LaertLeverandor> laerteLeverandorer(const grunn::LokalLagring& lager);
// Forgets one entry by its key; a key outside the learned vendors is refused.
void glemLeverandor(grunn::LokalLagring& lager, const std::string& nokkel);
void glemAlleLeverandorer(grunn::LokalLagring& lager);

}  // namespace brakvo::data
