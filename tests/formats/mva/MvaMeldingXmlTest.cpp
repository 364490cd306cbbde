// The VAT-return file: the golden file, the official schema (xmllint), and the tax authority's
// business rules for what each line carries, checked on the written text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "domain/mva/MvaMelding.h"
#include "formats/mva/MvaMeldingXml.h"
#include "grunn/Klokke.h"
#include "regler/mva/MvaKoder.h"
#include "support/Filer.h"
#include "support/TempDb.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using namespace brakvo::mva;

namespace {

// Builds VAT returns from calculated lines, writes them as XML and checks the text in three ways:
// against a golden file, against the official schema through xmllint, and against business rules
// recomputed from the written figures. linjeFor makes a line from an internal code and a base,
// melding wraps lines in a return with fixed particulars, and linjerI takes the written lines
// apart again. The rule checks use what stands in the file and not the objects behind it, so
// rounding and signs are judged as the receiver sees them.
const std::filesystem::path kMappe = std::filesystem::path(BRAKVO_TEST_DIR) / "formats" / "mva" / "golden";

Desimal d(const char* s) { return Desimal::fraTekst(s); }

// Runs the official schema over the text with xmllint.
bool skjemaGyldig(const std::string& xml) {
    // Must live until xmllint has run, since the file lies in this folder.
    test::TempMappe mappe;
    const auto fil = mappe.sti() / "melding.xml";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // xmllint opens the file.
    std::ofstream(fil, std::ios::binary) << xml;
    const std::string kommando =
        "xmllint --noout --schema '" +
        (kMappe / "no.skatteetaten.fastsetting.avgift.mva.skattemeldingformerverdiavgift.v1.0.xsd").string() + "' '" +
        fil.string() + "' >/dev/null 2>&1";
    // Success is exit status 0 alone. A machine without xmllint therefore makes the text count as
    // invalid instead of skipping the check.
    return std::system(kommando.c_str()) == 0;
}

// A line of the code's direction with the code's own rate, as the term's totals give it.
BeregnetMvaLinje linjeFor(int intern, const char* grunnlag) {
    // Dereferenced unchecked, so the code must be in the table.
    const MvaKode k = *finnMvaKode(intern);
    // sats is a fraction here, while the file gives a percentage: 1000 × 0.25 is 250. For a
    // purchase the sign is turned below, so the deduction is -250.
    const Desimal mva = d(grunnlag) * k.sats;
    return {k.standardTaxCode, k.navn, d(grunnlag), k.retning == Retning::Inngaaende ? -mva : mva, k.retning, k.sats};
}

MvaMelding melding(const std::vector<BeregnetMvaLinje>& linjer, const MeldingValg& valg = {}) {
    // The instant the return is made at stamps its reference.
    return lagMvaMelding("123456789", 2026, 1, linjer, "3.7.0", *grunn::klokke::lesIso("2026-03-15T10:00:00.123Z"),
                         valg);
}

// One mvaSpesifikasjonslinje as written: element name → text.
using Linje = std::map<std::string, std::string>;

std::vector<Linje> linjerI(const std::string& xml) {
    std::vector<Linje> ut;
    // The shortest match is taken, so each block ends at its own closing tag and does not run on
    // into the next line's.
    const std::regex blokk(R"(<mvaSpesifikasjonslinje>([\s\S]*?)</mvaSpesifikasjonslinje>)");
    // Matches elements holding text alone, with the same name at both ends.
    const std::regex felt(R"(<(\w+)>([^<]*)</\1>)");
    for (std::sregex_iterator b(xml.begin(), xml.end(), blokk), slutt; b != slutt; ++b) {
        // A named copy, because the inner iterators point into the string and need it alive
        // through the loop.
        const std::string innhold = (*b)[1];
        Linje l;
        for (std::sregex_iterator f(innhold.begin(), innhold.end(), felt); f != slutt; ++f) l[(*f)[1]] = (*f)[2];
        ut.push_back(l);
    }
    return ut;
}

std::string fastsatt(const std::string& xml) {
    std::smatch m;
    std::regex_search(xml, m, std::regex("<fastsattMerverdiavgift>([^<]*)</fastsattMerverdiavgift>"));
    // Empty when the element is not found, which heltall then reports, as it wants at least one
    // digit.
    return m[1];
}

// A minus is allowed, but no decimals, no plus sign and no spaces.
bool heltall(const std::string& s) { return std::regex_match(s, std::regex("-?[0-9]+")); }

// The business rules that concern what this program writes, checked on the file's text.
void sjekkForretningsregler(const std::string& xml, const std::string& navn) {
    SCOPED_TRACE(navn);
    Desimal sum;
    for (const Linje& l : linjerI(xml)) {
        const std::string& kode = l.at("mvaKode");
        SCOPED_TRACE("mvaKode " + kode);
        const auto form = meldingsform(kode);
        // A code without a form ends this function, as form is dereferenced below. ASSERT can be
        // used because the function returns void.
        ASSERT_TRUE(form) << "R053: a code of the return";
        const bool medGrunnlag = l.contains("grunnlag");
        EXPECT_EQ(medGrunnlag, l.contains("sats")) << "R081: grunnlag and sats together";
        // A base marks the line as output VAT and its absence as a deduction, and the code must be
        // allowed in that direction.
        EXPECT_TRUE(medGrunnlag ? form->utgaaende : form->inngaaende)
            << "R065/R066: grunnlag and sats on output VAT only";
        const Desimal mva = d(l.at("merverdiavgift").c_str());
        EXPECT_TRUE(heltall(l.at("merverdiavgift"))) << "R082";
        sum += mva;
        if (medGrunnlag) {
            EXPECT_TRUE(heltall(l.at("grunnlag"))) << "R082";
            std::string sats = l.at("sats");
            // The rate may be written with a decimal comma, while Desimal is given a point here.
            std::replace(sats.begin(), sats.end(), ',', '.');
            const Desimal produkt = d(l.at("grunnlag").c_str()) * d(sats.c_str()) / 100;
            // Base and VAT are both whole kroner in the file. A base of 2.02 at 25 % has VAT of
            // 0.505, so the product of the written figures need not match the written VAT exactly,
            // and a gap below one krone is accepted.
            EXPECT_LT((produkt - mva).abs(), Desimal(1)) << "R019: grunnlag × sats";
        }
        // Output VAT is normally positive and a deduction negative. Code 12 with a base of -10
        // gives +1.2, a returned purchase, and so needs a remark.
        const bool motsatt = medGrunnlag ? d(l.at("grunnlag").c_str()).erNegativ() : mva.erPositiv();
        EXPECT_EQ(l.contains("beskrivelse"), motsatt) << "R020/R021: a remark exactly on the opposite sign";
    }
    EXPECT_TRUE(heltall(fastsatt(xml))) << "R082";
    // The total must equal the sum of the rounded lines as written, not the exact sum rounded at
    // the end.
    EXPECT_EQ(d(fastsatt(xml).c_str()), sum) << "R018";
}

}  // namespace

