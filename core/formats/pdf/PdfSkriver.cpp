/*
 * Draws text, boxes, lines and logos on A4 pages with libharu and hands back the finished bytes.
 * Callers measure y from the top of the page; the drawing methods turn it into PDF's upward y by
 * subtracting from kA4Hoyde. Faults reach feil_ through feilmottak and are not checked while
 * drawing; ferdig throws them at the end. nySide must be called before anything is drawn, because
 * drawing goes to side_.
 */
#include "formats/pdf/PdfSkriver.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "grunn/Cp1252.h"

namespace brakvo::pdf {

namespace {

// libharu calls this from C code, so it records the fault and must not throw. Only the first fault
// is kept, since later ones are often just its consequences.
void feilmottak(HPDF_STATUS feil, HPDF_STATUS detalj, void* data) {
    auto* tekst = static_cast<std::string*>(data);
    if (!tekst->empty()) return;
    char buf[96];
    std::snprintf(buf, sizeof buf, "PDF-feil 0x%04X (%u).", static_cast<unsigned>(feil), static_cast<unsigned>(detalj));
    *tekst = buf;
}

int hexSiffer(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Lengths of UTF-8 code points, so a word is never cut inside a letter.
std::size_t tegnlengde(unsigned char b) {
    // The lead byte tells the length: 0xC3, which begins "å", gives 2. Stray bytes count as 1, so
    // a cut still moves forward on malformed text.
    return b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
}

// Decoded whole by libpng, which reports a fault instead of ending the process as libharu's
// reader does on a damaged file. Pictures beyond 4096 × 4096 are no logo and are left out.
bool helPng(std::span<const std::uint8_t> data) {
    png_image bilde{};
    bilde.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&bilde, data.data(), data.size())) return false;
    bool ok = false;
    if (bilde.width <= 4096 && bilde.height <= 4096) {
        bilde.format = PNG_FORMAT_RGBA;
        // Four bytes per pixel, so the size limit above keeps this buffer to 64 MiB at most.
        std::vector<png_byte> punkter(PNG_IMAGE_SIZE(bilde));
        ok = png_image_finish_read(&bilde, nullptr, punkter.data(), 0, nullptr) != 0;
    }
    // Releases libpng's state when the size test has skipped the reading.
    png_image_free(&bilde);
    return ok;
}

}  // namespace

// Reads "#RGB", "#RRGGBB" and "#RRGGBBAA"; any other length or a non-hex digit gives `reserve`.
// Short forms are doubled digit by digit, so "#444" is read as "444444".
Farge Farge::fraHex(std::string_view hex, Farge reserve) {
    if (hex.empty() || hex[0] != '#') return reserve;
    hex.remove_prefix(1);
    std::string full;
    if (hex.size() == 3)
        for (char c : hex) full += {c, c};
    else if (hex.size() == 6 || hex.size() == 8)
        full = hex;
    else
        return reserve;
    // Alpha starts at 255, so a colour without alpha digits is opaque.
    int v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < full.size() / 2; ++i) {
        int h = hexSiffer(full[2 * i]), l = hexSiffer(full[2 * i + 1]);
        if (h < 0 || l < 0) return reserve;
        v[i] = h * 16 + l;
    }
    double a = v[3] / 255.0;
    // Mixes with white instead of drawing transparently: full alpha leaves the colour as it is,
    // and zero alpha gives white.
    auto over = [a](int c) { return (c / 255.0) * a + (1 - a); };
    return {over(v[0]), over(v[1]), over(v[2])};
}

// libharu keeps the address of feil_ for its fault reports, so the object must stay where it was
// built.
PdfSkriver::PdfSkriver() : doc_(HPDF_New(feilmottak, &feil_)) {
    if (!doc_) throw PdfFeil("Kunne ikke lage PDF-dokumentet.");
    HPDF_SetCompressionMode(doc_, HPDF_COMP_ALL);
    // The encoding has to match tilCp1252, whose bytes are both measured and drawn with these
    // fonts.
    vanlig_ = HPDF_GetFont(doc_, "Helvetica", "WinAnsiEncoding");
    fet_ = HPDF_GetFont(doc_, "Helvetica-Bold", "WinAnsiEncoding");
}

// Freeing the document also frees its pages, fonts and images, so those handles are not released
// separately.
PdfSkriver::~PdfSkriver() { HPDF_Free(doc_); }

void PdfSkriver::nySide() {
    side_ = HPDF_AddPage(doc_);
    HPDF_Page_SetWidth(side_, static_cast<HPDF_REAL>(kA4Bredde));
    HPDF_Page_SetHeight(side_, static_cast<HPDF_REAL>(kA4Hoyde));
    ++sider_;
}

