// The SAF-T reader on files written by other systems: elements found by local name whatever the
// prefix, 1.10 and 1.30 line layouts, sub-accounts, the declared encoding, and the refusals of an
// untrusted file (a DOCTYPE with its entities, a file over the cap, broken XML, no company).
#include <gtest/gtest.h>

#include <fstream>

#include "formats/saft/SaftLeser.h"
#include "support/TempDb.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using saft::LestTransaksjon;

namespace {

// All that one reading delivers: the header, which the reader returns, and the accounts and
// transactions, which it hands over one at a time through callbacks and which are kept here in the
// order they came.
struct Lest {
    saft::LestHode hode;
    std::vector<saft::LestKonto> kontoer;
    std::vector<LestTransaksjon> transaksjoner;
};

// Only two callbacks are set; the one for VAT codes stays empty, so the reader must cope with a
// receiver that doesn't want everything. The lambdas refer to ut, which is sound because the
// reading is over before the function returns. A refused file throws, and nothing is returned.
Lest les(std::string_view xml) {
    Lest ut;
    saft::SaftMottak m;
    m.konto = [&](const saft::LestKonto& k) { ut.kontoer.push_back(k); };
    m.transaksjon = [&](LestTransaksjon&& t) { ut.transaksjoner.push_back(std::move(t)); };
    ut.hode = saft::lesSaftTekst(xml, m);
    return ut;
}

// The message of a refusal, or an empty string when the file is read without one. Other kinds of
// exception aren't caught and make the test fail.
std::string feilFra(std::string_view xml) {
    try {
        les(xml);
    } catch (const saft::SaftLesFeil& e) {
        return e.what();
    }
    return "";
}

// Prefixed elements in the 1.30 layout, a sub-ledger account and a 1.10-style line whose amount
// is the element's own text.
constexpr const char* kFil = R"(<?xml version="1.0" encoding="UTF-8"?>
<n1:AuditFile xmlns:n1="urn:StandardAuditFile-Taxation-Financial:NO">
  <n1:Header>
    <n1:Company>
      <n1:RegistrationNumber>999888777</n1:RegistrationNumber>
      <n1:Name>Snekker Hansen</n1:Name>
      <n1:Address><n1:StreetName>Storgata 1</n1:StreetName><n1:City>BODØ</n1:City><n1:PostalCode>8006</n1:PostalCode></n1:Address>
      <n1:Contact><n1:Telephone>90000000</n1:Telephone><n1:Email>post@hansen.no</n1:Email></n1:Contact>
      <n1:BankAccount><n1:BankAccountNumber>12345678903</n1:BankAccountNumber></n1:BankAccount>
    </n1:Company>
    <n1:SelectionCriteria><n1:SelectionStartDate>2024-01-01</n1:SelectionStartDate><n1:SelectionEndDate>2024-12-31</n1:SelectionEndDate></n1:SelectionCriteria>
  </n1:Header>
  <n1:MasterFiles><n1:GeneralLedgerAccounts>
    <n1:Account><n1:AccountID>1920</n1:AccountID><n1:AccountDescription>Bank</n1:AccountDescription><n1:OpeningDebitBalance>1000.50</n1:OpeningDebitBalance></n1:Account>
    <n1:Account><n1:AccountID>1500:10023</n1:AccountID><n1:AccountDescription>Kunde A</n1:AccountDescription><n1:OpeningCreditBalance>200</n1:OpeningCreditBalance></n1:Account>
    <n1:Account><n1:AccountID>ABC</n1:AccountID><n1:AccountDescription>Ikke tall</n1:AccountDescription></n1:Account>
  </n1:GeneralLedgerAccounts></n1:MasterFiles>
  <n1:GeneralLedgerEntries><n1:Journal>
    <n1:Transaction>
      <n1:TransactionID>TEMP-17</n1:TransactionID><n1:PeriodYear>2024</n1:PeriodYear>
      <n1:TransactionDate>2024-03-01</n1:TransactionDate><n1:Description>Salg</n1:Description>
      <n1:Line><n1:AccountID>1920</n1:AccountID><n1:DebitAmount><n1:Amount>1250,50</n1:Amount></n1:DebitAmount></n1:Line>
      <n1:Line><n1:AccountID>3000</n1:AccountID><n1:Description>Vare</n1:Description>
        <n1:CreditAmount><n1:Amount>1000.40</n1:Amount></n1:CreditAmount>
        <n1:TaxInformation><n1:TaxCode>3</n1:TaxCode></n1:TaxInformation></n1:Line>
      <n1:Line><n1:AccountID>2700</n1:AccountID><n1:CreditAmount>250.10</n1:CreditAmount>
        <n1:TaxInformation><n1:TaxCode></n1:TaxCode><n1:StandardTaxCode>13</n1:StandardTaxCode></n1:TaxInformation></n1:Line>
    </n1:Transaction>
    <n1:Transaction><n1:TransactionID>18</n1:TransactionID><n1:TransactionDate>2025-01-02</n1:TransactionDate></n1:Transaction>
  </n1:Journal></n1:GeneralLedgerEntries>
</n1:AuditFile>)";

}  // namespace