TEST(MvaMeldingXml, GoldenFileForATermWithPurchasesSalesAndACreditedCode) {
    // Covers a deduction, a sale with half a krone in its base, a code with more credited than
    // sold, and a zero-rated sale.
    const auto m = melding({linjeFor(1, "400"), linjeFor(3, "1000.5"), linjeFor(32, "-200"), linjeFor(6, "500")});
    const std::string xml = mvaMeldingTilXml(m);
    EXPECT_EQ(xml, test::lesFil(kMappe / "mva-melding-kjop-salg-kreditnota.xml"));
    EXPECT_TRUE(skjemaGyldig(xml));
    sjekkForretningsregler(xml, "golden");
    EXPECT_EQ(mvaMeldingFilnavn("123456789", 2026, 1), "mva-melding-123456789-2026-T1.xml");
}

// Every code the program can write, with the elements its line carries.
TEST(MvaMeldingXml, EachCodeCarriesTheElementsItsRulesWant) {
    struct Ventet {
        int intern;
        const char* mvaKode;
        const char* grunnlag;  // nullptr: no grunnlag and no sats (a deduction)
        const char* sats;
        const char* merverdiavgift;
    };
    // The number written can differ from the internal one: 12 goes out as 13 and 32 as 33.
    // Zero-rated sales still carry a base and a rate.
    const Ventet tabell[] = {
        {1, "1", nullptr, nullptr, "-250"}, {11, "11", nullptr, nullptr, "-150"}, {12, "13", nullptr, nullptr, "-120"},
        {3, "3", "1000", "25", "250"},      {31, "31", "1000", "15", "150"},      {32, "33", "1000", "12", "120"},
        {5, "5", "1000", "0", "0"},         {6, "6", "1000", "0", "0"},
    };
    // A code added to the program's table fails here until it gets a row of its own.
    ASSERT_EQ(std::size(tabell), mvaKodeNumre().size()) << "a row for every code of the table";
    for (const Ventet& v : tabell) {
        SCOPED_TRACE(v.intern);
        const std::string xml = mvaMeldingTilXml(melding({linjeFor(v.intern, "1000")}));
        const auto linjer = linjerI(xml);
        ASSERT_EQ(linjer.size(), 1u);
        const Linje& l = linjer[0];
        EXPECT_EQ(l.at("mvaKode"), v.mvaKode);
        // "-" stands for a missing element on both sides, so one comparison covers both its
        // presence and its text.
        EXPECT_EQ(l.contains("grunnlag") ? l.at("grunnlag") : "-", v.grunnlag ? v.grunnlag : "-");
        EXPECT_EQ(l.contains("sats") ? l.at("sats") : "-", v.sats ? v.sats : "-");
        EXPECT_EQ(l.at("merverdiavgift"), v.merverdiavgift);
        EXPECT_TRUE(skjemaGyldig(xml));
    }
}

