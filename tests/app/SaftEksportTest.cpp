// The SAF-T Financial export on a small real book: the official schema (xmllint), the expected
// file element by element, the grouping of every standard account by the tax authority's list,
// the vouchers left out, and the rules that keep the file valid where the books would not (netted
// lines, texts cut and cleaned, amounts in øre).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/SaftEksport.h"
#include "data/Kontoplan.h"
#include "data/Seeding.h"
#include "formats/saft/Grupperingsliste.h"
#include "formats/saft/Landkoder.h"
#include "grunn/Klokke.h"
#include "grunn/Tempfil.h"
#include "support/Filer.h"
#include "support/Rapportbok.h"
#include "support/TempDb.h"

using namespace brakvo;
using brakvo::grunn::BrakvoFeil;

namespace {

// BRAKVO_TEST_DIR is a macro the build has to define. The schema and the expected file both lie in
// this folder.
const std::filesystem::path kGolden = std::filesystem::path(BRAKVO_TEST_DIR) / "app" / "golden";

// Only exit status 0 counts as valid, so an xmllint that cannot be started also gives false. Its
// output is thrown away, and --nonet keeps it from fetching anything over the network. Both paths
// stand in single quotes for the shell and must hold none themselves.
bool skjemaGyldig(const std::filesystem::path& fil) {
    const std::string kommando = "xmllint --noout --nonet --schema '" +
                                 (kGolden / "Norwegian_SAF-T_Financial_Schema_v_1.30.xsd").string() + "' '" +
                                 fil.string() + "' >/dev/null 2>&1";
    return std::system(kommando.c_str()) == 0;
}

// A newline at the end adds no empty last line, so two texts that differ only there give the same
// list.
std::vector<std::string> linjer(const std::string& tekst) {
    std::vector<std::string> ut;
    std::istringstream inn(tekst);
    for (std::string l; std::getline(inn, l);) ut.push_back(l);
    return ut;
}

// Collects the texts in document order. It matches only a start tag without attributes and a
// content without child elements, and entities stay as written, such as &amp;. An element in the
// short form, like <Telephone/>, is not found.
std::vector<std::string> alle(const std::string& xml, const std::string& element) {
    std::vector<std::string> ut;
    const std::regex r("<" + element + ">([^<]*)</" + element + ">");
    for (std::sregex_iterator i(xml.begin(), xml.end(), r), slutt; i != slutt; ++i) ut.push_back((*i)[1]);
    return ut;
}

class SaftTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    // Declared after tdb because it is filled from that database. It keeps the ids of the accounts
    // by number, which the tests need to add lines of their own.
    test::Rapportbok bok = test::fyllRapportbok(tdb.db());

    // A fixed time keeps whatever the export takes from the clock the same in each run, which a
    // comparison with a stored file needs.
    void SetUp() override { tdb.klokke().settFast(grunn::klokke::lesIso("2026-01-15T10:00:00.000Z")); }

    // Writes the year's file; it must pass the schema whatever the book holds.
    std::string eksporter(std::int64_t aar, app::SaftResultat* res = nullptr) {
        // The name is the same for each export in a test, so a later one replaces the earlier
        // file.
        const auto fil = tdb.mappe() / "saft.xml";
        const auto r = app::lagreSaft(tdb.db(), tdb.klokke(), aar, fil);
        if (res) *res = r;
        EXPECT_TRUE(skjemaGyldig(fil));
        return test::lesFil(fil);
    }
};

TEST_F(SaftTest, TheYearMatchesTheExpectedFileAndTheSchema) {
    app::SaftResultat res;
    const std::string xml = eksporter(2025, &res);
    EXPECT_EQ(res.antallBilag, 7);
    EXPECT_TRUE(res.utelatteBilag.empty());
    // With this variable set, the expected file is rewritten before it is read back. The
    // comparison below then holds by construction and says nothing about whether the new content
    // is right.
    if (std::getenv("BRAKVO_OPPDATER_GOLDEN")) std::ofstream(kGolden / "saft-2025.xml", std::ios::binary) << xml;
    const auto ventet = linjer(test::lesFil(kGolden / "saft-2025.xml"));
    const auto faktisk = linjer(xml);
    // Compares only as far as both files reach and stops at the first difference, naming its line.
    // The size check afterwards catches a file that is merely the beginning of the other.
    for (std::size_t i = 0; i < std::min(ventet.size(), faktisk.size()); ++i)
        ASSERT_EQ(faktisk[i], ventet[i]) << "linje " << i + 1;
    EXPECT_EQ(faktisk.size(), ventet.size());
}

