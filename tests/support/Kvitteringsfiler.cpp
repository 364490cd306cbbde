/*
 * Builds every receipt from the same start: text lines set in a PDF by tekstPdf. For pictures that
 * PDF is rendered to grey pixels, which tekstPng crops and kvitteringsfoto lays on a painted table
 * before it turns, roughens and compresses the photo. skannetPdf puts the cropped picture back
 * into a new PDF, so its visible text exists only as pixels.
 */
#include "support/Kvitteringsfiler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <leptonica/allheaders.h>

#include "formats/pdf/PdfSkriver.h"
#include "formats/png/Png.h"
#include "receipts/PdfTekst.h"

namespace brakvo::test {

std::vector<std::uint8_t> tekstPdf(const std::vector<std::vector<std::string>>& sider, double storrelse) {
    pdf::PdfSkriver s;
    for (const auto& side : sider) {
        s.nySide();
        // Lines step down by 1.6 times the type size: at 12 points they lie at 60, 79.2 and 98.4.
        // Nothing here wraps a long line or starts a new page, so the caller splits the text.
        double topp = 60;
        for (const auto& linje : side) {
            s.tekst(60, topp, linje, {storrelse, false, {}});
            topp += storrelse * 1.6;
        }
    }
    const std::string d = s.ferdig();
    return {d.begin(), d.end()};
}

std::vector<std::uint8_t> tekstPng(const std::vector<std::string>& linjer, double storrelse) {
    const receipts::PdfDokument dok(tekstPdf({linjer}, storrelse));
    const auto bilde = dok.gjengi(0, 2.0);
    // Cut to the text with a margin, as a photo of a receipt would be: a page of white paper only
    // slows the recognition down.
    int x0 = bilde.bredde, y0 = bilde.hoyde, x1 = 0, y1 = 0;
    // The box starts inside out, so the first dark pixel sets all four edges and later ones only
    // widen it. This relies on the text leaving at least one pixel darker than 128.
    for (int y = 0; y < bilde.hoyde; ++y)
        for (int x = 0; x < bilde.bredde; ++x)
            if (bilde.piksler[static_cast<std::size_t>(y) * bilde.bredde + x] < 128) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    // At the scale of 2.0 used above, 40 pixels are 20 points of white paper.
    const int marg = 40;
    x0 = std::max(0, x0 - marg), y0 = std::max(0, y0 - marg);
    x1 = std::min(bilde.bredde - 1, x1 + marg), y1 = std::min(bilde.hoyde - 1, y1 + marg);
    std::vector<std::uint8_t> rgb;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const auto p = bilde.piksler[static_cast<std::size_t>(y) * bilde.bredde + x];
            // The rendering has one grey byte per pixel, while the PNG writer is given three.
            rgb.insert(rgb.end(), {p, p, p});
        }
    // Both edges belong to the box, hence the added one.
    return png::skrivPng(x1 - x0 + 1, y1 - y0 + 1, rgb);
}

std::vector<std::uint8_t> skannetPdf(const std::vector<std::string>& linjer, const std::string& tekstlag) {
    const auto bilde = tekstPng(linjer);
    pdf::PdfSkriver s;
    s.nySide();
    s.bilde(bilde, 0, 0, pdf::kA4Bredde, pdf::kA4Hoyde);
    if (!tekstlag.empty()) s.tekst(20, pdf::kA4Hoyde - 20, tekstlag, {8, false, {1, 1, 1}});
    const std::string d = s.ferdig();
    return {d.begin(), d.end()};
}

std::vector<std::uint8_t> kvitteringsfoto(const std::vector<std::string>& linjer, int bredde, int hoyde) {
    // The slip: the text rendered large enough that it fills about two thirds of the photo's height.
    const receipts::PdfDokument dok(tekstPdf({linjer}, 16));
    // The divisor is the text's height in points with its top margin: ten lines in a
    // 3000-pixel-high photo give 1980 / 316, about 6.27. The slip is then 400 points wide, about
    // 2506 pixels, and its height stops at 2250.
    const double skala = hoyde * 0.66 / (linjer.size() * 16 * 1.6 + 60);
    const auto side = dok.gjengi(0, skala);
    const int slippB = std::min({side.bredde, static_cast<int>(400 * skala), bredde * 2 / 3}),
              slippH = std::min(side.hoyde, hoyde * 3 / 4);

    // A table in brown shades lit from one side, the slip in warm white laid on it.
    Pix* foto = pixCreate(bredde, hoyde, 32);
    // Leptonica draws its noise from rand(), so a fixed seed gives the same noise for the same
    // input.
    std::srand(7);
    const int x0 = (bredde - slippB) / 2, y0 = (hoyde - slippH) / 2;
    for (int y = 0; y < hoyde; ++y) {
        // Row length is counted in 32-bit words, and at 32 bits per pixel one word is one pixel,
        // so rad + x addresses pixel x.
        auto* rad = pixGetData(foto) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(foto);
        for (int x = 0; x < bredde; ++x) {
            // Light rises from 0.75 at the left edge towards 1 at the right; halfway it is 0.875,
            // which turns the red of 120 into 105.
            const double lys = 0.75 + 0.25 * x / bredde;
            int r = static_cast<int>(120 * lys), g = static_cast<int>(85 * lys), b = static_cast<int>(55 * lys);
            if (x >= x0 && x < x0 + slippB && y >= y0 && y < y0 + slippH) {
                // The slip was limited to the rendered page's size, so this index stays inside it.
                const int p = side.piksler[static_cast<std::size_t>(y - y0) * side.bredde + (x - x0)];
                r = p * 245 / 255, g = p * 240 / 255, b = p * 228 / 255;
            }
            composeRGBPixel(r, g, b, rad + x);
        }
    }
    Pix* dreid = pixRotate(foto, 3.0 * 3.14159265 / 180.0, L_ROTATE_AREA_MAP, L_BRING_IN_BLACK, bredde, hoyde);
    // Each picture is released once the next is made; at 12 megapixels one takes about 48 MB.
    pixDestroy(&foto);
    Pix* stoy = pixAddGaussianNoise(dreid, 6.0);
    pixDestroy(&dreid);
    l_uint8* data = nullptr;
    std::size_t storrelse = 0;
    pixWriteMemJpeg(&data, &storrelse, stoy, 85, 0);
    pixDestroy(&stoy);
    // Leptonica allocated the JPEG buffer with malloc, so it is copied out before it is freed.
    std::vector<std::uint8_t> ut(data, data + storrelse);
    std::free(data);
    return ut;
}

}  // namespace brakvo::test
