// The workbook's package read back by a reader of its own: sheets far larger than one deflated
// piece, written mixed, keep every cell; the parts a spreadsheet program looks for are there; sheet
// names are told apart without regard to case. Every part is well-formed XML.
#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <set>

#include "formats/xlsx/Arbeidsbok.h"
#include "formats/zip/Zip.h"
#include "support/TempDb.h"
#include "support/XlsxLeser.h"

using namespace brakvo;

// Two sheets grow in turn from one loop, each call landing in the sheet last picked by velgArk.
// The file is read back only after lukk and the end of the workbook's scope.
TEST(Arbeidsbok, LargeSheetsWrittenMixedKeepEveryCell) {
    test::TempMappe mappe;
    const auto fil = mappe.sti() / "stor.xlsx";
    constexpr std::uint32_t kRader = 20000;  // some megabytes of XML a sheet: many pieces each
    {
        xlsx::Arbeidsbok bok(fil);
        const std::size_t a = bok.nyttArk("1920 Bank & sparing", {12, 30});
        const std::size_t b = bok.nyttArk("2400 Leverandører", {});
        for (std::uint32_t r = 0; r < kRader; ++r) {
            bok.velgArk(a);
            bok.tekst(r, 0, std::to_string(r) + "-2025");
            bok.tekst(r, 1, "Kjøp <" + std::to_string(r) + ">");
            bok.beloepIOre(r, 2, static_cast<std::int64_t>(r) * 101);
            // Sheet b gets a row just for r = 0, 3, 6 and so on, packed into rows 0, 1, 2, so the
            // sheets differ in length and content and a mixed-up cell would show.
            if (r % 3) continue;
            bok.velgArk(b);
            bok.heltall(r / 3, 0, r);
        }
        bok.lukk();
    }
    const auto ark = test::lesXlsx(fil);
    ASSERT_EQ(ark.size(), 2u);
    EXPECT_EQ(ark[0].navn, "1920 Bank & sparing");
    EXPECT_EQ(ark[1].navn, "2400 Leverandører");
    EXPECT_EQ(ark[0].bredder.size(), 2u);
    EXPECT_EQ(ark[0].celler.size(), 3u * kRader);
    // The division rounds up because r = 0 counts: (20000 + 2) / 3 = 6667 cells, the last written
    // at r = 19998.
    EXPECT_EQ(ark[1].celler.size(), (kRader + 2) / 3);
    for (std::uint32_t r = 0; r < kRader; r += 997) {
        const std::string rad = std::to_string(r + 1);
        EXPECT_EQ(ark[0].celler.at("A" + rad).tekst, std::to_string(r) + "-2025");
        EXPECT_EQ(ark[0].celler.at("B" + rad).tekst, "Kjøp <" + std::to_string(r) + ">");
        // The amount went in as whole øre and comes back as kroner: r = 997 gives 100697 øre, read
        // as 1006.97.
        EXPECT_EQ(ark[0].celler.at("C" + rad).tall, r * 101 / 100.0);
        EXPECT_EQ(ark[0].celler.at("C" + rad).format, "#,##0.00");
    }
    // References count rows from 1, so A6666 is row 6665 counted from 0, which holds 6665 * 3 =
    // 19995.
    EXPECT_EQ(ark[1].celler.at("A" + std::to_string(kRader / 3)).tall, (kRader / 3 - 1) * 3);
}

TEST(Arbeidsbok, ThePackageHoldsThePartsASpreadsheetLooksFor) {
    test::TempMappe mappe;
    const auto fil = mappe.sti() / "deler.xlsx";
    {
        xlsx::Arbeidsbok bok(fil);
        bok.nyttArk("Resultatregnskap", {10});
        bok.nyttArk("Balanse", {10});
        bok.lukk();
    }
    std::set<std::string> navn;
    std::string typer;
    for (const auto& o : zip::lesZip(fil)) {
        navn.insert(o.navn);
        if (o.navn == "[Content_Types].xml") typer = o.data;
        // A null document means the parse failed. The check does not stop the loop, so every
        // broken part is named, and xmlFreeDoc accepts null.
        xmlDoc* d = xmlReadMemory(o.data.data(), static_cast<int>(o.data.size()), nullptr, nullptr, XML_PARSE_NONET);
        EXPECT_TRUE(d) << o.navn << " is no well-formed XML";
        xmlFreeDoc(d);
    }
    // Comparing whole sets makes a surplus part fail as well as a missing one.
    EXPECT_EQ(navn, (std::set<std::string>{"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                                           "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/worksheets/sheet1.xml",
                                           "xl/worksheets/sheet2.xml"}));
    for (const char* del :
         {"/xl/workbook.xml", "/xl/styles.xml", "/xl/worksheets/sheet1.xml", "/xl/worksheets/sheet2.xml"})
        EXPECT_NE(typer.find(std::string("PartName=\"") + del + "\""), std::string::npos) << del;
}

TEST(Arbeidsbok, RefusesASheetNameUsedBeforeInAnyCaseAndAnEmptyOne) {
    test::TempMappe mappe;
    xlsx::Arbeidsbok bok(mappe.sti() / "navn.xlsx");
    bok.nyttArk("Balanse", {});
    EXPECT_THROW(bok.nyttArk("BALANSE", {}), xlsx::XlsxFeil);
    // The name consists only of characters a spreadsheet forbids in sheet names.
    EXPECT_THROW(bok.nyttArk("[]:", {}), xlsx::XlsxFeil);
    // The workbook still takes a sheet after two refusals, and a shared beginning is no clash.
    EXPECT_NO_THROW(bok.nyttArk("Balanse 2", {}));
}
