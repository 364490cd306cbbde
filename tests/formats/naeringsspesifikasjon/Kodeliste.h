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
#include <utility>
#include <vector>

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

// Each element <navn><tekniskNavn>…</tekniskNavn>…</navn> of the text: its technical name and the rest
// of its content. The content is found by search, not by the pattern: std::regex recurses once a
// character, and a long list's content overflows the stack.
inline std::vector<std::pair<std::string, std::string>> elementer(const std::string& tekst, const std::string& navn) {
    std::vector<std::pair<std::string, std::string>> ut;
    const std::regex start("<" + navn + R"(>\s*<tekniskNavn>([^<]+)</tekniskNavn>)");
    const std::string slutt = "</" + navn + ">";
    for (std::sregex_iterator m(tekst.begin(), tekst.end(), start), s; m != s; ++m) {
        const std::size_t fra = m->position() + m->length();
        const std::size_t til = tekst.find(slutt, fra);
        if (til == std::string::npos) break;
        ut.emplace_back((*m)[1], tekst.substr(fra, til - fra));
    }
    return ut;
}

inline Kodeliste lesResultatOgBalanse(int aar) {
    const std::string tekst = lesFil(naeringRef(std::to_string(aar) + "_resultatregnskapOgBalanse.xml"));
    Kodeliste ut;
    for (const auto& [liste, innhold] : elementer(tekst, "underkodeliste"))
        for (const auto& [kode, beskrivelse] : elementer(innhold, "kode"))
            ut[liste][kode].enkeltpersonforetak =
                beskrivelse.find("<virksomhetstype>enkeltpersonforetak<") != std::string::npos;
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