TEST_F(SaftTest, EveryAccountOfTheStandardChartIsGroupedUnderAPairOfTheAuthoritysList) {
    data::seedHvisTom(tdb.db(), tdb.klokke());
    // Imports bring sub-accounts and class-9 accounts; the result's appropriation is in the chart.
    tdb.db().kjor(
        "INSERT INTO konto (nummer, navn, klasse, aktiv) VALUES (19201, 'Bank, underkonto', 1, 1),"
        " (9100, 'Intern fordeling', 9, 1), (8960, 'Overføringer annen egenkapital', 8, 1)");
    const std::string xml = eksporter(2025);
    const auto kontoer = alle(xml, "AccountID");  // the accounts come before the journal's lines
    const auto kategorier = alle(xml, "GroupingCategory");
    const auto koder = alle(xml, "GroupingCode");
    // The lists are paired by index below, so each category must have its code. The account in the
    // failure message relies on the same order.
    ASSERT_EQ(kategorier.size(), koder.size());
    EXPECT_GE(kategorier.size(), data::NORSK_STANDARD_KONTOPLAN().size());
    const test::Grupperingsliste liste = test::lesGrupperingsliste();
    for (std::size_t i = 0; i < koder.size(); ++i)
        EXPECT_TRUE(liste.contains({kategorier[i], koder[i]}))
            << kontoer[i] << " → " << kategorier[i] << ";" << koder[i];
}

TEST_F(SaftTest, LinesAreNettedToOneSideAndTotalsAreSumsOfTheRoundedLines) {
    const std::string xml = eksporter(2025);
    // 1234.565 rounds away from zero; the zero line stands on the debit side.
    EXPECT_NE(xml.find("<Amount>1234.57</Amount>"), std::string::npos);
    // The searched text runs over several lines, so it depends on the file's indentation as well
    // as on its elements.
    EXPECT_NE(
        xml.find("<Description>Nullinje</Description>\n          <DebitAmount>\n            <Amount>0.00</Amount>"),
        std::string::npos);
    EXPECT_EQ(alle(xml, "TotalDebit"), std::vector<std::string>{"22143.21"});
    EXPECT_EQ(alle(xml, "TotalCredit"), std::vector<std::string>{"22143.21"});
    // 25 % of the netted base, on the side of the line.
    EXPECT_NE(
        xml.find("<TaxBase>1000.00</TaxBase>\n            <CreditTaxAmount>\n              <Amount>250.00</Amount>"),
        std::string::npos);
    // The same rate on a debit line: 200.00 gives 50.00, now in DebitTaxAmount.
    EXPECT_NE(xml.find("<TaxBase>200.00</TaxBase>\n            <DebitTaxAmount>\n              <Amount>50.00</Amount>"),
              std::string::npos);
}

TEST_F(SaftTest, TextsAreCutToTheSchemaAndCarryNoControlCharacters) {
    const std::string xml = eksporter(2025);
    for (const auto& t : alle(xml, "Description")) {
        // The searched texts carry neither tabs, line breaks nor the control character 0x01, so
        // what the book holds of these must be gone by the time the file is written.
        EXPECT_EQ(t.find_first_of("\t\r\n\x01"), std::string::npos);
        EXPECT_LE(t.size(), 256u * 2);  // at most 256 characters of at most two bytes here
    }
    EXPECT_NE(xml.find("Kjøp av &lt;varer&gt; &amp;"), std::string::npos);
    EXPECT_NE(xml.find("<Name>Olsen &amp; Sønn AS/avd. 2</Name>"), std::string::npos);
    // The contact's name is made from the customer's full name: the first word goes into FirstName
    // and all the rest into LastName, with the ampersand escaped there too.
    EXPECT_NE(xml.find("<FirstName>Olsen</FirstName>"), std::string::npos);
    EXPECT_NE(xml.find("<LastName>&amp; Sønn AS/avd. 2</LastName>"), std::string::npos);
    EXPECT_NE(xml.find("<City>TRONDHEIM</City>"), std::string::npos);
    EXPECT_NE(xml.find("<BankAccountNumber>12345678903</BankAccountNumber>"), std::string::npos);
    EXPECT_NE(xml.find("<Telephone>22334455</Telephone>"), std::string::npos);
}