TEST(SaftLeser, ReadsPrefixedElementsBothLineLayoutsAndSubAccounts) {
    const Lest l = les(kFil);
    EXPECT_EQ(l.hode.firma.navn, "Snekker Hansen");
    EXPECT_EQ(l.hode.firma.organisasjonsnummer, "999888777");
    // The file has the city as "BODØ"; the reader changes the case.
    EXPECT_EQ(l.hode.firma.poststed, "Bodø");
    EXPECT_EQ(l.hode.firma.postnummer, "8006");
    EXPECT_EQ(l.hode.firma.epost, "post@hansen.no");
    EXPECT_EQ(l.hode.firma.bankkonto, "12345678903");
    EXPECT_EQ(l.hode.startDato, "2024-01-01");
    EXPECT_EQ(l.hode.sluttDato, "2024-12-31");

    // The file has three accounts, and "ABC" is the one passed over. It causes no error and
    // doesn't stop the accounts around it.
    ASSERT_EQ(l.kontoer.size(), 2u) << "an AccountID without a number is passed over";
    EXPECT_EQ(l.kontoer[1].nummer, 1500) << "1500:10023 is a sub-account of 1500";
    // The class is the first digit of the head account's number, here 1 for 1500.
    EXPECT_EQ(l.kontoer[1].klasse, 1);
    // An opening balance in credit is stored as a negative number and one in debit as a positive,
    // so a single signed field holds both.
    EXPECT_EQ(l.kontoer[1].inngaaendeSaldo, Desimal(-200));
    EXPECT_EQ(l.kontoer[0].inngaaendeSaldo, Desimal::fraTekst("1000.5"));

    ASSERT_EQ(l.transaksjoner.size(), 1u) << "a transaction without lines is dropped";
    const LestTransaksjon& t = l.transaksjoner[0];
    // The file says "TEMP-17"; the number alone is kept.
    EXPECT_EQ(t.systemId, "17");
    EXPECT_EQ(t.aar, 2024);
    ASSERT_EQ(t.linjer.size(), 3u);
    // Written as "1250,50" in the file, while the other amounts use a point. Both decimal signs
    // are read.
    EXPECT_EQ(t.linjer[0].debet, Desimal::fraTekst("1250.5"));
    EXPECT_EQ(t.linjer[1].kredit, Desimal::fraTekst("1000.4"));
    EXPECT_EQ(t.linjer[1].taxCode, "3");
    EXPECT_EQ(t.linjer[2].kredit, Desimal::fraTekst("250.1")) << "the amount as the side's own text";
    // An empty TaxCode stays empty even though a StandardTaxCode stands beside it; the reader
    // doesn't fill one from the other.
    EXPECT_EQ(t.linjer[2].taxCode, "");
    EXPECT_EQ(t.linjer[2].standardTaxCode, "13") << "the codes as the source writes them; the import maps them";
    EXPECT_FALSE(t.feil);
}

