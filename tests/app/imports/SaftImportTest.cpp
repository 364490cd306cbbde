// The SAF-T import from a file and from an archive folder: accounts with their opening balances in
// the file's year, every transaction a voucher under the year's next number, a refused transaction
// that leaves its number free, receipts linked to the transaction of their number, a second run that
// adds nothing, and the round trip of our own export giving the same trial balance.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "app/SaftEksport.h"
#include "app/imports/SaftImport.h"
#include "data/BilagDb.h"
#include "data/FirmaDb.h"
#include "domain/mva/MvaMelding.h"
#include "domain/mva/MvaRapport.h"
#include "domain/saldo/Saldoberegner.h"
#include "support/Kontosumrader.h"
#include "support/BokforingFixtur.h"
#include "support/Filer.h"
#include "support/Rapportbok.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using test::Postering;
namespace fs = std::filesystem;

namespace {

// Joins the text as it stands, with nothing escaped, so `id` and `dato` must be free of XML
// characters and `linjer` must be finished elements. The description is made from the id, which is
// how the tests see which transaction ended up under which voucher number. No PeriodYear is
// written; the test of period years puts its own in.
std::string transaksjon(const std::string& id, const std::string& dato, const std::string& linjer) {
    return "<Transaction><TransactionID>" + id + "</TransactionID><TransactionDate>" + dato +
           "</TransactionDate><Description>Bilag " + id + "</Description>" + linjer + "</Transaction>";
}

// `side` becomes the element's name, so it has to be DebitAmount or CreditAmount to the letter.
// The line has no description of its own, and the tests expect the voucher's line to show the
// transaction's instead.
std::string linje(const std::string& konto, const std::string& side, const std::string& beloep) {
    return "<Line><AccountID>" + konto + "</AccountID><" + side + "><Amount>" + beloep + "</Amount></" + side +
           "></Line>";
}

// The opening debits 1000 + 300 + 200 equal the credit of 1500, so this file gives no warning of a
// difference. A7 of 2025 stands ahead of the 2024 transactions to show that numbers follow the
// file's order within each year, not the dates. Account 9999 in A6 is in neither the file's
// account list nor the chart, which gets A6 refused. The balances and messages expected below rest
// on these amounts.
const std::string kFil =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><AuditFile xmlns=\"urn:StandardAuditFile-Taxation-Financial:NO\">"
    "<Header><Company><RegistrationNumber>999888771</RegistrationNumber><Name>Tømrer Berg</Name>"
    "<Address><StreetName>Vei 1</StreetName><City>OSLO</City><PostalCode>0150</PostalCode></Address></Company>"
    "<SelectionCriteria><SelectionStartDate>2024-01-01</SelectionStartDate><SelectionEndDate>2025-12-31"
    "</SelectionEndDate></SelectionCriteria></Header><MasterFiles><GeneralLedgerAccounts>"
    "<Account><AccountID>1920</AccountID><AccountDescription>Bank</AccountDescription>"
    "<OpeningDebitBalance>1000</OpeningDebitBalance></Account>"
    "<Account><AccountID>1500:1</AccountID><AccountDescription>Kunde 1</AccountDescription>"
    "<OpeningDebitBalance>300</OpeningDebitBalance></Account>"
    "<Account><AccountID>1500:2</AccountID><AccountDescription>Kunde 2</AccountDescription>"
    "<OpeningDebitBalance>200</OpeningDebitBalance></Account>"
    "<Account><AccountID>2050</AccountID><AccountDescription>Egenkapital</AccountDescription>"
    "<OpeningCreditBalance>1500</OpeningCreditBalance></Account>"
    "<Account><AccountID>6540</AccountID><AccountDescription>Inventar</AccountDescription></Account>"
    "</GeneralLedgerAccounts></MasterFiles><GeneralLedgerEntries><Journal>" +
    transaksjon("A7", "2025-03-01", linje("6540", "DebitAmount", "100") + linje("1920", "CreditAmount", "100")) +
    transaksjon("A5", "2024-06-01", linje("1920", "DebitAmount", "500") + linje("1500:1", "CreditAmount", "500")) +
    transaksjon("A6", "2024-02-01", linje("9999", "DebitAmount", "50") + linje("1920", "CreditAmount", "50")) +
    transaksjon("A8", "2024-07-01", linje("6540", "DebitAmount", "40") + linje("1920", "CreditAmount", "40")) +
    "</Journal></GeneralLedgerEntries></AuditFile>";

// Books that already have a company, since the import has to merge the file's company into a
// stored one. Googletest makes a new fixture object for each test, so rows and files from one test
// do not reach the next.
class SaftImportTest : public test::BokforingFixtur {
protected:
    test::TempMappe mappe;
    // Passed to both the analysis and the import, which ask it about the path. With no check set
    // it lets the test folder's files through; the test of refused paths sets one that answers
    // false.
    app::Skrivetilgang tilgang;