TEST_F(SaftTest, TransactionsFollowTheSequenceNumbersAndLinesTheirRowOrder) {
    // The first voucher moved last by its sequence number, and a line added to it now, so that its
    // lines are no longer next to each other in the table.
    tdb.db().kjor("UPDATE bilag SET sekvensnummer = 100 WHERE nummer = '1-2025'");
    const auto bilag = tdb.db().hentEn("SELECT id FROM bilag WHERE nummer = '1-2025'")->heltall("id");
    // Both amounts are zero, so the voucher still balances; the line matters only for its new,
    // highest id.
    tdb.db().kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, $2, '0', '0')",
                  {bilag, bok.konto.at(1920)});
    const std::string xml = eksporter(2025);
    EXPECT_EQ(alle(xml, "TransactionID"),
              (std::vector<std::string>{"2-2025", "3-2025", "4-2025", "5-2025", "6-2025", "9-2025", "1-2025"}));
    // Cutting from this transaction to the end of the file leaves only its own lines, because it
    // is the last one written. There are four: three from the book and the one just added.
    const auto forste = alle(xml.substr(xml.find("<TransactionID>1-2025</TransactionID>")), "RecordID");
    ASSERT_EQ(forste.size(), 4u);
    // Ids are compared as numbers, since as text "10" would sort before "9".
    EXPECT_TRUE(std::is_sorted(forste.begin(), forste.end(), [](const std::string& a, const std::string& b) {
        return std::stoll(a) < std::stoll(b);
    }));
    // The line added last must also stand last, next to the voucher's older lines although other
    // vouchers' lines lie between them in the table.
    EXPECT_EQ(std::stoll(forste.back()), tdb.db().hentEn("SELECT max(id) AS id FROM bilagslinje")->heltall("id"));
}

TEST_F(SaftTest, AVoucherWithALineWithoutAccountIsLeftOutAndCountsNowhere) {
    const auto bilag = tdb.db().hentEn("SELECT id FROM bilag WHERE nummer = '6-2025'")->heltall("id");
    // One line without an account is enough to leave the whole voucher out, its sound lines
    // included.
    tdb.db().kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, NULL, '0', '5')", {bilag});
    app::SaftResultat res;
    const std::string xml = eksporter(2025, &res);
    ASSERT_EQ(res.utelatteBilag.size(), 1u);
    EXPECT_EQ(res.utelatteBilag[0].nummer, "6-2025");
    EXPECT_EQ(res.utelatteBilag[0].grunn, "linje uten konto");
    // Seven vouchers less this one gives 6, and the debit total falls by exactly 100.00, from
    // 22143.21 to 22043.21. The stray credit of 5 is in neither total.
    EXPECT_EQ(alle(xml, "NumberOfEntries"), std::vector<std::string>{"6"});
    EXPECT_EQ(alle(xml, "TotalDebit"), std::vector<std::string>{"22043.21"});
    EXPECT_EQ(xml.find("<TransactionID>6-2025</TransactionID>"), std::string::npos);
    // 8040's closing balance is its opening balance: the left-out interest never reached it.
    EXPECT_NE(xml.find("<AccountID>8040</AccountID>"), std::string::npos);
    const auto pos = xml.find("<AccountID>8040</AccountID>");
    EXPECT_NE(xml.find("<ClosingDebitBalance>0.00</ClosingDebitBalance>", pos), std::string::npos);
}

TEST_F(SaftTest, EachVoucherLeftOutCarriesItsOwnReason) {
    // The text holds no year, yet the voucher is still reported for 2025, so the choice of the
    // year's vouchers cannot rest on the date alone.
    tdb.db().kjor("UPDATE bilag SET dato = 'ikke-dato' WHERE nummer = '2-2025'");
    const auto bilag = tdb.db().hentEn("SELECT id FROM bilag WHERE nummer = '6-2025'")->heltall("id");
    tdb.db().kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, NULL, '0', '5')", {bilag});
    app::SaftResultat res;
    eksporter(2025, &res);
    // The vouchers left out are listed in the order 2-2025, 6-2025, each with its own reason; the
    // reason for a bad date quotes the text found.
    ASSERT_EQ(res.utelatteBilag.size(), 2u);
    EXPECT_EQ(res.utelatteBilag[0].nummer, "2-2025");
    EXPECT_EQ(res.utelatteBilag[0].grunn, "ugyldig dato «ikke-dato»");
    EXPECT_EQ(res.utelatteBilag[1].grunn, "linje uten konto");
}