TEST(SaftLeser, AnAmountThatIsNoPlainDecimalMarksTheTransactionInsteadOfReadingAsZero) {
    // Swaps the seven characters of the first line's amount for one with both a thousands point
    // and a decimal comma. The index is found in a second copy of the same text, so it holds for
    // the copy being changed.
    const std::string xml = std::string(kFil).replace(std::string(kFil).find("1250,50"), 7, "1.250,50");
    const Lest l = les(xml);
    // The transaction is still delivered, with the error attached, so the receiver decides what to
    // do about it. This is an ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(l.transaksjoner[0].feil);
    EXPECT_EQ(*l.transaksjoner[0].feil, "Ugyldig beløp «1.250,50»");
}

TEST(SaftLeser, AYearOutsideTheBooksOrOtherThanTheDatesOwnRefusesTheTransaction) {
    struct Tilfelle {
        const char* periodeAar;  // nullptr: no PeriodYear element
        const char* dato;
        std::int64_t aar;
        const char* feil;  // nullptr: read
    };
    // Both limits are tried from each side: 1900 and 2999 are read, 1899 and 3000 refused. A
    // declared year within the limits must also equal the date's year, and without a declared year
    // the date's own is used and held to the same limits.
    const Tilfelle tilfeller[] = {
        {"2024", "2024-03-01", 2024, nullptr},
        {nullptr, "2025-01-02", 2025, nullptr},
        {"1900", "1900-01-01", 1900, nullptr},
        {"2999", "2999-12-31", 2999, nullptr},
        {"1899", "1899-12-31", 1899, "Ugyldig regnskapsår «1899» (må være mellom 1900 og 2999)"},
        {"3000", "3000-01-01", 3000, "Ugyldig regnskapsår «3000» (må være mellom 1900 og 2999)"},
        {"9999", "2024-03-01", 2024, "Ugyldig regnskapsår «9999» (må være mellom 1900 og 2999)"},
        {"0", "2024-03-01", 2024, "Ugyldig regnskapsår «0» (må være mellom 1900 og 2999)"},
        {"20x4", "2024-03-01", 2024, "Ugyldig regnskapsår «20x4» (må være mellom 1900 og 2999)"},
        {"2023", "2024-01-05", 2024, "Regnskapsåret 2023 er ikke året for transaksjonsdatoen 2024-01-05"},
        {"2025", "2024-12-31", 2024, "Regnskapsåret 2025 er ikke året for transaksjonsdatoen 2024-12-31"},
        {nullptr, "1850-06-01", 1850, "Året i transaksjonsdatoen 1850-06-01 er ikke mellom 1900 og 2999"},
    };
    for (const auto& t : tilfeller) {
        // A null year leaves the element out altogether, which is not the same as an element with
        // bad content.
        const std::string aar = t.periodeAar ? std::string("<PeriodYear>") + t.periodeAar + "</PeriodYear>" : "";
        // The elements have no prefix here, unlike in kFil. The single debit line doesn't balance,
        // and the first cases still expect no error: balance isn't something the reader checks.
        const Lest l = les(std::string("<AuditFile><Header><Company><Name>A</Name></Company></Header>"
                                       "<GeneralLedgerEntries><Journal><Transaction><TransactionID>1</TransactionID>") +
                           aar + "<TransactionDate>" + t.dato +
                           "</TransactionDate><Line><AccountID>1920</AccountID><DebitAmount><Amount>1</Amount>"
                           "</DebitAmount></Line></Transaction></Journal></GeneralLedgerEntries></AuditFile>");
        const std::string navn = std::string(t.periodeAar ? t.periodeAar : "-") + " / " + t.dato;
        // Refused or not, the transaction is delivered, so the size is one in every case.
        ASSERT_EQ(l.transaksjoner.size(), 1u) << navn;
        EXPECT_EQ(l.transaksjoner[0].aar, t.aar) << navn << ": a refused transaction keeps its date's year";
        // An absent error and an expected nullptr both turn into an empty string, so one
        // comparison covers the cases that are read and those that are refused.
        EXPECT_EQ(l.transaksjoner[0].feil.value_or(""), t.feil ? t.feil : "") << navn;
    }
}