    // The values are chosen to show what the file replaces: the name gives way to the file's, the
    // e-mail stays because kFil has none, and the start of the accounting year moves back from
    // 2026 to 2024. Account 2050 goes into the chart here so that 6540 is the one account kFil
    // adds.
    SaftImportTest() {
        data::Firma f;
        f.navn = "Ny bruker";
        f.epost = "meg@example.no";
        f.regnskapsaarStart = "2026-01-01";
        data::FirmaDb(db()).opprett(f);
        db().kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (2050, 'Annen egenkapital', 2)");
    }
    // Makes the parent folders too, which the nested archive paths need. Binary mode keeps the
    // bytes as given, and the stream is a temporary that closes at the end of its statement, so
    // the file is complete on disk when the path is returned.
    fs::path skriv(const fs::path& fil, const std::string& innhold) {
        fs::create_directories(fil.parent_path());
        std::ofstream(fil, std::ios::binary) << innhold;
        return fil;
    }
    imports::SaftImportresultat importer(const imports::SaftKilde& kilde) {
        return imports::importerSaft(db(), klokke(), kilde, tilgang, false);
    }
    // Reads the stored text, so the comparison is exact: "500" and "500.00" would differ. A debit
    // balance is positive and a credit balance negative.
    std::string ib(int konto, int aar) {
        auto r = db().hentEn(
            "SELECT i.beloep AS s FROM inngaaende_saldo_per_aar i JOIN konto k ON k.id = "
            "i.konto_id WHERE k.nummer = $1 AND i.aar = $2",
            {std::int64_t{konto}, std::int64_t{aar}});
        // A dash stands for no row at all, which keeps a year without an opening balance apart
        // from one that opens at "0", as 1500 does in 2025.
        return r ? r->tekst("s") : "-";
    }
};

}  // namespace

TEST_F(SaftImportTest, TransactionsBecomeVouchersUnderTheYearsNextNumbersAndBalancesOpenTheFilesYear) {
    const auto fil = skriv(mappe.sti() / "saf-t.xml", kFil);
    // The analysis goes first on untouched books, so its counts describe what an import would do.
    // The voucher count of 0 further down then shows that it wrote none.
    const auto a = imports::analyserSaftImport(db(), klokke(), {imports::SaftKilde::Type::Fil, fil}, tilgang);
    EXPECT_TRUE(a.saftFunnet);
    EXPECT_EQ(a.firmaNavn, "Tømrer Berg");
    EXPECT_EQ(a.periode, "2024-01-01 til 2025-12-31");
    // The file has five Account elements, but 1500:1 and 1500:2 both fall under 1500, which leaves
    // 1500, 1920, 2050 and 6540.
    EXPECT_EQ(a.antallKontoer, 4);
    EXPECT_EQ(a.antallNyeKontoer, 1) << "6540; 1500 and 1920 are in the chart, 1500 once for its two sub-accounts";
    // A6 is counted although the import will refuse it: this is the number of transactions in the
    // file, not of vouchers to come.
    EXPECT_EQ(a.antallTransaksjoner, 4);
    EXPECT_EQ(antall("bilag"), 0);

    const auto res = importer({imports::SaftKilde::Type::Fil, fil});
    // Four transactions less the refused A6. A refusal is reported in `feil` and the import goes
    // on with the next transaction, which is how A8 still gets in.
    EXPECT_EQ(res.bilagOpprettet, 3);
    EXPECT_EQ(res.kontoerOpprettet, 1);
    EXPECT_EQ(res.feil, (std::vector<std::string>{
                            "Kunne ikke opprette bilag A6: Konto «9999» finnes verken i kontoplanen eller i filen."}));
    // Numbers in file order within each year; A6's refusal leaves 2-2024 to A8.
    EXPECT_EQ(bilag("1-2025")->tekst("beskrivelse"), "Bilag A7");
    EXPECT_EQ(bilag("1-2024")->tekst("beskrivelse"), "Bilag A5");
    EXPECT_EQ(bilag("2-2024")->tekst("beskrivelse"), "Bilag A8");
    // Each entry is account, debit, credit and description, in the order of the transaction's
    // lines. The credit given on 1500:1 is posted to 1500, the same folding as for the opening
    // balances.
    EXPECT_EQ(posteringer("1-2024"),
              (std::vector<Postering>{{1920, "500", "0", "Bilag A5"}, {1500, "0", "500", "Bilag A5"}}));
    // The sub-accounts' balances added, in the file's first year; 2025 rolled forward from 2024.
    EXPECT_EQ(ib(1500, 2024), "500");
    EXPECT_EQ(ib(1920, 2024), "1000");
    // The opening 1000 plus 500 from A5 less 40 from A8. A6's 50 must not be in it, or this would
    // read 1410.
    EXPECT_EQ(ib(1920, 2025), "1460");
    // Opening 500 less the 500 credited by A5. A row is expected even when the balance comes to
    // zero; without one the helper would give "-".
    EXPECT_EQ(ib(1500, 2025), "0");
    const auto firma = data::FirmaDb(db()).hent();
    EXPECT_EQ(firma->navn, "Tømrer Berg");
    // The file has the town in capitals, "OSLO"; it is stored with a capital first letter.
    EXPECT_EQ(firma->poststed, "Oslo");
    EXPECT_EQ(firma->epost, "meg@example.no") << "kept where the file has none";
    // The start was 2026-01-01 and has to move back to the file's first year, or the imported 2024
    // vouchers would lie before the company's first accounting year.
    EXPECT_EQ(firma->regnskapsaarStart, "2024-01-01");
    // Compares two ways of getting the sums per account after the import; they must agree for
    // vouchers written in bulk just as for others.
    EXPECT_EQ(test::holdteKontosummer(db()), test::kontosummerFraLinjene(db()));

    // The same file once more. The three vouchers are recognised as already there and counted in
    // `bilagFantes`; A6 is not among them, as it never became a voucher.
    const auto andre = importer({imports::SaftKilde::Type::Fil, fil});
    EXPECT_EQ(andre.bilagOpprettet, 0);
    EXPECT_EQ(andre.bilagFantes, 3);
    EXPECT_EQ(antall("bilag"), 3);
}