TEST_F(SaftTest, ACustomersCountryIsWrittenAsItsIsoCodeAndAnUnknownOneIsLeftOut) {
    tdb.db().kjor("UPDATE kunde SET land = 'Sverige' WHERE nummer = 1002");
    tdb.db().kjor("UPDATE kunde SET land = 'Atlantis' WHERE nummer = 1001");
    const std::string xml = eksporter(2025);
    // The search is narrowed to the customers, so a Country elsewhere in the file cannot disturb
    // the list.
    const auto start = xml.find("<Customers>");
    const std::string kunder = xml.substr(start, xml.find("</Customers>") - start);
    EXPECT_EQ(alle(kunder, "Country"), std::vector<std::string>{"SE"});  // Kari's; Olsen's is left out
    // Case does not matter, for Ø either, and blanks around the name are dropped. Norwegian and
    // English names both work, and so does the two-letter code itself: "fi" gives FI. An unknown
    // or empty name gives no value, which value_or turns into an empty text for the comparison.
    const std::pair<const char*, const char*> tilfeller[] = {
        {"Norge", "NO"},
        {"sverige", "SE"},
        {" Danmark ", "DK"},
        {"Tyskland", "DE"},
        {"Germany", "DE"},
        {"Storbritannia", "GB"},
        {"USA", "US"},
        {"ØSTERRIKE", "AT"},
        {"fi", "FI"},
        {"Atlantis", ""},
        {"", ""},
    };
    for (auto [land, kode] : tilfeller) EXPECT_EQ(saft::landkode(land).value_or(""), kode) << land;
}

TEST_F(SaftTest, ATelephoneOrEmailThatDoesNotFitIsLeftOutNeverCut) {
    const std::string epost = std::string(68, 'a') + "@olsen.no";  // 77 characters
    tdb.db().kjor("UPDATE firma SET telefon = '+47 22 33 44 55 / 900 00 000', epost = $1", {epost});
    const std::string xml = eksporter(2025);
    EXPECT_NE(xml.find("<Telephone/>"), std::string::npos);  // required in the header: empty
    // Without its spaces the number would begin like this, so a shortened version of it would be
    // found here.
    EXPECT_EQ(xml.find("+4722334455"), std::string::npos);
    // The e-mail element is dropped altogether, unlike the telephone, which stays as an empty
    // element.
    EXPECT_EQ(xml.find("<Email>"), std::string::npos);
    EXPECT_EQ(alle(xml, "UserID"), std::vector<std::string>{epost});  // 256 characters fit there
}

TEST_F(SaftTest, AYearWithoutVouchersStillListsEveryAccountAndNoTaxTable) {
    // A year before the first, so nothing is carried into it: its own row is its opening balance.
    tdb.db().kjor("INSERT INTO inngaaende_saldo_per_aar (konto_id, aar, beloep) VALUES ($1, 2020, '-5000')",
                  {bok.konto.at(2050)});
    const std::string xml = eksporter(2020);
    // With no journal lines in the file, each AccountID found belongs to the account list, so the
    // count is the number of accounts.
    EXPECT_EQ(alle(xml, "AccountID").size(), 11u);
    EXPECT_EQ(alle(xml, "NumberOfEntries"), std::vector<std::string>{"0"});
    EXPECT_EQ(alle(xml, "TotalDebit"), std::vector<std::string>{"0.00"});
    EXPECT_EQ(xml.find("<TaxTable>"), std::string::npos);
    // A negative balance is written on the credit side without its sign: -5000 becomes 5000.00.
    // With no vouchers in the year, the closing balance is the same.
    EXPECT_EQ(alle(xml, "OpeningCreditBalance"), std::vector<std::string>{"5000.00"});
    EXPECT_EQ(alle(xml, "ClosingCreditBalance"), std::vector<std::string>{"5000.00"});
}

TEST_F(SaftTest, RefusesWithoutACompanyAndLeavesAnExistingFileAlone) {
    const auto fil = tdb.mappe() / "saft.xml";
    // Known content, so the check after the loop can show that no refused export replaced the
    // file.
    std::ofstream(fil) << "forrige";
    // Mended: start-up always makes the company row, so an empty one is no company either.
    for (const char* sql : {"UPDATE firma SET navn = ''", "UPDATE firma SET navn = 'Olsen', organisasjonsnummer = ' '",
                            "DELETE FROM firma"}) {
        // The statements build on each other: the second puts a name back but leaves the
        // organisation number blank, so a single space counts as missing. The third removes the
        // row itself.
        tdb.db().kjor(sql);
        try {
            app::lagreSaft(tdb.db(), tdb.klokke(), 2025, fil);
            ADD_FAILURE() << "ingen feil: " << sql;
        } catch (const BrakvoFeil& e) {
            EXPECT_STREQ(e.what(), "Firma-info mangler. Fyll inn under Innstillinger først.") << sql;
        }
    }
    EXPECT_EQ(test::lesFil(fil), "forrige");
    // A refused export must not leave a temporary file beside the target either.
    for (const auto& f : std::filesystem::directory_iterator(tdb.mappe()))
        EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos) << f.path();
}

