#pragma once
// The receipt's date: every date the text holds, scored by the words before it on its line.
#include <optional>
#include <string>
#include <string_view>

#include "grunn/Dato.h"

namespace brakvo::receipts {

// "YYYY-MM-DD" of the best-scored date, the later one on a tie; none without a candidate.
// `iDag` is today's UTC date: candidates lie from 1 January ten years back to 31 December next
// year.
std::optional<std::string> finnDato(std::string_view foldetTekst, const grunn::Dato& iDag);

}  // namespace brakvo::receipts