double PdfSkriver::bredde(std::string_view tekst, const Stil& stil) const {
    std::string kodet = grunn::tilCp1252(tekst);
    HPDF_TextWidth w = HPDF_Font_TextWidth(font(stil.fet), reinterpret_cast<const HPDF_BYTE*>(kodet.data()),
                                           static_cast<HPDF_UINT>(kodet.size()));
    // Font widths come in thousandths of the font size: 2500 at size 10 is 25 points.
    return w.width * stil.storrelse / 1000.0;
}

// Fills each line with as many words as fit, paragraph by paragraph. The result has at least one
// line, even for empty text, and blank lines are kept: "a\n" gives "a" and "".
std::vector<std::string> PdfSkriver::bryt(std::string_view tekst, double maksBredde, const Stil& stil) const {
    std::vector<std::string> linjer;
    std::size_t start = 0;
    while (start <= tekst.size()) {
        std::size_t slutt = tekst.find('\n', start);
        std::string_view avsnitt =
            tekst.substr(start, slutt == std::string_view::npos ? std::string_view::npos : slutt - start);
        if (!avsnitt.empty() && avsnitt.back() == '\r') avsnitt.remove_suffix(1);

        std::string linje;
        std::size_t i = 0;
        while (i < avsnitt.size()) {
            std::size_t ordSlutt = avsnitt.find(' ', i);
            if (ordSlutt == std::string_view::npos) ordSlutt = avsnitt.size();
            std::string ord(avsnitt.substr(i, ordSlutt - i));
            // Splitting at single spaces keeps double spaces inside a line but drops those at its
            // start.
            std::string forsok = linje.empty() ? ord : linje + " " + ord;
            if (bredde(forsok, stil) <= maksBredde) {
                linje = std::move(forsok);
            } else {
                if (!linje.empty()) linjer.push_back(std::move(linje));
                linje.clear();
                // A word wider than the box is cut letter by letter.
                while (bredde(ord, stil) > maksBredde) {
                    std::size_t kutt = 0;
                    while (kutt < ord.size()) {
                        std::size_t n = tegnlengde(static_cast<unsigned char>(ord[kutt]));
                        // The first letter is taken even if it is wider than the box; without that
                        // the word would never get shorter.
                        if (kutt > 0 && bredde(ord.substr(0, kutt + n), stil) > maksBredde) break;
                        kutt += n;
                    }
                    linjer.push_back(ord.substr(0, kutt));
                    ord.erase(0, kutt);
                }
                // What remains of the word opens the next line, and the following words may join
                // it.
                linje = std::move(ord);
            }
            i = ordSlutt + 1;
        }
        linjer.push_back(std::move(linje));
        if (slutt == std::string_view::npos) break;
        start = slutt + 1;
    }
    return linjer;
}

void PdfSkriver::tekst(double x, double topp, std::string_view tekst, const Stil& stil) {
    if (tekst.empty()) return;
    std::string kodet = grunn::tilCp1252(tekst);
    // The baseline sits so that the line box of kLinjeavstand × size is filled evenly.
    double grunnlinje = topp + stil.storrelse * (kLinjeavstand - 1) / 2 + stil.storrelse * 0.78;
    // The fill colour is page state shared with fyll, so it is set again for each text.
    HPDF_Page_SetRGBFill(side_, static_cast<HPDF_REAL>(stil.farge.r), static_cast<HPDF_REAL>(stil.farge.g),
                         static_cast<HPDF_REAL>(stil.farge.b));
    // libharu accepts text only between these calls and paths only outside them, so each text
    // closes its own block before anything else is drawn.
    HPDF_Page_BeginText(side_);
    HPDF_Page_SetFontAndSize(side_, font(stil.fet), static_cast<HPDF_REAL>(stil.storrelse));
    HPDF_Page_TextOut(side_, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(kA4Hoyde - grunnlinje), kodet.c_str());
    HPDF_Page_EndText(side_);
}

void PdfSkriver::tekstHoyre(double hoyreKant, double topp, std::string_view t, const Stil& stil) {
    tekst(hoyreKant - bredde(t, stil), topp, t, stil);
}

void PdfSkriver::fyll(double x, double topp, double b, double h, Farge f) {
    HPDF_Page_SetRGBFill(side_, static_cast<HPDF_REAL>(f.r), static_cast<HPDF_REAL>(f.g), static_cast<HPDF_REAL>(f.b));
    // A PDF rectangle is placed by its lower left corner, so the height is subtracted as well.
    HPDF_Page_Rectangle(side_, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(kA4Hoyde - topp - h),
                        static_cast<HPDF_REAL>(b), static_cast<HPDF_REAL>(h));
    HPDF_Page_Fill(side_);
}