TEST_F(SaftImportTest, ATwoYearArchiveLinksEachReceiptToTheVoucherOfItsOwnYearAndNumber) {
    const fs::path arkiv = mappe.sti() / "arkiv";
    // An XML file that is not SAF-T, laid beside the real one to show that the folder is searched
    // for the right file and not just for the extension.
    skriv(arkiv / "annet.xml", "<ikke/>");
    skriv(arkiv / "Firma SAF-T 2024.xml", kFil);
    // 2024 in file order, as the vouchers are numbered: A5, A6 (refused), A8; 2025: A7.
    skriv(arkiv / "bilag" / "2024" / "2024-1-kvittering.PDF", "%PDF-1 en");  // A5
    skriv(arkiv / "bilag" / "2024" / "TEMP-2024-2-faktura.png", "png to");   // A6, which is refused
    skriv(arkiv / "bilag" / "2024" / "3.jpg", "jpg tre");                    // A8: the folder gives the year
    skriv(arkiv / "bilag" / "2024" / "4.jpg", "jpg fire");                   // 2024 has no fourth
    skriv(arkiv / "bilag" / "2024" / "uten-nummer.pdf", "x");
    skriv(arkiv / "bilag" / "2024" / "notat.txt", "ikke et vedlegg");
    // The literal ends the hex escape at the dot, so the name holds a newline and the single byte
    // FF. The test needs a file system that accepts such bytes in a name.
    skriv(arkiv / "bilag" / "2025" / "2025-1-c\n\xFF.pdf", "%PDF-1 c");  // A7, the later year's folder
    const imports::SaftKilde kilde{imports::SaftKilde::Type::Mappe, arkiv};

    const auto a = imports::analyserSaftImport(db(), klokke(), kilde, tilgang);
    // Five files in the 2024 folder and one in 2025. notat.txt is not counted, since its extension
    // is not one the import takes as an attachment.
    EXPECT_EQ(a.antallVedlegg, 6) << "every year's folder counts";
    // Numbers 1, 2 and 3 of 2024 and number 1 of 2025. The analysis matches against the file's
    // transactions, so the receipt of A6 counts as linked here even though A6 will be refused.
    EXPECT_EQ(a.vedleggKoblet, 4);
    EXPECT_EQ(a.vedleggIkkeKoblet, 2);
    EXPECT_EQ(a.vedleggUtenBilag, (std::vector<std::string>{"4.jpg", "uten-nummer.pdf"}));

    const auto res = importer(kilde);
    // One fewer than the analysis linked: the receipt of A6 has no voucher to hang on.
    EXPECT_EQ(res.vedleggImportert, 3);
    EXPECT_NE(
        std::find(res.feil.begin(), res.feil.end(), "Vedlegg 4.jpg passer ikke til noe bilag og ble ikke importert."),
        res.feil.end());
    // The numbers are text and sort as text, so "1-2025" comes before "2-2024". The indexes below
    // depend on that order.
    const auto vedlegg = db().hent(
        "SELECT b.nummer, v.filnavn, v.mime_type, v.notat FROM vedlegg v JOIN bilag b ON "
        "b.id = v.bilag_id ORDER BY b.nummer");
    ASSERT_EQ(vedlegg.size(), 3u);
    EXPECT_EQ(vedlegg[0].tekst("nummer"), "1-2024");
    EXPECT_EQ(vedlegg[0].tekst("filnavn"), "2024-1-kvittering.PDF");
    EXPECT_EQ(vedlegg[0].tekst("mime_type"), "application/pdf");
    EXPECT_EQ(vedlegg[0].tekst("notat"), "Importert fra Fiken-arkiv");
    EXPECT_EQ(vedlegg[1].tekst("nummer"), "1-2025");
    // The newline becomes an underscore and the byte FF becomes the character U+00FF, so what is
    // stored is valid UTF-8.
    EXPECT_EQ(vedlegg[1].tekst("filnavn"), "2025-1-c_\u00FF.pdf") << "a newline and a byte that is no UTF-8, cleaned";
    EXPECT_EQ(vedlegg[2].tekst("nummer"), "2-2024");
    // The file named 3 is on voucher 2-2024. Its number is the transaction's place in the year,
    // where A6 still counts as second, and not the voucher's number, where A6 left a gap that A8
    // filled.
    EXPECT_EQ(vedlegg[2].tekst("filnavn"), "3.jpg");
}

