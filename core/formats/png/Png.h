#pragma once
// PNG files of 8-bit RGB pictures.
#include <cstdint>
#include <span>
#include <vector>

namespace brakvo::png {

// `rgb` holds bredde × hoyde pixels of three bytes, rows top first.
std::vector<std::uint8_t> skrivPng(int bredde, int hoyde, std::span<const std::uint8_t> rgb);

}  // namespace brakvo::png
