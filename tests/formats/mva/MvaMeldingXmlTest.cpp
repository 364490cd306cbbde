#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/mva/MvaMeldingXml.h"
#include "grunn/Klokke.h"
#include "support/Filer.h"

using namespace brakvo;
using namespace brakvo::mva;

namespace {

const std::filesystem::path kMappe = std::filesystem::path(BRAKVO_TEST_DIR) / "formats" / "mva" / "golden";

Desimal d(const char* s) { return Desimal::fraTekst(s); }

// Runs the official schema over the text with xmllint.
bool skjemaGyldig(const std::string& xml, const std::string& navn) {
    const auto fil = std::filesystem::temp_directory_path() / ("brakvo-mva-" + navn + ".xml");
    std::ofstream(fil, std::ios::binary) << xml;
    const std::string kommando = "xmllint --noout --schema '" +
                                 (kMappe / "no.skatteetaten.fastsetting.avgift.mva.skattemeldingformerverdiavgift.v1.0.xsd").string() +
                                 "' '" + fil.string() + "' >/dev/null 2>&1";
    const int rc = std::system(kommando.c_str());
    std::filesystem::remove(fil);
    return rc == 0;
}

MvaMelding meldingKode1Og3() {
    klokke::settFast(klokke::lesIso("2026-03-15T10:00:00.123Z"));
    const std::vector<BeregnetMvaLinje> linjer{{"1", "Inngående 25%", d("400"), d("-100")},
                                               {"3", "Utgående 25%", d("1000.5"), d("250.125")}};
    auto m = lagMvaMelding("123456789", 2026, 1, linjer, "3.7.0");
    klokke::settFast(std::nullopt);
    return m;
}

}  // namespace

TEST(MvaMeldingXml, GoldenFileForLinesOnCodesOneAndThree) {
    const std::string xml = mvaMeldingTilXml(meldingKode1Og3());
    EXPECT_EQ(xml, test::lesFil(kMappe / "mva-melding-kode-1-og-3.xml"));
    EXPECT_TRUE(skjemaGyldig(xml, "golden"));
    EXPECT_EQ(mvaMeldingFilnavn("123456789", 2026, 1), "mva-melding-123456789-2026-T1.xml");
}

TEST(MvaMeldingXml, EveryVariantValidatesAgainstTheOfficialSchema) {
    struct Tilfelle {
        const char* navn;
        std::vector<BeregnetMvaLinje> linjer;
        MeldingValg valg;
        std::string versjon = "3.7.0";
    };
    std::string lang(5000, 'x');
    const Tilfelle tilfeller[] = {
        {"ingen-linjer", {}, {}},
        {"negative", {{"3", "Utgående 25%", d("-800.5"), d("-200.125")}, {"13", "Inngående 12%", d("-10"), d("1.2")}}, {}},
        {"alle-koder",
         {{"1", "Inngående 25%", d("1"), d("-0.25")}, {"11", "Inngående 15%", d("1"), d("-0.15")},
          {"13", "Inngående 12%", d("1"), d("-0.12")}, {"3", "Utgående 25%", d("1"), d("0.25")},
          {"31", "Utgående 15%", d("1"), d("0.15")}, {"33", "Utgående 12%", d("1"), d("0.12")},
          {"5", "Fritatt for MVA (0%)", d("123456789012"), d("0")}, {"6", "Utenfor mva-loven", d("7"), d("0")}},
         {}},
        {"kid-og-merknad", {}, {"primaernaering", "Rettet <feil> & \"gammel\" 'termin'\n\tlinje to\x02", "1234567890"}},
        {"lange-tekster", {}, {"eHandel", lang, lang}},
        {"tom-versjon", {}, {}, ""},
    };
    for (const Tilfelle& t : tilfeller) {
        const auto m = lagMvaMelding("123456789", 2027, 6, t.linjer, t.versjon, t.valg);
        EXPECT_TRUE(skjemaGyldig(mvaMeldingTilXml(m), t.navn)) << t.navn << "\n" << mvaMeldingTilXml(m);
    }
}

TEST(MvaMeldingXml, TextsAreEscapedAndStayOnTheirElementsLine) {
    const auto m = lagMvaMelding("123456789", 2026, 2, {}, "3.7.0",
                                 {std::nullopt, "A & B <c> \"d\" 'e'\nny linje", "  42  "});
    const std::string xml = mvaMeldingTilXml(m);
    EXPECT_NE(xml.find("\n  <betalingsinformasjon>\n    <kundeIdentifikasjonsnummer>  42  </kundeIdentifikasjonsnummer>\n  </betalingsinformasjon>\n"),
              std::string::npos) << xml;
    EXPECT_NE(xml.find("\n  <merknad>\n    <beskrivelse>A &amp; B &lt;c&gt; &quot;d&quot; &apos;e&apos;&#10;ny linje</beskrivelse>\n  </merknad>\n</mvaMeldingDto>"),
              std::string::npos) << xml;
    EXPECT_NE(xml.back(), '\n');
    EXPECT_EQ(xml.find('\r'), std::string::npos);
}
