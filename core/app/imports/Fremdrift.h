#pragma once
// How far a running import has come, for the screen: called with (done, to do) after each voucher.
// A callback that throws stops the import, which then leaves the books as they were.
#include <cstdint>
#include <functional>

namespace brakvo::imports {

using Importfremdrift = std::function<void(std::int64_t, std::int64_t)>;

}  // namespace brakvo::imports
