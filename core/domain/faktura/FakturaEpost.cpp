#include "domain/faktura/FakturaEpost.h"

#include <array>
#include <utility>

namespace brakvo::faktura {

namespace {

std::string_view trimmet(std::string_view s) {
    auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

std::string forsteOrd(std::string_view navn) {
    navn = trimmet(navn);
    return std::string(navn.substr(0, navn.find_first_of(" \t")));
}

}  // namespace

std::string pdfFilnavn(std::int64_t nummer, std::string_view kundenavn) {
    std::string navn;
    for (char c : kundenavn.empty() ? std::string_view("kunde") : kundenavn) {
        if (c == '/' || c == '\\') navn += '-';
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) navn += c;
    }
    return "Faktura-" + std::to_string(nummer) + "-" + navn + ".pdf";
}

std::string epostEmne(const EpostFelter& f) {
    return "Faktura " + std::to_string(f.fakturanummer) + " fra " + f.firmanavn;
}

std::string epostTekst(std::string_view mal, const EpostFelter& f) {
    std::string kunde = forsteOrd(f.kundenavn);
    if (trimmet(mal).empty()) {
        return (kunde.empty() ? std::string("Hei") : "Hei " + kunde) + ",\n\nVedlagt finner du faktura " +
               std::to_string(f.fakturanummer) + " på " + f.beloep + " med forfall " + f.forfall +
               ".\n\nTa gjerne kontakt om du har spørsmål.\n\nMed vennlig hilsen,\n" + f.firmanavn + "\n";
    }
    if (kunde.empty()) kunde = f.kundenavn;
    const std::array<std::pair<std::string_view, std::string>, 5> verdier{{{"{kunde}", kunde},
                                                                          {"{fakturanummer}", std::to_string(f.fakturanummer)},
                                                                          {"{beløp}", f.beloep},
                                                                          {"{forfall}", f.forfall},
                                                                          {"{firma}", f.firmanavn}}};
    std::string ut;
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