TEST_F(SaftTest, ProgressCountsTheWrittenTransactionsAndEndsAtTheCountWritten) {
    // A voucher left out and a draft are in no count written; the total is a bound until the end.
    const auto bilag = tdb.db().hentEn("SELECT id FROM bilag WHERE nummer = '6-2025'")->heltall("id");
    tdb.db().kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, NULL, '0', '5')", {bilag});
    // Of the seven vouchers, one is left out and one is now a draft, which gives the five expected
    // below.
    tdb.db().kjor("UPDATE bilag SET postert = 0 WHERE nummer = '2-2025'");
    std::vector<std::pair<std::int64_t, std::int64_t>> meldt;
    const auto res =
        app::lagreSaft(tdb.db(), tdb.klokke(), 2025, tdb.mappe() / "saft.xml",
                       [&](std::int64_t skrevet, std::int64_t totalt) { meldt.emplace_back(skrevet, totalt); });
    ASSERT_EQ(res.antallBilag, 5);
    ASSERT_FALSE(meldt.empty());
    // The last report has the written count on both sides, so a progress display ends at full even
    // though the earlier total was only an upper bound.
    EXPECT_EQ(meldt.back(), std::make_pair(std::int64_t{5}, std::int64_t{5}));
    // The last report is kept out of this loop, as it states the final count. Those before it must
    // rise by one from 1, with a total never below the count so far.
    for (std::size_t i = 0; i + 1 < meldt.size(); ++i) {
        EXPECT_EQ(meldt[i].first, static_cast<std::int64_t>(i) + 1);
        EXPECT_GE(meldt[i].second, meldt[i].first);
    }
}

TEST_F(SaftTest, TheJournalWrittenAheadLeavesNoFileBehindWhetherTheExportSucceedsOrFails) {
    // Lists the journal files in the run's private temporary folder, picked out by the start of
    // their names because other files may lie there too.
    const auto spoler = [] {
        std::vector<std::string> ut;
        for (const auto& f : std::filesystem::directory_iterator(grunn::tempfil::privatMappe()))
            if (f.path().filename().string().starts_with("saft-journal-")) ut.push_back(f.path().string());
        return ut;
    };
    // This export also makes the saft.xml that the failing one must leave unchanged.
    eksporter(2025);
    EXPECT_EQ(spoler(), std::vector<std::string>{});
    // An amount the file cannot hold stops the export in the middle of the journal.
    const auto fil = tdb.mappe() / "saft.xml";
    const std::string forrige = test::lesFil(fil);
    const auto bilag = tdb.db().hentEn("SELECT id FROM bilag WHERE nummer = '4-2025'")->heltall("id");
    tdb.db().kjor(
        "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, $2, '99999999999999999999', '0')",
        {bilag, bok.konto.at(1920)});
    // Called directly rather than through eksporter, which would go on to validate and read the
    // file.
    EXPECT_THROW(app::lagreSaft(tdb.db(), tdb.klokke(), 2025, fil), BrakvoFeil);
    EXPECT_EQ(spoler(), std::vector<std::string>{});
    // The failure comes after part of the journal has been written, yet the earlier file is intact
    // byte for byte.
    EXPECT_EQ(test::lesFil(fil), forrige);
}

TEST_F(SaftTest, FileNameIsTheCompanySlugAndTheYear) {
    // Letters become lower case and lose their marks: ø gives o, å gives a, æ gives ae, é gives e
    // and ü gives u. What lies between words becomes a single hyphen, so " & " in the first name
    // does not give three.
    const struct {
        const char* navn;
        const char* fil;
    } tilfeller[] = {
        {"Bygg & Rør AS", "saf-t-bygg-ror-as-2026.xml"},
        {"Høvelbenk Snekkeri", "saf-t-hovelbenk-snekkeri-2026.xml"},
        {"ÆRLIG ÅSMUND ØYE", "saf-t-aerlig-asmund-oye-2026.xml"},
        {"Café Ünal ENK", "saf-t-cafe-unal-enk-2026.xml"},
    };
    for (const auto& t : tilfeller) {
        tdb.db().kjor("UPDATE firma SET navn = $1", {std::string(t.navn)});
        EXPECT_EQ(app::saftFilnavn(tdb.db(), 2026), t.fil) << t.navn;
    }
    // Without a company row the name falls back to "regnskap", so asking for a file name works
    // even where the export itself would refuse.
    tdb.db().kjor("DELETE FROM firma");
    EXPECT_EQ(app::saftFilnavn(tdb.db(), 2026), "saf-t-regnskap-2026.xml");
}

}  // namespace
