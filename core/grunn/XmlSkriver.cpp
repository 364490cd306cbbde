#include "grunn/XmlSkriver.h"

#include <algorithm>
#include <stdexcept>

#include "grunn/Utf8.h"

namespace brakvo::grunn {
namespace {

// The Char production of XML 1.0.
bool xmlTegn(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           c >= 0x10000;
}

// The five entities; tab, line feed and carriage return become character references, so that a
// value stays on its element's line and a parser gives back the same characters. The text has
// been through xmlGyldigTekst.
void skrivEscapet(std::ostream& ut, std::string_view tekst) {
    // Runs without a character to escape go out in one write: large files hold millions of texts.
    std::size_t fra = 0;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const char* ref = nullptr;
        switch (tekst[i]) {
            case '&':
                ref = "&amp;";
                break;
            case '<':
                ref = "&lt;";
                break;
            case '>':
                ref = "&gt;";
                break;
            case '"':
                ref = "&quot;";
                break;
            case '\'':
                ref = "&apos;";
                break;
            case '\t':
                ref = "&#9;";
                break;
            case '\n':
                ref = "&#10;";
                break;
            case '\r':
                ref = "&#13;";
                break;
            default:
                continue;
        }
        ut.write(tekst.data() + fra, static_cast<std::streamsize>(i - fra));
        ut << ref;
        fra = i + 1;
    }
    ut.write(tekst.data() + fra, static_cast<std::streamsize>(tekst.size() - fra));
}

}  // namespace

std::string xmlGyldigTekst(std::string_view tekst) {
    // Printable ASCII, by far the most common, is valid as it stands.
    if (std::all_of(tekst.begin(), tekst.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        return std::string(tekst);
    std::string ut;
    ut.reserve(tekst.size());
    while (!tekst.empty()) {
        const Utf8Tegn t = utf8TegnVed(tekst, 0);
        if (t.lengde == 0) {
            tekst.remove_prefix(1);
            continue;
        }
        if (xmlTegn(t.tegn)) ut.append(tekst.substr(0, t.lengde));
        tekst.remove_prefix(t.lengde);
    }
    return ut;
}

XmlSkriver::XmlSkriver(std::ostream& ut, int innrykk) : ut_(ut), innrykk_(innrykk) {
    ut_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
}

void XmlSkriver::nyLinje() {
    if (ferdig_) throw std::logic_error("XmlSkriver: the document is finished");
    fullforStarttagg();
    static const std::string kBlanke(64, ' ');
    ut_.put('\n');
    for (std::size_t igjen = aapne_.size() * static_cast<std::size_t>(innrykk_); igjen > 0;) {
        const std::size_t n = std::min(igjen, kBlanke.size());
        ut_.write(kBlanke.data(), static_cast<std::streamsize>(n));
        igjen -= n;
    }
}

void XmlSkriver::fullforStarttagg() {
    if (!starttaggAapen_) return;
    ut_ << '>';
    starttaggAapen_ = false;
}

void XmlSkriver::aapne(std::string_view navn) {
    nyLinje();
    ut_ << '<' << navn;
    aapne_.emplace_back(navn);
    starttaggAapen_ = true;
}

void XmlSkriver::attributt(std::string_view navn, std::string_view verdi) {
    if (!starttaggAapen_) throw std::logic_error("XmlSkriver: an attribute belongs right after its element");
    ut_ << ' ' << navn << "=\"";
    skrivEscapet(ut_, xmlGyldigTekst(verdi));
    ut_ << '"';
}

void XmlSkriver::navnerom(std::string_view uri, std::string_view prefiks) {
    attributt(prefiks.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefiks), uri);
}

void XmlSkriver::lukk() {
    if (aapne_.empty()) throw std::logic_error("XmlSkriver: no element is open");
    const std::string navn = std::move(aapne_.back());
    aapne_.pop_back();
    if (starttaggAapen_) {
        ut_ << "/>";
        starttaggAapen_ = false;
        return;
    }
    nyLinje();
    ut_ << "</" << navn << '>';
}

void XmlSkriver::lukkMedSluttagg() {
    if (aapne_.empty()) throw std::logic_error("XmlSkriver: no element is open");
    const std::string navn = std::move(aapne_.back());
    aapne_.pop_back();
    nyLinje();
    ut_ << "</" << navn << '>';
}

void XmlSkriver::element(std::string_view navn, std::string_view tekst) {
    nyLinje();
    const std::string verdi = xmlGyldigTekst(tekst);
    if (verdi.empty()) {
        ut_ << '<' << navn << "/>";
        return;
    }
    ut_ << '<' << navn << '>';
    skrivEscapet(ut_, verdi);
    ut_ << "</" << navn << '>';
}

void XmlSkriver::ferdig() {
    while (!aapne_.empty()) lukk();
    ferdig_ = true;
}

}  // namespace brakvo::grunn
