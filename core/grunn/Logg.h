#pragma once
// The program's console log: every line carries the prefix "[Brakvo] ".
#include <string_view>

namespace brakvo::grunn {

void logg(std::string_view linje);

}  // namespace brakvo::grunn
