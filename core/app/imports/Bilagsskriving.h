#pragma once
// What the imports share when they write a voucher: a number no voucher holds yet, and which
// failures belong to the one voucher (reported, and the import goes on) rather than to the import.
#include <cstdint>
#include <exception>

#include "data/BilagDb.h"

namespace brakvo::imports {

// "<sekvens>-<år>" from `fra` on, the first that is free: a voucher written earlier under a number
// of its own ("7-2025" with another sequence number) is stepped over instead of refusing the write.
data::Bilagsnummer ledigBilagsnummer(data::BilagDb& bilagDb, std::int64_t aar, std::int64_t fra);

// A check of the voucher's own (its date, balance or accounts) or a unique number refused.
bool erBilagetsFeil(const std::exception& e);

}  // namespace brakvo::imports
