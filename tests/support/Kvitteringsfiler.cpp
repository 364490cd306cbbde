#include "support/Kvitteringsfiler.h"

#include <algorithm>

#include "formats/pdf/PdfSkriver.h"
#include "formats/png/Png.h"
#include "receipts/PdfTekst.h"

namespace brakvo::test {

std::vector<std::uint8_t> tekstPdf(const std::vector<std::vector<std::string>>& sider, double storrelse) {
    pdf::PdfSkriver s;
    for (const auto& side : sider) {
        s.nySide();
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
    for (int y = 0; y < bilde.hoyde; ++y)
        for (int x = 0; x < bilde.bredde; ++x)
            if (bilde.piksler[static_cast<std::size_t>(y) * bilde.bredde + x] < 128) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    const int marg = 40;
    x0 = std::max(0, x0 - marg), y0 = std::max(0, y0 - marg);
    x1 = std::min(bilde.bredde - 1, x1 + marg), y1 = std::min(bilde.hoyde - 1, y1 + marg);
    std::vector<std::uint8_t> rgb;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const auto p = bilde.piksler[static_cast<std::size_t>(y) * bilde.bredde + x];
            rgb.insert(rgb.end(), {p, p, p});
        }
    return png::skrivPng(x1 - x0 + 1, y1 - y0 + 1, rgb);
}

std::vector<std::uint8_t> skannetPdf(const std::vector<std::string>& linjer) {
    const auto bilde = tekstPng(linjer);
    pdf::PdfSkriver s;
    s.nySide();
    s.bilde(bilde, 0, 0, pdf::kA4Bredde, pdf::kA4Hoyde);
    const std::string d = s.ferdig();
    return {d.begin(), d.end()};
}

}  // namespace brakvo::test
