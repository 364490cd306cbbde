#include "formats/mva/MvaMeldingXml.h"

#include <sstream>
#include <string_view>
#include <vector>

namespace brakvo::mva {
namespace {

// The five XML entities, ampersand first; tab, line feed and carriage return become character
// references so that a value always stays on its element's line.
std::string escape(std::string_view tekst) {
    std::string ut;
    ut.reserve(tekst.size());
    for (char c : tekst) {
        switch (c) {
            case '&': ut += "&amp;"; break;
            case '<': ut += "&lt;"; break;
            case '>': ut += "&gt;"; break;
            case '"': ut += "&quot;"; break;
            case '\'': ut += "&apos;"; break;
            case '\t': ut += "&#9;"; break;
            case '\n': ut += "&#10;"; break;
            case '\r': ut += "&#13;"; break;
            default: ut.push_back(c);
        }
    }
    return ut;
}

// Builds the document on one line, with nothing between the tags.
class Skriver {
public:
    void aapne(std::string_view navn, std::string_view attributter = {}) {
        ut_ << '<' << navn << attributter << '>';
    }
    void lukk(std::string_view navn) { ut_ << "</" << navn << '>'; }
    // An empty value is written as an empty element, which the layout keeps on one line.
    void tekst(std::string_view navn, std::string_view verdi) {
        if (verdi.empty()) {
            ut_ << '<' << navn << "/>";
            return;
        }
        aapne(navn);
        ut_ << escape(verdi);
        lukk(navn);
    }
    void valgfri(std::string_view navn, const std::optional<std::string>& verdi) {
        if (verdi) tekst(navn, *verdi);
    }
    // Whole kroner in plain digits, a leading minus when negative.
    void tall(std::string_view navn, const Desimal& verdi) {
        tekst(navn, verdi.medDesimaler(0, Avrunding::HalvMotPlussUendelig));
    }
    std::string resultat() const { return ut_.str(); }

private:
    std::ostringstream ut_;
};

std::string_view trim(std::string_view s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

bool sluttenErTom(std::string_view linje) {  // "/>" with white space allowed between
    if (linje.empty() || linje.back() != '>') return false;
    const std::string_view foran = trim(linje.substr(0, linje.size() - 1));
    return !foran.empty() && foran.back() == '/';
}

bool harVerdi(std::string_view linje) {  // text between a ">" and the next "<"
    const auto gt = linje.find('>');
    if (gt == std::string_view::npos) return false;
    const auto lt = linje.find('<', gt + 1);
    return lt != std::string_view::npos && lt > gt + 1;
}

// Breaks the one-line document between adjacent tags and indents each line two spaces per open
// element.
std::string rykkInn(const std::string& enLinje) {
    std::string brutt;
    for (std::size_t i = 0; i < enLinje.size(); ++i) {
        brutt.push_back(enLinje[i]);
        if (enLinje[i] == '>' && i + 1 < enLinje.size() && enLinje[i + 1] == '<') brutt.push_back('\n');
    }
    std::vector<std::string> linjer;
    int dybde = 0;
    std::istringstream inn(brutt);
    for (std::string raa; std::getline(inn, raa);) {
        const std::string_view linje = trim(raa);
        if (linje.empty()) continue;
        const bool lukker = linje.starts_with("</");
        if (lukker && dybde > 0) --dybde;
        linjer.push_back(std::string(2 * dybde, ' ') + std::string(linje));
        if (!lukker && !sluttenErTom(linje) && !harVerdi(linje) && !linje.starts_with("<?")) ++dybde;
    }
    std::string ut;
    for (std::size_t i = 0; i < linjer.size(); ++i) {
        if (i) ut.push_back('\n');
        ut += linjer[i];
    }
    return ut;
}

}  // namespace

std::string mvaMeldingTilXml(const MvaMelding& m) {
    Skriver x;
    x.aapne("mvaMeldingDto", std::string(" xmlns=\"") + kMvaMeldingNavnerom + "\"");

    x.aapne("innsending");
    x.tekst("regnskapssystemsreferanse", m.regnskapssystemsreferanse);
    x.aapne("regnskapssystem");
    x.tekst("systemnavn", m.systemnavn);
    x.tekst("systemversjon", m.systemversjon);
    x.lukk("regnskapssystem");
    x.lukk("innsending");

    x.aapne("skattegrunnlagOgBeregnetSkatt");
    x.aapne("skattleggingsperiode");
    x.aapne("periode");
    x.tekst("skattleggingsperiodeToMaaneder", m.skattleggingsperiodeToMaaneder);
    x.lukk("periode");
    x.tekst("aar", std::to_string(m.aar));
    x.lukk("skattleggingsperiode");
    x.tall("fastsattMerverdiavgift", m.fastsattMerverdiavgift);
    for (const MvaSpesifikasjonslinje& l : m.mvaSpesifikasjonslinje) {
        x.aapne("mvaSpesifikasjonslinje");
        x.tekst("mvaKode", l.mvaKode);
        x.tekst("mvaKodeRegnskapsystem", l.mvaKodeRegnskapsystem);
        x.tall("grunnlag", l.grunnlag);
        x.tall("merverdiavgift", l.merverdiavgift);
        x.lukk("mvaSpesifikasjonslinje");
    }
    x.lukk("skattegrunnlagOgBeregnetSkatt");

    x.aapne("betalingsinformasjon");
    x.valgfri("kundeIdentifikasjonsnummer", m.kundeIdentifikasjonsnummer);
    x.lukk("betalingsinformasjon");

    x.aapne("skattepliktig");
    x.tekst("organisasjonsnummer", m.organisasjonsnummer);
    x.lukk("skattepliktig");

    x.tekst("meldingskategori", m.meldingskategori);
    if (m.merknad) {
        x.aapne("merknad");
        x.tekst("beskrivelse", *m.merknad);
        x.lukk("merknad");
    }
    x.lukk("mvaMeldingDto");

    return rykkInn("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + x.resultat());
}

std::string mvaMeldingFilnavn(const std::string& organisasjonsnummer, int aar, int termin) {
    return "mva-melding-" + organisasjonsnummer + "-" + std::to_string(aar) + "-T" +
           std::to_string(termin) + ".xml";
}

}  // namespace brakvo::mva
