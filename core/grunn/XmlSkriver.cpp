#include "grunn/XmlSkriver.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "grunn/BrakvoFeil.h"
#include "grunn/Utf8.h"

namespace brakvo::grunn {
namespace {

// What the writer gathers before it hands a piece to the stream.
constexpr std::size_t kStykke = 1 << 16;

// The Char production of XML 1.0.
bool xmlTegn(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           c >= 0x10000;
}

// Printable ASCII, by far the most common, is valid as it stands.
bool skrivbarAscii(std::string_view tekst) {
    return std::all_of(tekst.begin(), tekst.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// What a byte of a text asks of the writer: nothing, an entity or character reference, or a
// check of the whole text against what XML can hold (other control characters, UTF-8).
enum Tegnklasse : unsigned char { kSomDetEr, kReferanse, kSjekkes };

constexpr std::array<Tegnklasse, 256> kTegnklasser = [] {
    std::array<Tegnklasse, 256> k{};
    for (std::size_t c = 0; c < k.size(); ++c) k[c] = c >= 0x20 && c < 0x7F ? kSomDetEr : kSjekkes;
    for (unsigned char c : std::string_view("&<>\"'\t\n\r")) k[c] = kReferanse;
    return k;
}();

// A text that has been through xmlGyldigTekst is written whole; any other stops at its first byte
// that asks for that (false), having written part of it.
bool escapeTil(std::string& ut, std::string_view tekst, bool renset) {
    std::size_t fra = 0;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const Tegnklasse klasse = kTegnklasser[static_cast<unsigned char>(tekst[i])];
        if (klasse == kSomDetEr) continue;
        if (klasse == kSjekkes) {
            if (!renset) return false;
            continue;
        }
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
        ut.append(tekst.data() + fra, i - fra);
        ut += ref;
        fra = i + 1;
    }
    ut.append(tekst.data() + fra, tekst.size() - fra);
    return true;
}

}  // namespace

void leggTilEscapet(std::string& ut, std::string_view tekst) { escapeTil(ut, tekst, true); }

std::string xmlGyldigTekst(std::string_view tekst) {
    if (skrivbarAscii(tekst)) return std::string(tekst);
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
    buffer_.reserve(kStykke + 4096);
    buffer_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
}

XmlSkriver::XmlSkriver(std::ostream& ut, int innrykk, std::size_t dybde)
    : ut_(ut), innrykk_(innrykk), grunndybde_(dybde) {
    buffer_.reserve(kStykke + 4096);
}

XmlSkriver::~XmlSkriver() {
    // What a writer given up half-way had gathered still reaches the stream, as it did unbuffered.
    try {
        tomBuffer();
    } catch (...) {  // NOLINT(bugprone-empty-catch): a destructor must not throw; the stream's state tells
    }
}

void XmlSkriver::tomBuffer() {
    ut_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

void XmlSkriver::slippHvisFull() {
    if (buffer_.size() >= kStykke) tomBuffer();
}

void XmlSkriver::fjernInnerst() {
    navn_.resize(starter_.back());
    starter_.pop_back();
}

void XmlSkriver::nyLinje() {
    if (ferdig_) throw std::logic_error("XmlSkriver: the document is finished");
    fullforStarttagg();
    slippHvisFull();
    buffer_ += '\n';
    buffer_.append((grunndybde_ + starter_.size()) * static_cast<std::size_t>(innrykk_), ' ');
}

void XmlSkriver::fullforStarttagg() {
    if (!starttaggAapen_) return;
    buffer_ += '>';
    starttaggAapen_ = false;
}

void XmlSkriver::aapne(std::string_view navn) {
    nyLinje();
    buffer_ += '<';
    buffer_ += navn;
    starter_.push_back(navn_.size());
    navn_ += navn;
    starttaggAapen_ = true;
}

void XmlSkriver::attributt(std::string_view navn, std::string_view verdi) {
    if (!starttaggAapen_) throw std::logic_error("XmlSkriver: an attribute belongs right after its element");
    buffer_ += ' ';
    buffer_ += navn;
    buffer_ += "=\"";
    leggTilEscapet(buffer_, xmlGyldigTekst(verdi));
    buffer_ += '"';
}

void XmlSkriver::navnerom(std::string_view uri, std::string_view prefiks) {
    attributt(prefiks.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefiks), uri);
}

void XmlSkriver::lukk() {
    if (starter_.empty()) throw std::logic_error("XmlSkriver: no element is open");
    if (starttaggAapen_) {
        buffer_ += "/>";
        starttaggAapen_ = false;
        fjernInnerst();
        return;
    }
    lukkMedSluttagg();
}

void XmlSkriver::lukkMedSluttagg() {
    if (starter_.empty()) throw std::logic_error("XmlSkriver: no element is open");
    const std::size_t start = starter_.back();
    starter_.pop_back();
    nyLinje();
    buffer_ += "</";
    buffer_.append(navn_, start);
    buffer_ += '>';
    navn_.resize(start);
}

void XmlSkriver::element(std::string_view navn, std::string_view tekst) {
    nyLinje();
    buffer_ += '<';
    buffer_ += navn;
    const std::size_t etterNavn = buffer_.size();
    // Nearly every value is plain ASCII and passes in one go; any other is written again from
    // what XML can hold of it, which may be nothing.
    buffer_ += '>';
    if (tekst.empty() || !escapeTil(buffer_, tekst, false)) {
        buffer_.resize(etterNavn);
        const std::string renset = xmlGyldigTekst(tekst);
        if (renset.empty()) {
            buffer_ += "/>";
            return;
        }
        buffer_ += '>';
        leggTilEscapet(buffer_, renset);
    }
    buffer_ += "</";
    buffer_ += navn;
    buffer_ += '>';
}

void XmlSkriver::settInn(std::istream& del) {
    if (ferdig_) throw std::logic_error("XmlSkriver: the document is finished");
    fullforStarttagg();
    tomBuffer();
    std::vector<char> stykke(kStykke * 4);
    while (del.read(stykke.data(), static_cast<std::streamsize>(stykke.size())) || del.gcount() > 0)
        ut_.write(stykke.data(), del.gcount());
    // A piece cut short must not pass for the whole.
    if (del.bad()) throw BrakvoFeil("Kunne ikke lese tilbake en del av XML-filen som ble skrevet.", "skrivefeil");
}

void XmlSkriver::ferdig() {
    while (!starter_.empty()) lukk();
    ferdig_ = true;
    tomBuffer();
}

}  // namespace brakvo::grunn