TEST_F(SaftImportTest, AFolderWithoutSaftAndABrokenFileStopBeforeAnythingIsWritten) {
    const fs::path tom = mappe.sti() / "tom";
    fs::create_directories(tom);
    // The analysis reports a folder without a file as a message in its result, so the page can
    // show it; the import of the same folder throws instead.
    const auto a = imports::analyserSaftImport(db(), klokke(), {imports::SaftKilde::Type::Mappe, tom}, tilgang);
    EXPECT_FALSE(a.saftFunnet);
    EXPECT_EQ(a.feil, std::vector<std::string>{"Fant ingen SAF-T XML-fil i mappen."});
    test::forventFeil<grunn::BrakvoFeil>(
        [&] {
            importer({imports::SaftKilde::Type::Mappe, tom});
        },
        "Fant ingen SAF-T-fil i mappen", "ikke_funnet");

    // Cut off in the middle of the journal: the first pass finds it before any voucher is written.
    const auto avkuttet = skriv(mappe.sti() / "avkuttet.xml", kFil.substr(0, kFil.size() - 60));
    // Taking 60 bytes off the end stops inside the closing tag of the last transaction's last
    // line. Header, accounts and the first three transactions are still whole, so an import that
    // wrote while it read would leave rows behind for the checks below to find.
    EXPECT_THROW(importer({imports::SaftKilde::Type::Fil, avkuttet}), grunn::BrakvoFeil);
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_EQ(antall("inngaaende_saldo_per_aar"), 0);
    EXPECT_EQ(data::FirmaDb(db()).hent()->navn, "Ny bruker");
}

TEST_F(SaftImportTest, APathOutsideTheOwnersPicksIsRefused) {
    const auto fil = skriv(mappe.sti() / "saf-t.xml", kFil);
    // The file exists and can be read, so the check's answer is the sole reason for the refusal.
    tilgang.settSjekk([](const fs::path&) { return false; });
    EXPECT_THROW(importer({imports::SaftKilde::Type::Fil, fil}), grunn::BrakvoFeil);
    EXPECT_EQ(antall("bilag"), 0);
}

namespace {

// Closing balance per account as the file states it (debit positive).
std::map<std::int64_t, Desimal> utgaaendeIFil(const std::string& xml) {
    std::map<std::int64_t, Desimal> ut;
    // The lazy middle part stops at the first closing Account tag; a greedy one would swallow the
    // whole list as one block. [\s\S] is used because a dot does not match a newline. An id with
    // anything but digits, such as 1500:1, does not match.
    const std::regex konto(R"(<Account>\s*<AccountID>(\d+)</AccountID>[\s\S]*?</Account>)");
    const std::regex debet(R"(<ClosingDebitBalance>([\d.]+)</ClosingDebitBalance>)");
    const std::regex kredit(R"(<ClosingCreditBalance>([\d.]+)</ClosingCreditBalance>)");
    for (std::sregex_iterator i(xml.begin(), xml.end(), konto), slutt; i != slutt; ++i) {
        // A copy that has to outlive the searches below, because the match results point into the
        // string they were found in.
        const std::string blokk = (*i)[0];
        std::smatch m;
        Desimal saldo;
        if (std::regex_search(blokk, m, debet)) saldo = Desimal::fraTekst(m[1].str());
        // The file states a credit balance as a positive amount, so it is negated here to compare
        // with the calculated balances. An account with neither element keeps the default value.
        if (std::regex_search(blokk, m, kredit)) saldo = -Desimal::fraTekst(m[1].str());
        ut[std::stoll((*i)[1])] = saldo;
    }
    return ut;
}

}  // namespace

