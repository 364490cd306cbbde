/*
 * Checks the XML writer by the exact text it puts out: declaration, line breaks, indentation,
 * escaping and short empty tags. Elements open and close as a stack, attributes and namespaces
 * follow right after the opening, and ferdig closes what is still open and ends the output.
 * Hostile text is also read back with xmllint, and a piece from a separate writer is set into a
 * document and compared with one written in a single run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "grunn/XmlSkriver.h"
#include "support/TempDb.h"

using brakvo::grunn::xmlGyldigTekst;
using brakvo::grunn::XmlSkriver;

namespace {

// xmllint as the parser of record: well-formed, and the text it reads back.
std::string lestAvXmllint(const std::string& xml) {
    brakvo::test::TempMappe mappe;
    const auto fil = mappe.sti() / "dok.xml";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // xmllint opens it.
    std::ofstream(fil, std::ios::binary) << xml;
    // The text is read only if the first run finds the document well-formed; that run's complaints
    // go to stdout, so the pipe catches them for the FEIL answer.
    const std::string kommando =
        "xmllint --noout '" + fil.string() + "' 2>&1 && xmllint --xpath 'string(//t)' '" + fil.string() + "'";
    std::string ut;
    if (FILE* p = ::popen(kommando.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) ut.append(buf, n);
        if (::pclose(p) != 0) return "FEIL: " + ut;
    }
    return ut;
}

}  // namespace

TEST(XmlSkriver, OneElementPerLineIndentedWithNamespacesAndEmptyElementsShort) {
    std::ostringstream ut;
    XmlSkriver x(ut);
    x.aapne("n1:AuditFile");
    x.navnerom("urn:StandardAuditFile-Taxation-Financial:NO", "n1");
    x.aapne("n1:Header");
    x.element("n1:AuditFileVersion", "1.30");
    x.aapne("n1:Tom");
    x.attributt("type", "a\"b");
    x.lukk();
    x.element("n1:TomTekst", "");
    x.lukk();
    x.aapne("n1:Apen");
    // Closes n1:Apen, which is empty and takes the short form, and then n1:AuditFile; no line feed
    // follows the root.
    x.ferdig();
    EXPECT_EQ(ut.str(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<n1:AuditFile xmlns:n1=\"urn:StandardAuditFile-Taxation-Financial:NO\">\n"
              "  <n1:Header>\n"
              "    <n1:AuditFileVersion>1.30</n1:AuditFileVersion>\n"
              "    <n1:Tom type=\"a&quot;b\"/>\n"
              "    <n1:TomTekst/>\n"
              "  </n1:Header>\n"
              "  <n1:Apen/>\n"
              "</n1:AuditFile>");
    EXPECT_THROW(x.aapne("etter"), std::logic_error);
}

TEST(XmlSkriver, AnEmptyElementClosedWithItsEndTagTakesTwoLinesAtItsDepth) {
    std::ostringstream ut;
    XmlSkriver x(ut);
    x.aapne("a");
    x.aapne("tom");
    x.lukkMedSluttagg();
    x.aapne("full");
    x.element("b", "1");
    x.lukkMedSluttagg();
    x.ferdig();
    EXPECT_EQ(
        ut.str(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n  <tom>\n  </tom>\n  <full>\n    <b>1</b>\n  </full>\n</a>");
}

TEST(XmlSkriver, DropsWhatXmlCannotHoldAndKeepsEveryOtherCharacter) {
    struct Tilfelle {
        const char* navn;
        std::string inn;
        std::string ut;
    };
    // Split literals stop a hex escape from swallowing a following b or c, which are hex digits
    // too. The explicit length 7 carries the text past its embedded NUL.
    const Tilfelle tilfeller[] = {
        {"norsk og utenfor BMP", "æøå € \xF0\x9D\x84\x9E", "æøå € \xF0\x9D\x84\x9E"},
        {"kontrolltegn",
         std::string("a\x01\x02\x1F"
                     "b\0c",
                     7),
         "abc"},
        {"tab, linjeskift, vognretur", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"U+FFFE og U+FFFF",
         "a\xEF\xBF\xBE\xEF\xBF\xBF"
         "b",
         "ab"},
        {"halvt tegn", "a\xC3", "a"},
        {"overlang form",
         "a\xC0\xAF"
         "b",
         "ab"},
        {"surrogat",
         "a\xED\xA0\x80"
         "b",
         "ab"},
        {"løs fortsettelsesbyte",
         "a\x80"
         "b",
         "ab"},
        {"over U+10FFFF",
         "a\xF4\x90\x80\x80"
         "b",
         "ab"},
    };
    for (const Tilfelle& t : tilfeller) EXPECT_EQ(xmlGyldigTekst(t.inn), t.ut) << t.navn;
}

TEST(XmlSkriver, AnElementsTextIsWrittenWholeWhereverItsFirstByteToCheckStands) {
    struct Tilfelle {
        const char* navn;
        std::string inn;
        const char* ut;
    };
    // Control characters alone leave nothing, so the element takes the short form as if empty. Tab
    // and line feed become character references here, whereas xmlGyldigTekst leaves them raw.
    const Tilfelle tilfeller[] = {
        {"ren ASCII", "Bilag 1", "<t>Bilag 1</t>"},
        {"entiteter", "a&b<c>\"d'", "<t>a&amp;b&lt;c&gt;&quot;d&apos;</t>"},
        {"entitet før norsk tegn", "Olsen & Sønn <AS>", "<t>Olsen &amp; Sønn &lt;AS&gt;</t>"},
        {"kontrolltegn etter entitet",
         "a&b\x01"
         "c",
         "<t>a&amp;bc</t>"},
        {"bare kontrolltegn", "\x01\x02", "<t/>"},
        {"tab og linjeskift", "a\tb\n", "<t>a&#9;b&#10;</t>"},
        {"tom", "", "<t/>"},
    };
    for (const Tilfelle& t : tilfeller) {
        std::ostringstream ut;
        XmlSkriver x(ut, 2, 0);
        x.element("t", t.inn);
        x.ferdig();
        // A writer made this way puts out no declaration; its output begins with the line feed
        // before the element.
        EXPECT_EQ(ut.str(), std::string("\n") + t.ut) << t.navn;
    }
}

TEST(XmlSkriver, AHostileTextGivesAWellFormedDocumentThatReadsBackTheSame) {
    // The carriage return survives only as a character reference, since an XML parser turns a raw
    // CR LF into one LF. The bytes 0x0b, 0x1b and 0xFF are dropped, leaving [31m as plain text.
    const std::string fiendtlig = std::string("</t><!-- & ]]> \"'\x0b\x1b[31m\r\n\tslutt\xFF");
    std::ostringstream ut;
    XmlSkriver x(ut);
    x.aapne("d");
    x.element("t", fiendtlig);
    x.ferdig();
    EXPECT_EQ(lestAvXmllint(ut.str()), "</t><!-- & ]]> \"'[31m\r\n\tslutt\n");  // xmllint ends with a line feed
}

TEST(XmlSkriver, APieceWrittenApartAtItsDepthReadsAsIfWrittenInPlace) {
    // Larger than the writer's own buffer and the pieces it copies, so every hand-over is crossed.
    const auto innhold = [](XmlSkriver& x) {
        for (int i = 0; i < 20000; ++i) {
            x.aapne("rad");
            x.element("nr", std::to_string(i));
            x.element("tekst", i % 3 ? "a & b" : "");
            x.lukk();
        }
    };
    std::ostringstream iEtt;
    {
        XmlSkriver x(iEtt);
        x.aapne("dok");
        x.aapne("liste");
        x.element("foer", "1");
        innhold(x);
        x.ferdig();
    }
    std::stringstream del;
    {
        // Starts two levels down, where children of liste stand, so the piece already has the
        // right indentation when it is copied in.
        XmlSkriver d(del, 2, 2);
        innhold(d);
        d.aapne("apen");  // closed by ferdig, which closes only what the piece opened
        d.ferdig();
        EXPECT_THROW(d.lukk(), std::logic_error);
    }
    std::ostringstream satt;
    XmlSkriver x(satt);
    x.aapne("dok");
    x.aapne("liste");
    x.element("foer", "1");
    x.settInn(del);
    x.ferdig();
    std::string forventet = iEtt.str();
    // The single run wrote no apen, so it is added just before liste closes, indented four spaces
    // for depth two.
    forventet.insert(forventet.rfind("\n  </liste>"), "\n    <apen/>");
    EXPECT_EQ(satt.str(), forventet);
}
