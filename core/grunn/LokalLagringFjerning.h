#pragma once
// Removing many keys of the per-machine store at once: the store is one file rewritten whole on
// every change, so a pruning that takes a key at a time rewrites it once per key.
#include <string>
#include <vector>

#include "grunn/LokalLagring.h"

namespace brakvo::grunn {

// Every key of the list in one write of the file (none when no key was there), under the same
// lock as the store's own reads and writes.
void fjernNokler(LokalLagring& lager, const std::vector<std::string>& nokler);

}  // namespace brakvo::grunn