TEST(MvaMeldingXml, EveryVariantPassesTheSchemaAndTheBusinessRules) {
    struct Tilfelle {
        const char* navn;
        std::vector<BeregnetMvaLinje> linjer;
        MeldingValg valg;
    };
    const std::string lang(5000, 'x');
    // The rounding case stays close to the half: 3.3333 at 15 % is 0.499995. The remark in the
    // case after it holds the control character 0x02, which XML 1.0 does not allow even as a
    // character reference, so it must not reach the file.
    const Tilfelle tilfeller[] = {
        {"ingen-linjer", {}, {}},
        {"alle-koder",
         {linjeFor(1, "1"), linjeFor(11, "1"), linjeFor(12, "1"), linjeFor(3, "1"), linjeFor(31, "1"),
          linjeFor(32, "1"), linjeFor(5, "123456789012"), linjeFor(6, "7")},
         {}},
        // Credit notes larger than the term's sales and returned purchases: the opposite signs.
        {"kreditnotaer", {linjeFor(3, "-800.5"), linjeFor(12, "-10"), linjeFor(5, "-3"), linjeFor(1, "0.4")}, {}},
        {"avrunding", {linjeFor(3, "2.02"), linjeFor(31, "3.3333"), linjeFor(1, "50.5"), linjeFor(11, "-3.3333")}, {}},
        {"kid-og-merknad", {}, {"primaernaering", "Rettet <feil> & \"gammel\" 'termin'\n\tlinje to\x02", "1234567890"}},
        {"lange-tekster", {}, {"eHandel", lang, lang}},
    };
    for (const Tilfelle& t : tilfeller) {
        const std::string xml = mvaMeldingTilXml(melding(t.linjer, t.valg));
        EXPECT_TRUE(skjemaGyldig(xml)) << t.navn << "\n" << xml;
        sjekkForretningsregler(xml, t.navn);
    }
}

TEST(MvaMeldingXml, ALineTheRulesDoNotAllowIsRefused) {
    BeregnetMvaLinje fradragPaaSalg = linjeFor(3, "100");
    // Keeps sale code 3 but turns the direction to a deduction. The other line keeps the direction
    // and gets a code that is not allowed there.
    fradragPaaSalg.retning = Retning::Inngaaende;
    BeregnetMvaLinje ukjent = linjeFor(3, "100");
    ukjent.safTMvaKode = "7";
    for (const auto& [linje, tekst] :
         {std::pair{fradragPaaSalg, "MVA-kode 3 kan ikke føres som inngående avgift i MVA-meldingen."},
          {ukjent, "MVA-kode 7 kan ikke føres som utgående avgift i MVA-meldingen."}}) {
        try {
            // The refusal comes while the return is being put together, before any XML is written.
            melding({linje});
            ADD_FAILURE() << tekst;
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_STREQ(e.what(), tekst);
        }
    }
}

TEST(MvaMeldingXml, AnEmptyPaymentInformationIsAnOpeningAndAClosingLine) {
    const std::string xml = mvaMeldingTilXml(melding({linjeFor(3, "1000")}));
    // To an XML reader the self-closing form means the same, so the schema cannot tell them apart
    // and the layout is compared as text.
    EXPECT_NE(xml.find("\n  </skattegrunnlagOgBeregnetSkatt>\n  <betalingsinformasjon>\n  </betalingsinformasjon>\n"
                       "  <skattepliktig>\n"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<betalingsinformasjon/>"), std::string::npos);
    EXPECT_TRUE(skjemaGyldig(xml));
}

TEST(MvaMeldingXml, TextsAreEscapedAndStayOnTheirElementsLine) {
    const auto m = melding({}, {std::nullopt, "A & B <c> \"d\" 'e'\nny linje", "  42  "});
    const std::string xml = mvaMeldingTilXml(m);
    // The spaces around the payment reference are kept as given.
    EXPECT_NE(xml.find("\n  <betalingsinformasjon>\n    <kundeIdentifikasjonsnummer>  42  "
                       "</kundeIdentifikasjonsnummer>\n  </betalingsinformasjon>\n"),
              std::string::npos)
        << xml;
    // The line feed is written as &#10;, which keeps the element on one line while a reader still
    // gets the break back.
    EXPECT_NE(xml.find("\n  <merknad>\n    <beskrivelse>A &amp; B &lt;c&gt; &quot;d&quot; &apos;e&apos;&#10;ny "
                       "linje</beskrivelse>\n  </merknad>\n</mvaMeldingDto>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.back(), '\n');
    EXPECT_EQ(xml.find('\r'), std::string::npos);
}
