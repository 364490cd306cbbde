// The XML of one sheet, byte for byte: the widths as stored, rows and cell references, inline
// texts escaped and cleaned, numbers in their shortest exact form, and the cells refused.
#include <gtest/gtest.h>

#include <limits>

#include "formats/xlsx/Arbeidsbok.h"
#include "formats/xlsx/Arkxml.h"

using namespace brakvo;
using xlsx::Arkxml;

namespace {

// Expected documents are compared whole against this opening, so a changed space or attribute
// order fails the tests.
const std::string kStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";

// avslutt comes before ta because the expected text includes the closing tags.
std::string ferdig(Arkxml& ark) {
    ark.avslutt();
    return ark.ta();
}

TEST(Arkxml, WritesRowsOfInlineTextsAndNumbersWithTheirReferences) {
    // The expected widths agree with (10 * 7 + 5) / 7 = 10.714, cut down to 2742/256 = 10.7109375.
    // Below one character the extra shrinks too: 0.5 * 12 / 7 = 0.857 becomes 219/256 =
    // 0.85546875.
    Arkxml ark({10, 40, 0.5});
    ark.tekst(0, 0, "Resultatregnskap 2025");
    // Rows and columns count from 0 here and from 1 in the XML, so (5, 0) is A6. The skipped rows
    // leave no element, and style 0 leaves no s attribute.
    ark.tall(5, 0, 3000, 0);
    ark.tall(5, 2, 1234.57, xlsx::kBeloepsstil);
    // Column 27 is AB, as 26 is AA; column 16383 below is XFD, the last one accepted.
    ark.tall(6, 27, -0.1, xlsx::kBeloepsstil);
    ark.tall(6, 16383, 1e21, 0);
    EXPECT_EQ(ferdig(ark),
              kStart +
                  "<cols><col min=\"1\" max=\"1\" width=\"10.7109375\" customWidth=\"1\"/>"
                  "<col min=\"2\" max=\"2\" width=\"40.7109375\" customWidth=\"1\"/>"
                  "<col min=\"3\" max=\"3\" width=\"0.85546875\" customWidth=\"1\"/></cols><sheetData>"
                  "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Resultatregnskap 2025</t></is></c></row>"
                  "<row r=\"6\"><c r=\"A6\"><v>3000</v></c><c r=\"C6\" s=\"1\"><v>1234.57</v></c></row>"
                  "<row r=\"7\"><c r=\"AB7\" s=\"1\"><v>-0.1</v></c><c r=\"XFD7\"><v>1e+21</v></c></row>"
                  "</sheetData></worksheet>");
}

TEST(Arkxml, ASheetWithoutWidthsOrCellsIsStillWhole) {
    Arkxml ark({});
    EXPECT_EQ(ferdig(ark), kStart + "<sheetData></sheetData></worksheet>");
}

TEST(Arkxml, TextsAreEscapedCleanedAndKeepTheirBlanks) {
    struct Tilfelle {
        std::string inn, ut;
    };
    // Line breaks must be character references, since an XML parser turns a raw carriage return
    // into a line feed. The control-character literal is split so that b and c are not read as hex
    // digits, and its length of 7 takes in the closing NUL, which must vanish too.
    const std::vector<Tilfelle> tilfeller = {
        {"Olsen & Sønn <AS> \"x\" 'y'", "<t>Olsen &amp; Sønn &lt;AS&gt; &quot;x&quot; &apos;y&apos;</t>"},
        {" innrykk", "<t xml:space=\"preserve\"> innrykk</t>"},
        {"to\nlinjer\r\n", "<t xml:space=\"preserve\">to&#10;linjer&#13;&#10;</t>"},
        {std::string("a\x01\x1f"
                     "b\xff"
                     "c",
                     7),
         "<t>abc</t>"},  // no control character or broken UTF-8 in XML
        {"Æøå — €", "<t>Æøå — €</t>"},
    };
    for (const auto& t : tilfeller) {
        Arkxml ark({});
        ark.tekst(0, 0, t.inn);
        const std::string xml = ferdig(ark);
        const std::string celle = "<c r=\"A1\" t=\"inlineStr\"><is>" + t.ut + "</is></c>";
        EXPECT_NE(xml.find(celle), std::string::npos) << t.inn << "\n" << xml;
    }
}

TEST(Arkxml, NumbersReadBackAsTheSameDouble) {
    // 0.30000000000000004 needs all 17 digits; a writer rounding to 15 would give back 0.3.
    for (const double d : {0.1, 1234.565, 5556.8, 92233720368547758.07, -1e-7, 0.30000000000000004}) {
        Arkxml ark({});
        ark.tall(0, 0, d, 0);
        const std::string xml = ferdig(ark);
        const auto fra = xml.find("<v>") + 3;
        EXPECT_EQ(std::stod(xml.substr(fra, xml.find("</v>") - fra)), d);
    }
}

TEST(Arkxml, RefusesCellsOutOfOrderOutsideTheSheetAndTooLongTexts) {
    // Each case starts from a fresh sheet whose last cell is D5, so one refusal cannot influence
    // the next.
    const auto refusert = [](auto skriv) {
        Arkxml ark({});
        ark.tekst(4, 3, "x");
        EXPECT_THROW(skriv(ark), xlsx::XlsxFeil);
    };
    refusert([](Arkxml& a) { a.tekst(4, 3, "igjen"); });
    refusert([](Arkxml& a) { a.tall(4, 2, 1, 0); });
    // A higher column does not help when the row lies before the last one written.
    refusert([](Arkxml& a) { a.tekst(3, 9, "over"); });
    // Row 1048576 counted from 0 is one past the last row of a sheet.
    refusert([](Arkxml& a) { a.tall(1u << 20, 0, 1, 0); });
    refusert([](Arkxml& a) { a.tall(5, 16384, 1, 0); });
    refusert([](Arkxml& a) { a.tall(5, 0, std::numeric_limits<double>::infinity(), 0); });
    refusert([](Arkxml& a) { a.tekst(5, 0, std::string(32768, 'x')); });

    // The limit counts characters as the spreadsheet does, not bytes.
    Arkxml ark({});
    ark.tekst(0, 0, std::string(32767, 'x'));
    std::string ae;
    for (int i = 0; i < 32767; ++i) ae += "æ";
    ark.tekst(1, 0, ae);
    std::string emoji;
    // 16384 emoji are 32768 UTF-16 units, one over the limit, while the 32767 two-byte letters
    // above pass at 65534 bytes.
    for (int i = 0; i < 16384; ++i) emoji += "\xF0\x9F\x98\x80";  // two units each
    EXPECT_THROW(ark.tekst(2, 0, emoji), xlsx::XlsxFeil);
}

}  // namespace
