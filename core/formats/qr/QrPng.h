#pragma once
// A QR code as a square PNG picture, for an address a phone scans.
#include <cstdint>
#include <string_view>
#include <vector>

namespace brakvo::qr {

struct QrUtseende {
    int storrelse = 280;            // pixels a side
    int marg = 1;                   // modules of light border
    std::uint32_t mork = 0x1e3a8a;  // RGB
    std::uint32_t lys = 0xffffff;
};

// Error correction level M. Throws BrakvoFeil when the text does not fit a QR code.
std::vector<std::uint8_t> qrPng(std::string_view tekst, const QrUtseende& utseende = {});

}  // namespace brakvo::qr
