#pragma once
// Whole kroner as the tax files carry them: each account's amount to the nearest krone, a half
// towards +∞ (12.5 → 13, −12.5 → −12), and every sum a sum of the rounded amounts. The guide's
// figures are copied by the same rule, so what the owner types agrees with the uploaded file.
#include "grunn/Desimal.h"

namespace brakvo::skatt {

inline grunn::Desimal heleKroner(const grunn::Desimal& d) {
    return d.avrund(0, grunn::Avrunding::HalvMotPlussUendelig);
}

}  // namespace brakvo::skatt