void PdfSkriver::ramme(double x, double topp, double b, double h, double tykkelse, Farge f) {
    HPDF_Page_SetRGBStroke(side_, static_cast<HPDF_REAL>(f.r), static_cast<HPDF_REAL>(f.g),
                           static_cast<HPDF_REAL>(f.b));
    HPDF_Page_SetLineWidth(side_, static_cast<HPDF_REAL>(tykkelse));
    HPDF_Page_Rectangle(side_, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(kA4Hoyde - topp - h),
                        static_cast<HPDF_REAL>(b), static_cast<HPDF_REAL>(h));
    HPDF_Page_Stroke(side_);
}

void PdfSkriver::strek(double x1, double x2, double y, double tykkelse, Farge f) {
    HPDF_Page_SetRGBStroke(side_, static_cast<HPDF_REAL>(f.r), static_cast<HPDF_REAL>(f.g),
                           static_cast<HPDF_REAL>(f.b));
    HPDF_Page_SetLineWidth(side_, static_cast<HPDF_REAL>(tykkelse));
    HPDF_Page_MoveTo(side_, static_cast<HPDF_REAL>(x1), static_cast<HPDF_REAL>(kA4Hoyde - y));
    HPDF_Page_LineTo(side_, static_cast<HPDF_REAL>(x2), static_cast<HPDF_REAL>(kA4Hoyde - y));
    HPDF_Page_Stroke(side_);
}

// Scales a PNG or JPEG to fit the box, keeping its proportions, and returns the drawn width. An
// unreadable picture gives 0 and leaves the document usable.
double PdfSkriver::bilde(std::span<const std::uint8_t> data, double x, double topp, double maksB, double maksH) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    // The length tests come first, so short input is not read past its end.
    bool png = data.size() > 8 && std::equal(std::begin(kPng), std::end(kPng), data.begin());
    bool jpeg = data.size() > 3 && data[0] == 0xFF && data[1] == 0xD8;
    if ((!png && !jpeg) || (png && !helPng(data))) return 0;
    // A broken image must not spoil the invoice: its fault is kept apart and dropped.
    std::string forrige = std::move(feil_);
    // feilmottak ignores a fault when one is already stored, so the field must be empty for this
    // picture's own fault to show.
    feil_.clear();
    HPDF_Image bilde = png ? HPDF_LoadPngImageFromMem(doc_, data.data(), static_cast<HPDF_UINT>(data.size()))
                           : HPDF_LoadJpegImageFromMem(doc_, data.data(), static_cast<HPDF_UINT>(data.size()));
    bool ok = bilde && feil_.empty();
    // An earlier fault is put back, so that ferdig still reports it.
    feil_ = std::move(forrige);
    if (!ok) {
        // libharu refuses further work while an error is set, so the picture's error is cleared
        // before drawing goes on.
        HPDF_ResetError(doc_);
        return 0;
    }
    double b = HPDF_Image_GetWidth(bilde), h = HPDF_Image_GetHeight(bilde);
    if (b <= 0 || h <= 0) return 0;
    // The tighter side decides: 640 × 96 in a box of 160 × 48 gives min(0.25, 0.5) and is drawn as
    // 160 × 24. Small pictures are enlarged by the same rule.
    double skala = std::min(maksB / b, maksH / h);
    HPDF_Page_DrawImage(side_, bilde, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(kA4Hoyde - topp - h * skala),
                        static_cast<HPDF_REAL>(b * skala), static_cast<HPDF_REAL>(h * skala));
    return b * skala;
}

std::string PdfSkriver::ferdig() {
    // After an earlier fault nothing is saved, and that first fault is what gets thrown.
    if (feil_.empty()) HPDF_SaveToStream(doc_);
    if (!feil_.empty()) throw PdfFeil(feil_);
    std::string ut(HPDF_GetStreamSize(doc_), '\0');
    // Goes in as the number of bytes wanted and comes back as the number read.
    HPDF_UINT32 lest = static_cast<HPDF_UINT32>(ut.size());
    // Reading up to the stream's end answers "end of stream", which is no fault here.
    std::string foer = feil_;
    if (HPDF_ReadFromStream(doc_, reinterpret_cast<HPDF_BYTE*>(ut.data()), &lest) == HPDF_STREAM_EOF) {
        // The handler has stored the end-of-stream answer in feil_ as well; unless the old text is
        // put back, the test below would throw.
        feil_ = std::move(foer);
        HPDF_ResetError(doc_);
    }
    ut.resize(lest);
    if (!feil_.empty()) throw PdfFeil(feil_);
    return ut;
}

}  // namespace brakvo::pdf
