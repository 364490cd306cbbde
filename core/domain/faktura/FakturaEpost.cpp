/*
 * Turns an invoice's ready-formatted values into a file name, a subject and a body by string work
 * alone, without touching the database.
 */
#include "domain/faktura/FakturaEpost.h"

#include <array>
#include <utility>

#include "grunn/Tekst.h"

namespace brakvo::faktura {

namespace {

// Trimming first keeps a leading space from giving an empty word: " Kari Nordmann" yields "Kari".
// A blank name yields "", which the built-in greeting relies on to write a bare "Hei".
std::string forsteOrd(std::string_view navn) {
    const std::string t = grunn::trimmet(navn);
    return t.substr(0, t.find_first_of(" \t"));
}

}  // namespace

std::string pdfFilnavn(std::int64_t nummer, std::string_view kundenavn) {
    std::string navn;
    for (char c : kundenavn.empty() ? std::string_view("kunde") : kundenavn) {
        // The cast to unsigned matters where char is signed: the bytes of a UTF-8 "ø" would be
        // negative there, fail the comparison and be dropped from the name.
        if (c == '/' || c == '\\')
            navn += '-';
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            navn += c;
    }
    return "Faktura-" + std::to_string(nummer) + "-" + navn + ".pdf";
}

std::string epostEmne(const EpostFelter& f) {
    return "Faktura " + std::to_string(f.fakturanummer) + " fra " + f.firmanavn;
}

std::string epostTekst(std::string_view mal, const EpostFelter& f) {
    std::string kunde = forsteOrd(f.kundenavn);
    if (grunn::trimmet(mal).empty()) {
        return (kunde.empty() ? std::string("Hei") : "Hei " + kunde) + ",\n\nVedlagt finner du faktura " +
               std::to_string(f.fakturanummer) + " på " + f.beloep + " med forfall " + f.forfall +
               ".\n\nTa gjerne kontakt om du har spørsmål.\n\nMed vennlig hilsen,\n" + f.firmanavn + "\n";
    }
    if (kunde.empty()) kunde = f.kundenavn;
    const std::array<std::pair<std::string_view, std::string>, 5> verdier{
        {{"{kunde}", kunde},
         {"{fakturanummer}", std::to_string(f.fakturanummer)},
         {"{beløp}", f.beloep},
         {"{forfall}", f.forfall},
         {"{firma}", f.firmanavn}}};
    std::string ut;
    // A match moves i past the whole placeholder, so "{kunde}" advances it by 7 bytes, and the
    // value goes straight to the output. An unknown placeholder such as "{dato}" is copied as it
    // stands, byte by byte.
    for (std::size_t i = 0; i < mal.size();) {
        bool erstattet = false;
        if (mal[i] == '{') {
            for (const auto& [plass, verdi] : verdier) {
                if (mal.substr(i, plass.size()) == plass) {
                    ut += verdi;
                    i += plass.size();
                    erstattet = true;
                    break;
                }
            }
        }
        if (!erstattet) ut += mal[i++];
    }
    return ut;
}

}  // namespace brakvo::faktura
