/*
 * Encodes the text with libqrencode, samples the module grid into an RGB buffer and hands that to
 * skrivPng. The code and its light border are stretched together over the picture, so modules may
 * differ by a pixel in width.
 */
#include "formats/qr/QrPng.h"

#include <memory>
#include <string>

#include <qrencode.h>

#include "formats/png/Png.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::qr {

namespace {

struct QrFrigjorer {
    void operator()(QRcode* q) const { QRcode_free(q); }
};

}  // namespace

std::vector<std::uint8_t> qrPng(std::string_view tekst, const QrUtseende& u) {
    const std::string t(tekst);
    // Version 0 lets the library pick the smallest symbol that holds the text.
    std::unique_ptr<QRcode, QrFrigjorer> qr(QRcode_encodeString8bit(t.c_str(), 0, QR_ECLEVEL_M));
    if (!qr) throw grunn::BrakvoFeil("Kunne ikke lage QR-kode av adressen.", "qr");

    // Each pixel takes the module under it, so the picture is exactly the asked size.
    const int moduler = qr->width + 2 * u.marg;
    std::vector<std::uint8_t> rader(static_cast<std::size_t>(u.storrelse) * u.storrelse * 3);
    for (int y = 0; y < u.storrelse; ++y) {
        // With 25 modules, marg 1 and 280 pixels, moduler is 27: pixel 10 gives -1 (border), pixel
        // 11 gives module 0.
        const int my = y * moduler / u.storrelse - u.marg;
        for (int x = 0; x < u.storrelse; ++x) {
            const int mx = x * moduler / u.storrelse - u.marg;
            // The bounds come before the lookup, so border pixels never index data. Only the
            // lowest bit tells dark from light.
            const bool mork = mx >= 0 && my >= 0 && mx < qr->width && my < qr->width &&
                              (qr->data[static_cast<std::size_t>(my) * qr->width + mx] & 1);
            const std::uint32_t farge = mork ? u.mork : u.lys;
            auto* p = &rader[(static_cast<std::size_t>(y) * u.storrelse + x) * 3];
            p[0] = static_cast<std::uint8_t>(farge >> 16);
            p[1] = static_cast<std::uint8_t>(farge >> 8);
            p[2] = static_cast<std::uint8_t>(farge);
        }
    }

    return png::skrivPng(u.storrelse, u.storrelse, rader);
}

}  // namespace brakvo::qr
