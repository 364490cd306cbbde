#include "formats/xlsx/Arkxml.h"

#include <charconv>
#include <cmath>

#include "formats/xlsx/Arbeidsbok.h"
#include "grunn/XmlSkriver.h"

namespace brakvo::xlsx {

namespace {

// What one sheet holds, and the characters (UTF-16 units) one cell's text may have.
constexpr std::uint32_t kMaksRader = 1u << 20;
constexpr std::uint32_t kMaksKolonner = 1u << 14;
constexpr std::size_t kMaksTekst = 32767;

// Printable ASCII, by far the most common, needs no check of its characters.
bool skrivbarAscii(std::string_view tekst) {
    for (char c : tekst)
        if (c < 0x20 || c >= 0x7F) return false;
    return true;
}

std::size_t utf16Lengde(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++n;  // a character begins
        if (c >= 0xF0) ++n;           // outside the basic plane: a surrogate pair
    }
    return n;
}

void leggTilTall(std::string& ut, double verdi) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, verdi);
    ut.append(buf, r.ptr);
}

void leggTilHeltall(std::string& ut, std::uint64_t verdi) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, verdi);
    ut.append(buf, r.ptr);
}

// "A", …, "Z", "AA", …: the column's name in a cell reference.
void leggTilKolonnenavn(std::string& ut, std::uint32_t kolonne) {
    char buf[4];
    char* p = buf + sizeof buf;
    for (std::uint32_t k = kolonne + 1; k > 0; k = (k - 1) / 26) *--p = static_cast<char>('A' + (k - 1) % 26);
    ut.append(p, buf + sizeof buf);
}

// The width as the spreadsheet stores it: the characters' pixels at the default font (seven a
// digit) with the cell's padding, in 1/256 of a digit.
double lagretBredde(double tegn) {
    const double piksler = tegn < 1 ? std::floor(tegn * 12 + 0.5) : std::floor(tegn * 7 + 0.5) + 5;
    return std::floor(piksler / 7 * 256) / 256;
}

}  // namespace

void leggTilRensetTekst(std::string& ut, std::string_view tekst) {
    if (skrivbarAscii(tekst))
        grunn::leggTilEscapet(ut, tekst);
    else
        grunn::leggTilEscapet(ut, grunn::xmlGyldigTekst(tekst));
}

Arkxml::Arkxml(const std::vector<double>& bredder) {
    xml_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    if (!bredder.empty()) {
        xml_ += "<cols>";
        for (std::size_t i = 0; i < bredder.size(); ++i) {
            xml_ += "<col min=\"";
            leggTilHeltall(xml_, i + 1);
            xml_ += "\" max=\"";
            leggTilHeltall(xml_, i + 1);
            xml_ += "\" width=\"";
            leggTilTall(xml_, lagretBredde(bredder[i]));
            xml_ += "\" customWidth=\"1\"/>";
        }
        xml_ += "</cols>";
    }
    xml_ += "<sheetData>";
}

void Arkxml::celle(std::uint32_t rad, std::uint16_t kolonne) {
    if (rad >= kMaksRader || kolonne >= kMaksKolonner) throw XlsxFeil("arket har ikke plass til flere rader");
    if (rad < rad_ || (rad == rad_ && kolonne <= kolonne_)) throw XlsxFeil("en celle ble skrevet utenfor rekkefølgen");
    if (rad != rad_) {
        if (rad_ >= 0) xml_ += "</row>";
        xml_ += "<row r=\"";
        leggTilHeltall(xml_, rad + 1);
        xml_ += "\">";
        rad_ = rad;
    }
    kolonne_ = kolonne;
    xml_ += "<c r=\"";
    leggTilKolonnenavn(xml_, kolonne);
    leggTilHeltall(xml_, rad + 1);
    xml_ += '"';
}

void Arkxml::tekst(std::uint32_t rad, std::uint16_t kolonne, std::string_view tekst) {
    if (tekst.size() > kMaksTekst && utf16Lengde(tekst) > kMaksTekst)
        throw XlsxFeil("en tekst er lengre enn de 32 767 tegnene en celle kan holde");
    celle(rad, kolonne);
    // Blanks at either end are kept only when the text says so.
    const bool bevar = !tekst.empty() && (std::string_view(" \t\n\r").find(tekst.front()) != std::string_view::npos ||
                                          std::string_view(" \t\n\r").find(tekst.back()) != std::string_view::npos);
    xml_ += bevar ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
    leggTilRensetTekst(xml_, tekst);
    xml_ += "</t></is></c>";
}

void Arkxml::tall(std::uint32_t rad, std::uint16_t kolonne, double verdi, int stil) {
    if (!std::isfinite(verdi)) throw XlsxFeil("et tall som ikke er endelig");
    celle(rad, kolonne);
    if (stil != 0) {
        xml_ += " s=\"";
        leggTilHeltall(xml_, static_cast<std::uint64_t>(stil));
        xml_ += '"';
    }
    xml_ += "><v>";
    leggTilTall(xml_, verdi);
    xml_ += "</v></c>";
}

void Arkxml::avslutt() {
    if (rad_ >= 0) xml_ += "</row>";
    xml_ += "</sheetData></worksheet>";
    rad_ = kMaksRader;  // nothing more fits
}

std::string Arkxml::ta() {
    std::string ut;
    ut.reserve(xml_.capacity());
    ut.swap(xml_);
    return ut;
}

}  // namespace brakvo::xlsx
