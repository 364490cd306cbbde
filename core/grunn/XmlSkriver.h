#pragma once
// A small streaming XML writer for the files we hand to authorities (the VAT return, SAF-T, the
// næringsspesifikasjon): one element per line, indented by a fixed number of spaces per level, a
// leaf's text on its element's line, lines separated by a single line feed and none after the
// last. Texts are escaped, and characters XML 1.0 cannot hold are dropped, so whatever the books
// contain the file stays well-formed. The writer gathers its output and hands it to the stream in
// large pieces (a SAF-T year is millions of lines); it is all in the stream after ferdig().
#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace brakvo::grunn {

// The text without what XML 1.0 cannot carry: control characters other than tab, line feed and
// carriage return, U+FFFE and U+FFFF, and bytes that are not well-formed UTF-8.
std::string xmlGyldigTekst(std::string_view tekst);

class XmlSkriver {
public:
    // Starts with the UTF-8 declaration.
    explicit XmlSkriver(std::ostream& ut, int innrykk = 2);
    // A piece of a document written apart, for settInn: no declaration, its elements indented as
    // if `dybde` elements were open around it, and ferdig() closes only what it opened.
    XmlSkriver(std::ostream& ut, int innrykk, std::size_t dybde);
    ~XmlSkriver();
    XmlSkriver(const XmlSkriver&) = delete;
    XmlSkriver& operator=(const XmlSkriver&) = delete;

    void aapne(std::string_view navn);
    // On the element just opened, before anything is written inside it.
    void attributt(std::string_view navn, std::string_view verdi);
    // xmlns="uri", or xmlns:prefiks="uri"; elements then carry the prefix in their names.
    void navnerom(std::string_view uri, std::string_view prefiks = {});
    // Closes the innermost open element; one with nothing inside becomes <navn/>.
    void lukk();
    // As lukk(), but one with nothing inside keeps its end tag on a line of its own at the same
    // depth, for formats whose layout writes an empty element as an opening and a closing line.
    void lukkMedSluttagg();

    // A leaf element with its text; an empty text gives <navn/>.
    void element(std::string_view navn, std::string_view tekst);
    void valgfritt(std::string_view navn, const std::optional<std::string>& tekst) {
        if (tekst) element(navn, *tekst);
    }

    // The finished piece a writer made with the depth of what is open here wrote, as the next
    // lines inside the innermost open element.
    void settInn(std::istream& del);

    // Closes what is still open and hands everything to the stream; the writer takes nothing
    // more afterwards.
    void ferdig();

private:
    void nyLinje();
    void fullforStarttagg();
    bool skrivEscapet(std::string_view tekst, bool renset);
    void tomBuffer();
    void slippHvisFull();
    void fjernInnerst();

    std::ostream& ut_;
    int innrykk_;
    std::size_t grunndybde_ = 0;
    std::string buffer_;
    // The names of the open elements one after another, and where each begins.
    std::string navn_;
    std::vector<std::size_t> starter_;
    bool starttaggAapen_ = false;
    bool ferdig_ = false;
};

}  // namespace brakvo::grunn
