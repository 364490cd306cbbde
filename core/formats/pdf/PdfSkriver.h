#pragma once
// A thin layer over libharu for documents laid out from the top of an A4 page: positions are
// points from the page's top-left corner, texts are UTF-8, fonts are Helvetica and
// Helvetica-Bold. libharu reports its faults through a callback; the first one is kept and
// thrown from ferdig(), so a faulty document is never handed out.
#include <hpdf.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "grunn/BrakvoFeil.h"

namespace brakvo::pdf {

class PdfFeil : public grunn::BrakvoFeil {
public:
    explicit PdfFeil(const std::string& melding) : grunn::BrakvoFeil(melding, "pdf") {}
};

struct Farge {
    double r = 0, g = 0, b = 0;
    // "#RGB", "#RRGGBB", or "#RRGGBBAA" (the alpha laid over white paper); `reserve` otherwise.
    static Farge fraHex(std::string_view hex, Farge reserve);
    static Farge fraHex(std::string_view hex) { return fraHex(hex, Farge{}); }
};

struct Stil {
    double storrelse = 11;
    bool fet = false;
    Farge farge{};
};

inline constexpr double kA4Bredde = 595.276;
inline constexpr double kA4Hoyde = 841.89;
inline constexpr double kLinjeavstand = 1.2;  // line height as a multiple of the font size

class PdfSkriver {
public:
    PdfSkriver();
    ~PdfSkriver();
    PdfSkriver(const PdfSkriver&) = delete;
    PdfSkriver& operator=(const PdfSkriver&) = delete;

    void nySide();
    int sider() const { return sider_; }

    double bredde(std::string_view tekst, const Stil& stil) const;
    // Lines no wider than maksBredde: breaks at blanks and line breaks, inside a word only when
    // the word alone is too wide.
    std::vector<std::string> bryt(std::string_view tekst, double maksBredde, const Stil& stil) const;
    // One line with its top at `topp`.
    void tekst(double x, double topp, std::string_view tekst, const Stil& stil);
    void tekstHoyre(double hoyreKant, double topp, std::string_view tekst, const Stil& stil);
    void fyll(double x, double topp, double b, double h, Farge farge);
    void ramme(double x, double topp, double b, double h, double tykkelse, Farge farge);
    void strek(double x1, double x2, double y, double tykkelse, Farge farge);
    // A PNG or JPEG scaled into the box, keeping its proportions; the drawn width (0 when the
    // bytes are no such image).
    double bilde(std::span<const std::uint8_t> data, double x, double topp, double maksB, double maksH);

    std::string ferdig();

private:
    HPDF_Font font(bool fet) const { return fet ? fet_ : vanlig_; }
    HPDF_Doc doc_;
    HPDF_Page side_ = nullptr;
    HPDF_Font vanlig_ = nullptr, fet_ = nullptr;
    int sider_ = 0;
    std::string feil_;
};

}  // namespace brakvo::pdf