TEST(SaftRundtur, OurOwnExportImportedIntoAFreshDatabaseGivesTheSameTrialBalance) {
    test::TempDb fra, til;
    // Both databases stand at the same moment, early in the year after the exported one, so
    // neither side can differ because of the date.
    fra.klokke().settFast(grunn::klokke::lesIso("2026-01-15T10:00:00.000Z"));
    til.klokke().settFast(grunn::klokke::lesIso("2026-01-15T10:00:00.000Z"));
    test::fyllRapportbok(fra.db());
    const fs::path fil = fra.mappe() / "saft.xml";
    app::lagreSaft(fra.db(), fra.klokke(), 2025, fil);

    app::Skrivetilgang alt;
    const auto res = imports::importerSaft(til.db(), til.klokke(), {imports::SaftKilde::Type::Fil, fil}, alt, false);
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(res.feil.empty()) << res.feil.front();
    EXPECT_EQ(res.bilagOpprettet, 7);

    const auto filensSaldoer = utgaaendeIFil(test::lesFil(fil));
    std::map<std::int64_t, Desimal> importert, original;
    for (const auto& s : saldo::Saldoberegner(til.db(), til.klokke()).beregnSaldoer(2025))
        importert[s.konto.nummer] = s.utgaaendeBalanse;
    for (const auto& s : saldo::Saldoberegner(fra.db(), fra.klokke()).beregnSaldoer(2025))
        original[s.konto.nummer] = s.utgaaendeBalanse;
    // Goes by the file's accounts. operator[] gives a default balance for an account absent from a
    // map, so an account the import lost shows up as a difference unless its balance is zero.
    for (const auto& [nummer, saldo] : filensSaldoer) {
        EXPECT_EQ(importert[nummer], saldo) << "konto " << nummer;
        // The books keep a third decimal the file cannot carry; past that the two agree.
        EXPECT_LE((original[nummer] - importert[nummer]).abs(), Desimal::fraTekst("0.01")) << "konto " << nummer;
    }
    // The loop's lookups have by now put the file's accounts into both maps. A difference in size
    // therefore comes from an account that is not in the file.
    EXPECT_EQ(importert.size(), original.size());
    // Rounded to two decimals for the same reason as the tolerance above: the amounts in the file
    // carry no more.
    EXPECT_EQ(saldo::Saldoberegner(til.db(), til.klokke()).beregnAarsresultat(2025).avrund(2),
              saldo::Saldoberegner(fra.db(), fra.klokke()).beregnAarsresultat(2025).avrund(2));
}

TEST_F(SaftImportTest, ANumberTakenOutsideTheSequenceIsSteppedOverNotFailingEveryLaterVoucher) {
    // An earlier ledger import kept its file's own numbering: "1-2024" with no sequence number.
    db().kjor(
        "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet) "
        "VALUES ('1-2024', 0, 2024, '2024-01-01', 'Fra før', 0, '2024-01-01T00:00:00.000Z')");
    // Sequence 0 leaves the count for 2024 at its start, so the first number tried is 1, which is
    // taken. The import has to move on to 2 and 3, and the voucher that was there before is not
    // taken for one of the file's.
    const auto res = importer({imports::SaftKilde::Type::Fil, skriv(mappe.sti() / "saf-t.xml", kFil)});
    EXPECT_EQ(res.bilagOpprettet, 3);
    EXPECT_EQ(bilag("2-2024")->tekst("beskrivelse"), "Bilag A5");
    EXPECT_EQ(bilag("3-2024")->tekst("beskrivelse"), "Bilag A8");
}

TEST_F(SaftImportTest, AnImportStoppedPartWayLeavesTheBooksAsTheyWere) {
    const auto fil = skriv(mappe.sti() / "saf-t.xml", kFil);
    // The progress callback throws when its first argument reaches 2, which puts the stop in the
    // middle of the work. The import must let the exception out and undo the accounts, balances
    // and company data along with the vouchers.
    const auto stopp = [](std::int64_t n, std::int64_t) {
        if (n == 2) throw std::runtime_error("avbrutt");
    };
    EXPECT_THROW(imports::importerSaft(db(), klokke(), {imports::SaftKilde::Type::Fil, fil}, tilgang, false, stopp),
                 std::runtime_error);
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_EQ(antall("inngaaende_saldo_per_aar"), 0);
    EXPECT_FALSE(db().hentEn("SELECT id FROM konto WHERE nummer = 6540"));
    EXPECT_EQ(data::FirmaDb(db()).hent()->navn, "Ny bruker");
    // Nothing left over from the stopped run may make the transactions look already imported, or
    // this would be less than 3.
    EXPECT_EQ(importer({imports::SaftKilde::Type::Fil, fil}).bilagOpprettet, 3)
        << "and the same file goes in afterwards";
}