TEST(SaftLeser, TheDeclaredEncodingIsHonoured) {
    // F8 is ø in ISO-8859-1, but that byte can't occur in UTF-8. The name comes out right only if
    // the declaration is followed.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><AuditFile><Header><Company><Name>Bod\xF8 "
        "Bygg</Name></Company></Header></AuditFile>";
    EXPECT_EQ(les(xml).hode.firma.navn, "Bodø Bygg");
}

TEST(SaftLeser, RefusesWhatAnUntrustedFileMustNotDo) {
    struct Tilfelle {
        const char* navn;
        std::string xml;
        // Only the beginning of the message: for broken XML the parser's own complaint follows
        // after the colon.
        std::string melding;
    } tilfeller[] = {
        {"DOCTYPE with an entity",
         "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"y\">]><AuditFile><Header><Company><Name>&x;</Name>"
         "</Company></Header></AuditFile>",
         "SAF-T-filen inneholder en DOCTYPE- eller entitetsdeklarasjon, som ikke leses av sikkerhetshensyn."},
        {"external DTD", "<?xml version=\"1.0\"?><!DOCTYPE AuditFile SYSTEM \"http://127.0.0.1:9/x.dtd\"><AuditFile/>",
         "SAF-T-filen inneholder en DOCTYPE- eller entitetsdeklarasjon, som ikke leses av sikkerhetshensyn."},
        {"undeclared entity", "<AuditFile><Header><Company><Name>&x;</Name></Company></Header></AuditFile>",
         "Kunne ikke tolke SAF-T XML: "},
        {"broken", "<AuditFile><Header><Company></Header>", "Kunne ikke tolke SAF-T XML: "},
        {"no company", "<AuditFile><Header/></AuditFile>", "SAF-T mangler Company-element"},
    };
    // The inline entity and the external DTD must give the same message, so both are refused for
    // the declaration itself. An entity that is used without being declared is instead an ordinary
    // XML error.
    for (const auto& t : tilfeller)
        EXPECT_TRUE(feilFra(t.xml).starts_with(t.melding)) << t.navn << ": " << feilFra(t.xml);
}

TEST(SaftLeser, AFileThatIsNoXmlIsNamedForWhatItIs) {
    // A chain of entities where each holds ten references to the one before. Expanded, l11 would
    // be 10^11 times "ha", about 200 GB, from a file of well under a few kilobytes. The refusal
    // has to come before any expansion.
    const std::string laughs = [] {
        std::string d = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY l0 \"ha\">";
        for (int i = 1; i < 12; ++i)
            d += "<!ENTITY l" + std::to_string(i) + " \"" + [&] {
                std::string r;
                for (int j = 0; j < 10; ++j) r += "&l" + std::to_string(i - 1) + ";";
                return r;
            }() + "\">";
        return d + "]><AuditFile><Header><Company><Name>&l11;</Name></Company></Header></AuditFile>";
    }();
    // The ZIP sample contains zero bytes, so its length of 8 is given; read as a C string it would
    // end after five bytes.
    const struct {
        const char* navn;
        std::string innhold;
        const char* melding;
    } tilfeller[] = {
        {"empty", "", "SAF-T-filen er tom."},
        {"only blanks", " \r\n\t\n", "SAF-T-filen er tom."},
        {"a PDF named .xml", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj",
         "Filen er en PDF, ikke en SAF-T-fil. Velg XML-filen med SAF-T-data."},
        {"a ZIP", std::string("PK\x03\x04\x14\0\0\0", 8), "Filen er ikke en XML-fil. Velg XML-filen med SAF-T-data."},
        {"entity expansion", laughs,
         "SAF-T-filen inneholder en DOCTYPE- eller entitetsdeklarasjon, som ikke leses av sikkerhetshensyn."},
    };
    // The whole message is compared here, not just its beginning, as none of these texts ends with
    // a parser's complaint.
    for (const auto& t : tilfeller) EXPECT_EQ(feilFra(t.innhold), t.melding) << t.navn;
}

