#pragma once
// Lets GoogleTest print a Desimal as its text in failure messages instead of its bytes.
#include <ostream>

#include "domain/Desimal.h"

namespace brakvo {
inline void PrintTo(const Desimal& d, std::ostream* os) { *os << d.tekst(); }
}  // namespace brakvo