namespace {

// Lines coded with the source system's own codes, mapped to standard codes in the file's tax
// table; IMP is a reverse-charge code our table lacks.
std::string mvaFil(const std::string& kontoer) {
    // Like linje(), but with a tax code on the line. The code is the source system's own and means
    // nothing until it is looked up in the file's tax table.
    const auto kodet = [](const std::string& konto, const std::string& side, const std::string& beloep,
                          const std::string& kode) {
        return "<Line><AccountID>" + konto + "</AccountID><" + side + "><Amount>" + beloep + "</Amount></" + side +
               "><TaxInformation><TaxType>MVA</TaxType><TaxCode>" + kode + "</TaxCode></TaxInformation></Line>";
    };
    // Unlike kFil, this file has no namespace and gives its span as period numbers and years
    // instead of dates, so both forms are covered. `kontoer` goes in unchanged between the account
    // tags. S1 is a sale of 1000 with 250 in VAT, K1 a cost of 800 with 200, both at 25 percent,
    // and K2 has the code that cannot be mapped.
    return "<?xml version=\"1.0\"?><AuditFile><Header><Company><Name>Kodet</Name></Company><SelectionCriteria>"
           "<PeriodStart>1</PeriodStart><PeriodStartYear>2025</PeriodStartYear><PeriodEnd>4</PeriodEnd>"
           "<PeriodEndYear>2025</PeriodEndYear></SelectionCriteria></Header><MasterFiles><GeneralLedgerAccounts>" +
           kontoer +
           "</GeneralLedgerAccounts><TaxTable><TaxTableEntry><TaxType>MVA</TaxType>"
           "<TaxCodeDetails><TaxCode>U25</TaxCode><StandardTaxCode>3</StandardTaxCode></TaxCodeDetails>"
           "<TaxCodeDetails><TaxCode>I25</TaxCode><StandardTaxCode>1</StandardTaxCode></TaxCodeDetails>"
           "<TaxCodeDetails><TaxCode>IMP</TaxCode><StandardTaxCode>86</StandardTaxCode></TaxCodeDetails>"
           "</TaxTableEntry></TaxTable></MasterFiles><GeneralLedgerEntries><Journal>" +
           transaksjon("S1", "2025-01-10",
                       linje("1920", "DebitAmount", "1250") + kodet("3000", "CreditAmount", "1000", "U25") +
                           linje("2700", "CreditAmount", "250")) +
           transaksjon("K1", "2025-02-10",
                       kodet("6300", "DebitAmount", "800", "I25") + linje("2710", "DebitAmount", "200") +
                           linje("1920", "CreditAmount", "1000")) +
           transaksjon("K2", "2025-02-11",
                       kodet("6300", "DebitAmount", "100", "IMP") + linje("1920", "CreditAmount", "100")) +
           "</Journal></GeneralLedgerEntries></AuditFile>";
}

}  // namespace