TEST(SaftLeser, AFileOverTheCapIsRefusedBeforeItIsRead) {
    test::TempMappe mappe;
    const auto fil = mappe.sti() / "stor.xml";
    // 3 << 19 is 1 572 864 blanks, above the cap of 1 << 20 = 1 048 576 bytes. They sit inside an
    // XML comment, so the file is otherwise well-formed and can be refused for its size alone. The
    // unnamed stream closes the file before it is read.
    std::ofstream(fil) << std::string(kFil).insert(std::string(kFil).find("<n1:Header>"),
                                                   "<!--" + std::string(3u << 19, ' ') + "-->");
    try {
        saft::lesSaft(fil, {}, {.maksBytes = 1u << 20});
        // Reached only if nothing was thrown; without it, a reader that ignored the cap would pass
        // the test.
        FAIL();
    } catch (const saft::SaftLesFeil& e) {
        EXPECT_STREQ(e.what(), "SAF-T-filen er for stor (over 1 MB) og leses ikke.");
    }
}

// The part before the colon must consist of digits only, and nine digits is the longest accepted:
// 999999999 is read, while the ten digits of 1234567890 are refused. A sign, a space, a point or
// an empty text gives no number.
TEST(SaftLeser, AccountIdsAreBoundedNumbers) {
    EXPECT_EQ(saft::kontonummerFraId("1500:10023"), 1500);
    EXPECT_EQ(saft::kontonummerFraId("999999999"), 999999999);
    for (const char* id : {"", "ABC", "-1920", "1920 Bank", "1234567890", "19.20"})
        EXPECT_FALSE(saft::kontonummerFraId(id)) << id;
}

TEST(SaftLeser, LibxmlsComplaintsReachTheOwnerInNorwegianWithTheLine) {
    // Two different faults: content after the root element has ended, and elements that are never
    // closed.
    for (const char* xml :
         {"<AuditFile><Header><Company/></Header></AuditFile>\n<x/>", "<AuditFile>\n<Header><Company></Header>"}) {
        const std::string melding = feilFra(xml);
        EXPECT_TRUE(melding.starts_with("Kunne ikke tolke SAF-T XML: ")) << melding;
        EXPECT_NE(melding.find(" (linje "), std::string::npos) << melding;
        // Words from libxml2's English messages. Finding one would mean that its text had been
        // passed on untranslated.
        for (const char* engelsk : {"Document", "Extra content", "mismatch", "Premature"})
            EXPECT_EQ(melding.find(engelsk), std::string::npos) << melding;
    }
    EXPECT_NE(feilFra("<AuditFile><Header><Company/></Header></AuditFile>\n<x/>")
                  .find("Det står mer innhold etter slutten av dokumentet"),
              std::string::npos);
}

