#pragma once
// The tax authority's code lists and schemas of the næringsspesifikasjon kept for the tests (the
// result and balance lists trimmed to the codes and the business types they apply to), and
// xmllint over a written file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "support/Filer.h"
#include "support/TempDb.h"

namespace brakvo::test {

inline std::filesystem::path naeringRef(const std::string& fil) {
    return std::filesystem::path(BRAKVO_TEST_DIR) / "formats" / "naeringsspesifikasjon" / "ref" / fil;
}

struct Kode {
    bool enkeltpersonforetak = false;
};
// Sub-list → code → what the list says of it.
using Kodeliste = std::map<std::string, std::map<std::string, Kode>>;

inline Kodeliste lesResultatOgBalanse(int aar) {
    const std::string tekst = lesFil(naeringRef(std::to_string(aar) + "_resultatregnskapOgBalanse.xml"));
    Kodeliste ut;
    const std::regex liste(R"(<underkodeliste>\s*<tekniskNavn>([^<]+)</tekniskNavn>([\s\S]*?)</underkodeliste>)");
    const std::regex kode(R"(<kode>\s*<tekniskNavn>([^<]+)</tekniskNavn>([\s\S]*?)</kode>)");
    for (std::sregex_iterator l(tekst.begin(), tekst.end(), liste), slutt; l != slutt; ++l) {
        const std::string innhold = (*l)[2];
        for (std::sregex_iterator k(innhold.begin(), innhold.end(), kode); k != slutt; ++k)
            ut[(*l)[1]][(*k)[1]].enkeltpersonforetak =
                std::string((*k)[2]).find("<virksomhetstype>enkeltpersonforetak<") != std::string::npos;
    }
    return ut;
}

inline std::set<std::string> lesRegeltyper(int aar) {
    const std::string tekst = lesFil(naeringRef(std::to_string(aar) + "_regeltypeForAarsregnskap.xml"));
    std::set<std::string> ut;
    const std::regex kode(R"(<kode>\s*<tekniskNavn>([^<]+)</tekniskNavn>)");
    for (std::sregex_iterator k(tekst.begin(), tekst.end(), kode), slutt; k != slutt; ++k) ut.insert((*k)[1]);
    return ut;
}

inline std::string skjemaFor(int aar) {
    return naeringRef(aar == 2025 ? "naeringsspesifikasjon_v6_ekstern.xsd" : "naeringsspesifikasjon_v7_ekstern.xsd");
}

// xmllint's verdict on the text against the year's schema; empty when valid.
inline std::string skjemafeil(const std::string& xml, int aar) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "naering.xml";
    const auto ut = mappe.sti() / "xmllint.txt";
    std::ofstream(fil, std::ios::binary) << xml;
    const std::string kommando =
        "xmllint --noout --nonet --schema '" + skjemaFor(aar) + "' '" + fil.string() + "' >'" + ut.string() + "' 2>&1";
    return std::system(kommando.c_str()) == 0 ? "" : lesFil(ut);
}

}  // namespace brakvo::test