TEST_F(SaftImportTest, PrivateTaxCodesMapThroughTheFilesTaxTableSoTheVatReturnAgreesWithTheVatReport) {
    // 2700 starts inactive, as in the standard chart.
    for (const char* sql : {"UPDATE konto SET aktiv = 0 WHERE nummer = 1920",
                            "INSERT INTO konto (nummer, navn, klasse, aktiv) VALUES (2710, 'Inng. mva', 2, 0)",
                            "INSERT INTO konto (nummer, navn, klasse) VALUES (6300, 'Leie', 6)"})
        db().kjor(sql);
    // With an empty account list the file brings no accounts, so the ones its lines use must come
    // from the chart prepared above.
    const auto fil = skriv(mappe.sti() / "kodet.xml", mvaFil(""));
    const std::string ukjent =
        "MVA-koder i filen som ikke svarer til noen kjent MVA-kode: «IMP» (1 linje). Linjene importeres uten "
        "MVA-kode — sjekk dem før MVA-meldingen.";
    const auto a = imports::analyserSaftImport(db(), klokke(), {imports::SaftKilde::Type::Fil, fil}, tilgang);
    // The warning comes before the import so the owner can act on it; the same text is expected
    // again in the import's own messages.
    EXPECT_EQ(a.advarsler, std::vector<std::string>{ukjent});
    EXPECT_EQ(a.periode, "2025-01-01 til 2025-04-30") << "the file's periods 1–4, not the whole year";

    const auto res = importer({imports::SaftKilde::Type::Fil, fil});
    EXPECT_EQ(res.bilagOpprettet, 3);
    EXPECT_EQ(res.feil, std::vector<std::string>{ukjent});
    // The last value is the tax code: U25 became 3 through the table, and I25 becomes 1 on the
    // next voucher.
    EXPECT_EQ(posteringer("1-2025")[1], (Postering{3000, "0", "1000", "Bilag S1", 3}));
    EXPECT_EQ(posteringer("2-2025")[0], (Postering{6300, "800", "0", "Bilag K1", 1}));
    // Code 0 is a line without a tax code. K2 is still imported; the unknown code costs the line
    // its code and not the voucher its place.
    EXPECT_EQ(posteringer("3-2025")[0].mvaKode, 0);

    data::BilagDb bilagDb(db(), klokke());
    // From here this vector hides the bilag() lookup the other tests call.
    const auto bilag = bilagDb.alle();
    std::vector<data::Bilagslinje> linjer;
    for (const auto& b : bilag)
        for (auto& l : bilagDb.linjer(b.id)) linjer.push_back(std::move(l));
    // Term 1 is January and February, where all three vouchers are dated.
    const auto perKode = mva::mvaPerKode(2025, 1, bilag, linjer);
    // IMP was dropped at import and not stored, so the calculation meets no code it does not know.
    EXPECT_TRUE(perKode.ukjenteMvaKoder.empty());
    // Summed by direction: 25 percent of 1000 is 250 out, and 25 percent of 800 is 200 in. Input
    // VAT carries the opposite sign in this calculation from the report's, hence the negation in
    // the last comparison.
    Desimal utgaaende, inngaaende;
    for (const auto& l : perKode.linjer)
        (l.retning == mva::Retning::Utgaaende ? utgaaende : inngaaende) += l.merverdiavgift;
    const auto rapport = mva::lagMvaRapport(db(), 2025, 1);
    EXPECT_EQ(utgaaende, Desimal(250));
    EXPECT_EQ(utgaaende, rapport.oppgjor.sumUtgaende);
    EXPECT_EQ(-inngaaende, rapport.oppgjor.sumInngaende);
    // The accounts the vouchers post to are active, so the owner finds them.
    EXPECT_EQ(
        db().hentEn("SELECT COUNT(*) AS n FROM konto WHERE aktiv = 0 AND nummer IN (1920, 2700, 2710)")->heltall("n"),
        0);
}

TEST_F(SaftImportTest, OpeningBalancesThatMissZeroAreImportedAsTheyStandAndSaid) {
    // Debit 1000 against credit 900 leaves the difference of 100 that the message names.
    const auto fil = skriv(mappe.sti() / "ib.xml",
                           mvaFil("<Account><AccountID>1920</AccountID><OpeningDebitBalance>1000</OpeningDebitBalance>"
                                  "</Account><Account><AccountID>2050</AccountID><OpeningCreditBalance>900"
                                  "</OpeningCreditBalance></Account>"));
    const std::string advarsel = "Inngående balanser i filen går ikke i null (differanse 100)";
    const auto a = imports::analyserSaftImport(db(), klokke(), {imports::SaftKilde::Type::Fil, fil}, tilgang);
    EXPECT_NE(std::find(a.advarsler.begin(), a.advarsler.end(), advarsel), a.advarsler.end());
    const auto res = importer({imports::SaftKilde::Type::Fil, fil});
    // The difference comes first among the messages. Others follow, such as the one about IMP, so
    // the list is not compared as a whole.
    EXPECT_EQ(res.feil.front(), advarsel);
    EXPECT_EQ(ib(1920, 2025), "1000");
    // Stored as the file has it, with no balancing entry to hide the 100.
    EXPECT_EQ(ib(2050, 2025), "-900");
}