TEST(SaftLeser, AnElementTooLargeToReadIsRefusedByNameInsteadOfExhaustingMemory) {
    std::string barn;
    // 100 empty elements inside Company, twice the limit of 50 set below, though they take only
    // 400 bytes. The count alone has to trigger the refusal.
    for (int i = 0; i < 100; ++i) barn += "<x/>";
    saft::SaftGrenser grenser;
    grenser.maksNoder = 50;
    const std::string xml = "<AuditFile><Header>\n<Company><Name>A</Name>" + barn + "</Company></Header></AuditFile>";
    try {
        saft::lesSaftTekst(xml, {}, grenser);
        FAIL();
    } catch (const saft::SaftLesFeil& e) {
        // The 16 MB in the message is the default byte limit, since only the node limit has been
        // changed at this point.
        EXPECT_STREQ(e.what(),
                     "SAF-T-filen har et Company-element (linje 2) som er for stort til å leses (over 50 deler eller "
                     "16 MB).");
    }
    // The node limit is raised out of the way so that only the byte limit can refuse the next
    // file: a name of 100 characters against 64 bytes.
    grenser.maksNoder = 1000;
    grenser.maksElementbytes = 64;
    const std::string lang =
        "<AuditFile><Header><Company><Name>" + std::string(100, 'a') + "</Name></Company></Header></AuditFile>";
    EXPECT_THROW(saft::lesSaftTekst(lang, {}, grenser), saft::SaftLesFeil);
}

TEST(SaftLeser, ThePeriodIsTheSelectionsDatesElseItsPeriods) {
    // Puts the given elements into a minimal file and returns both dates as one string, so that
    // each case below is a single comparison.
    const auto periode = [](const std::string& utvalg) {
        const auto h = les("<AuditFile><Header><Company><Name>A</Name></Company><SelectionCriteria>" + utvalg +
                           "</SelectionCriteria></Header></AuditFile>")
                           .hode;
        return h.startDato + " til " + h.sluttDato;
    };
    // Periods are months: the start becomes the first day of month 1 and the end the last day of
    // month 4, 30 April.
    EXPECT_EQ(periode("<PeriodStart>1</PeriodStart><PeriodStartYear>2025</PeriodStartYear><PeriodEnd>4</PeriodEnd>"
                      "<PeriodEndYear>2025</PeriodEndYear>"),
              "2025-01-01 til 2025-04-30");
    // Here the selection has dates and a start period of 1 January as well; the dates win.
    EXPECT_EQ(periode("<SelectionStartDate>2025-03-01</SelectionStartDate><SelectionEndDate>2025-03-31"
                      "</SelectionEndDate><PeriodStart>1</PeriodStart><PeriodStartYear>2025</PeriodStartYear>"),
              "2025-03-01 til 2025-03-31");
    EXPECT_EQ(periode("<PeriodStart>1</PeriodStart><PeriodStartYear>2024</PeriodStartYear><PeriodEnd>13</PeriodEnd>"
                      "<PeriodEndYear>2024</PeriodEndYear>"),
              "2024-01-01 til 2024-12-31")
        << "a closing period belongs to December";
    // With neither dates nor periods both fields stay empty and the file is still read; no period
    // is made up.
    EXPECT_EQ(periode(""), " til ");
}

TEST(SaftLeser, TheTaxTableIsReadAsTheFileMapsItsOwnCodes) {
    std::vector<std::pair<std::string, std::string>> sett;
    saft::SaftMottak m;
    // Each pair is delivered twice: through this callback while the file is read, and in the
    // header's table when the reading is done. The order of the arguments is the file's own code,
    // then the standard code.
    m.mvaKode = [&](const std::string& k, const std::string& s) { sett.emplace_back(k, s); };
    const auto hode = saft::lesSaftTekst(
        "<AuditFile><Header><Company><Name>A</Name></Company></Header><MasterFiles><TaxTable><TaxTableEntry>"
        "<TaxCodeDetails><TaxCode>U25</TaxCode><StandardTaxCode>3</StandardTaxCode></TaxCodeDetails>"
        "<TaxCodeDetails><TaxCode>I25</TaxCode><StandardTaxCode>1</StandardTaxCode></TaxCodeDetails>"
        "</TaxTableEntry></TaxTable></MasterFiles></AuditFile>",
        m);
    // The map sorts by the file's own code, so I25 comes before U25 although the file lists them
    // the other way round.
    EXPECT_EQ(hode.mvaTabell, (std::map<std::string, std::string>{{"I25", "1"}, {"U25", "3"}}));
    EXPECT_EQ(sett.size(), 2u);
}
