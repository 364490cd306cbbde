#pragma once
// The program's console log: every line carries the prefix "[Brakvo] ".
#include <string_view>

namespace brakvo::app {

void logg(std::string_view linje);

}  // namespace brakvo::app