TEST_F(SaftImportTest, TheCompanyIsTakenFieldByFieldAndTheAnalysisSaysWhichFields) {
    std::string xml = kFil;
    // The ten characters replaced are the closing Address tag, put back at the head of the new
    // text, so the phone and bank account land right after the address. The account number fails
    // the mod-11 check of Norwegian account numbers: its first ten digits call for a final 3, not
    // 0.
    xml.replace(xml.find("</Address>"), 10,
                "</Address><Contact><Telephone>90000000</Telephone></Contact><BankAccount><BankAccountNumber>"
                "12345678900</BankAccountNumber></BankAccount>");
    const auto fil = skriv(mappe.sti() / "firma.xml", xml);
    const auto a = imports::analyserSaftImport(db(), klokke(), {imports::SaftKilde::Type::Fil, fil}, tilgang);
    std::map<std::string, bool> hentes;
    std::string bankGrunn;
    for (const auto& f : a.firmafelt) {
        hentes[f.felt] = f.hentes;
        if (f.felt == "Bankkonto") bankGrunn = f.grunn;
    }
    // Fields that will not be taken are listed too, with false: the e-mail because the file has
    // none, the bank account because its number is turned down.
    EXPECT_EQ(hentes, (std::map<std::string, bool>{{"Adresse", true},
                                                   {"Bankkonto", false},
                                                   {"E-post", false},
                                                   {"Navn", true},
                                                   {"Organisasjonsnummer", true},
                                                   {"Postnummer", true},
                                                   {"Poststed", true},
                                                   {"Telefon", true}}));
    EXPECT_FALSE(bankGrunn.empty());
    EXPECT_EQ(data::FirmaDb(db()).hent()->navn, "Ny bruker") << "the analysis writes nothing";

    const auto res = importer({imports::SaftKilde::Type::Fil, fil});
    const auto firma = data::FirmaDb(db()).hent();
    EXPECT_EQ(firma->navn, "Tømrer Berg") << "the bank account's failure costs only that field";
    EXPECT_EQ(firma->organisasjonsnummer, "999888771");
    EXPECT_EQ(firma->telefon, "90000000");
    EXPECT_EQ(firma->epost, "meg@example.no") << "an empty field of the file never empties a stored value";
    EXPECT_EQ(firma->bankkonto, "");
    // The import must give the same reason as the analysis did, word for word.
    EXPECT_EQ(res.feil.front(), "Firmaopplysningen Bankkonto fra filen ble ikke lagret: " + bankGrunn);
}

TEST_F(SaftImportTest, ATransactionWhosePeriodYearIsNoYearOrNotItsDatesIsRefusedAndNamedBeforehand) {
    // PeriodYear goes in just before the date. The inserted year and the date's year are separate
    // arguments so that they can disagree.
    const auto medAar = [](const std::string& id, const std::string& aar, const std::string& dato) {
        std::string t = transaksjon(id, dato, linje("6540", "DebitAmount", "10") + linje("1920", "CreditAmount", "10"));
        return t.insert(t.find("<TransactionDate>"), "<PeriodYear>" + aar + "</PeriodYear>");
    };
    std::string xml = kFil;
    // The three stand last in the journal, after A8, so they come last in numbering and in the
    // order of the messages.
    xml.insert(xml.find("</Journal>"), medAar("B1", "9999", "2024-08-01") + medAar("B2", "2023", "2024-01-05") +
                                           medAar("B3", "2024", "2024-09-01"));
    const auto fil = skriv(mappe.sti() / "saf-t.xml", xml);
    const imports::SaftKilde kilde{imports::SaftKilde::Type::Fil, fil};

    // The whole list is compared, so it also shows that the analysis does not name A6. A6's
    // account is found wanting first at the import.
    const std::vector<std::string> varslet{
        "Transaksjon B1 kan ikke importeres: Ugyldig regnskapsår «9999» (må være mellom 1900 og 2999)",
        "Transaksjon B2 kan ikke importeres: Regnskapsåret 2023 er ikke året for transaksjonsdatoen 2024-01-05"};
    EXPECT_EQ(imports::analyserSaftImport(db(), klokke(), kilde, tilgang).feil, varslet);

    const auto res = importer(kilde);
    EXPECT_EQ(res.bilagOpprettet, 4) << "A7, A5, A8 and B3";
    // One message for each refused transaction, in file order.
    EXPECT_EQ(res.feil, (std::vector<std::string>{
                            "Kunne ikke opprette bilag A6: Konto «9999» finnes verken i kontoplanen eller i filen.",
                            "Kunne ikke opprette bilag B1: Ugyldig regnskapsår «9999» (må være mellom 1900 og 2999)",
                            "Kunne ikke opprette bilag B2: Regnskapsåret 2023 er ikke året for transaksjonsdatoen "
                            "2024-01-05"}));
    // A5 and A8 have 1 and 2 of 2024, and B3 gets 3 although B1 and B2 stand between.
    EXPECT_EQ(bilag("3-2024")->tekst("beskrivelse"), "Bilag B3") << "the refused ones leave their numbers free";
    EXPECT_EQ(data::FirmaDb(db()).hent()->regnskapsaarStart, "2024-01-01") << "B2's 2023 never moves the start";
}
