// The import commands as the bridge runs them: a file outside the owner's picks is refused before
// it is read, the ledger file is decoded by the core, and the material-cost preview and import
// read the same bytes so what is posted is what was shown; an archive's receipts land on the
// voucher of their own transaction, another company's file waits for the owner's word, and a
// material-cost row whose amount and VAT differ in sign is named.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/poster/Bytekonvertering.h"
#include "support/KommandoTest.h"

using namespace brakvo;

namespace {

// Adds two ways to hand a file to the commands: written to the temporary folder and named by its
// path, or encoded as base64 in the arguments.
class DataImportKommandoer : public test::KommandoTest {
protected:
    // Binary mode keeps the bytes exactly as given, with no newline translation. The stream is a
    // temporary, so the file is flushed and closed before the path is returned.
    std::filesystem::path skriv(const char* navn, const std::string& innhold) {
        const auto sti = mappe.sti() / navn;
        std::ofstream(sti, std::ios::binary) << innhold;
        return sti;
    }
    static std::string base64(const std::string& s) { return data::uint8ToBase64(db::Blob(s.begin(), s.end())); }
};

}  // namespace

TEST_F(DataImportKommandoer, AFileOutsideTheOwnersPicksIsNeverRead) {
    const auto csv = skriv("hovedbok.csv", "Konto;Bilag;Dato;Beskrivelse;Beløp\n1920;1;2025-01-01;X;1\n");
    const auto xml = skriv("saf-t.xml", "<AuditFile/>");
    // The check now says no to every path, so the two files are refused although they exist.
    // Analysis and import are both tried, since each takes a path of its own.
    kontekst.skrivetilgang().settSjekk([](const std::filesystem::path&) { return false; });
    for (const auto& [navn, args] : std::initializer_list<std::pair<const char*, Json>>{
             {"dataImport.analyserHovedbokCsv", {{"sti", csv.string()}}},
             {"dataImport.importerHovedbokCsv", {{"sti", csv.string()}}},
             {"dataImport.analyserSaftImport", {{"type", "fil"}, {"sti", xml.string()}}},
             {"dataImport.importerSaft", {{"type", "fil"}, {"sti", xml.string()}}}}) {
        const Json svar = feil(navn, args);
        // The expected text is built by the same function the program has for this refusal, with
        // the path that was sent, so the test follows its wording.
        EXPECT_EQ(svar["feil"], app::ingenTilgang(csv.string() == args["sti"] ? csv.string() : xml.string()).what())
            << navn;
    }
}

TEST_F(DataImportKommandoer, TheMaterialCostPreviewAndImportReadTheSameWindows1252Bytes) {
    // The byte F8 is ø in Windows-1252 and is not valid UTF-8 on its own. A hex escape in C++ runs
    // on through every hex digit that follows; here it ends because p is not one. The last row has
    // no description and is the one to be skipped.
    const std::string data =
        base64("Kj\xF8psdato;Varetekst;Bel\xF8p\n03.02.2026;Skruer;125,00\n04.02.2026;Lim;80\n05.02.2026;;10\n");
    // Column positions count from zero, so the amount is column 2, and a missing VAT column is
    // null. The row count covers all three data rows, also the one the preview later skips.
    const Json kolonner = ok("dataImport.materialkostKolonner", {{"data", data}});
    EXPECT_EQ(kolonner["headers"], Json({"Kjøpsdato", "Varetekst", "Beløp"}));
    EXPECT_EQ(kolonner["belopKolonne"], 2);
    EXPECT_EQ(kolonner["mvaKolonne"], nullptr);
    EXPECT_EQ(kolonner["antallRader"], 3);

    // The preview and the import share this object, so both get the same data and column choices;
    // the import only adds lines and accounts to it.
    Json args = {{"data", data}, {"datoKolonne", 0}, {"beskrivelseKolonne", 1}, {"belopKolonne", 2}};
    const Json visning = ok("dataImport.materialkostForhaandsvisning", args);
    ASSERT_EQ(visning["rader"].size(), 2u);
    EXPECT_EQ(visning["rader"][0]["belop"], "125");
    EXPECT_EQ(visning["hoppetOver"], Json::parse(R"([{"linjenr": 4, "aarsak": "Mangler beskrivelse"}])"));

    // This test does not run the seed, so it puts in the accounts itself; OR IGNORE passes over a
    // row that would break a constraint.
    db()->kjor("INSERT OR IGNORE INTO konto (nummer, navn, klasse) VALUES (6500, 'Verktøy', 6), (1920, 'Bank', 1)");
    // The import takes the accounts' row ids, not their numbers, so each number is looked up
    // first.
    const auto id = [&](int nummer) { return ok("kontoDb.finn", {{"nummer", nummer}})["id"]; };
    args["linjer"] = {3};  // only the glue
    args["kostnadskontoId"] = id(6500);
    args["bankkontoId"] = id(1920);
    const Json res = ok("dataImport.importerMaterialkost", args);
    EXPECT_EQ(res["antallOpprettet"], 1);
    EXPECT_EQ(db()->hentEn("SELECT beskrivelse FROM bilag")->tekst("beskrivelse"), "Lim");

    EXPECT_EQ(feil("dataImport.materialkostKolonner", {{"data", base64("")}})["feil"],
              "Kunne ikke lese CSV: Filen er tom.");
}

namespace {

// Builds a small SAF-T file with two accounts and one balanced transaction per pair, 10 in debit
// on 6540 and 10 in credit on 1920. The description repeats the id, so a test can see which
// transaction a voucher came from. The texts go in unescaped, so they must hold no XML markup
// characters.
std::string saftFil(const std::string& orgnr, const std::vector<std::pair<std::string, std::string>>& transaksjoner) {
    std::string xml =
        "<?xml version=\"1.0\"?><AuditFile><Header><Company><RegistrationNumber>" + orgnr +
        "</RegistrationNumber><Name>Tømrer Berg</Name></Company></Header><MasterFiles><GeneralLedgerAccounts>"
        "<Account><AccountID>1920</AccountID><AccountDescription>Bank</AccountDescription></Account>"
        "<Account><AccountID>6540</AccountID><AccountDescription>Inventar</AccountDescription></Account>"
        "</GeneralLedgerAccounts></MasterFiles><GeneralLedgerEntries><Journal>";
    // The transactions are written in the order given and not sorted by date, which the receipt
    // test depends on.
    for (const auto& [id, dato] : transaksjoner)
        xml += "<Transaction><TransactionID>" + id + "</TransactionID><TransactionDate>" + dato +
               "</TransactionDate><Description>Bilag " + id +
               "</Description><Line><AccountID>6540</AccountID><DebitAmount><Amount>10</Amount></DebitAmount></Line>"
               "<Line><AccountID>1920</AccountID><CreditAmount><Amount>10</Amount></CreditAmount></Line>"
               "</Transaction>";
    return xml + "</Journal></GeneralLedgerEntries></AuditFile>";
}

}  // namespace

// Receipts are matched by the number in their file name, either to a transaction's own number or,
// when those cannot decide, to its place in the file.
TEST_F(DataImportKommandoer, AnArchivesReceiptLandsOnTheVoucherOfItsOwnTransaction) {
    struct Tilfelle {
        const char* hva;
        std::vector<std::pair<std::string, std::string>> transaksjoner;  // in file order: id, date
        std::map<std::string, std::string> ventet;                       // receipt → its voucher's text
    };
    // Vouchers are numbered in file order whatever the dates. In the second case 2023-2 comes
    // first and becomes 1-2023, while 2023-1 becomes 2-2023; receipt 2023-1-a.pdf must therefore
    // land on 2-2023. Going by position would put it on 1-2023.
    const Tilfelle tilfeller[] = {
        {"the file not in date order: receipt n is the n-th transaction, numbered n-2023",
         {{"A2", "2023-03-01"}, {"A1", "2023-01-15"}},
         {{"2023-1-a.pdf", "1-2023 Bilag A2"}, {"2023-2-b.pdf", "2-2023 Bilag A1"}}},
        {"every transaction with a number of its own: that number decides",
         {{"2023-2", "2023-01-15"}, {"2023-1", "2023-03-01"}},
         {{"2023-1-a.pdf", "2-2023 Bilag 2023-1"}, {"2023-2-b.pdf", "1-2023 Bilag 2023-2"}}},
        {"plain numbers, with Fiken's TEMP prefix",
         {{"TEMP-2", "2023-01-15"}, {"1", "2023-03-01"}},
         {{"2023-1-a.pdf", "2-2023 Bilag 1"}, {"2023-2-b.pdf", "1-2023 Bilag TEMP-2"}}},
        {"one number shared: the file's order again",
         {{"1", "2023-03-01"}, {"1", "2023-01-15"}},
         {{"2023-1-a.pdf", "1-2023 Bilag 1"}, {"2023-2-b.pdf", "2-2023 Bilag 1"}}},
    };
    int n = 0;
    for (const auto& t : tilfeller) {
        // Receipts and lines point at vouchers, so they are deleted first. Each case expects its
        // numbers to start at 1-2023, which calls for an empty voucher table.
        db()->kjor("DELETE FROM vedlegg");
        db()->kjor("DELETE FROM bilagslinje");
        db()->kjor("DELETE FROM bilag");
        // A folder of its own for each case keeps the receipts of the previous one out of the
        // scan.
        const auto arkiv = mappe.sti() / ("arkiv" + std::to_string(++n));
        std::filesystem::create_directories(arkiv / "bilag" / "2023");
        // An empty organisation number keeps the check for another company out of this test.
        std::ofstream(arkiv / "saf-t.xml", std::ios::binary) << saftFil("", t.transaksjoner);
        for (const auto& [kvittering, _] : t.ventet)
            std::ofstream(arkiv / "bilag" / "2023" / kvittering, std::ios::binary) << "%PDF-1 " << kvittering;
        const Json kilde = {{"type", "mappe"}, {"sti", arkiv.string()}};
        // The analysis must link as many receipts as the import then stores, so the owner is not
        // shown a number the import does not keep.
        EXPECT_EQ(ok("dataImport.analyserSaftImport", kilde)["vedleggKoblet"], t.ventet.size()) << t.hva;
        EXPECT_EQ(ok("dataImport.importerSaft", kilde)["vedleggImportert"], t.ventet.size()) << t.hva;
        std::map<std::string, std::string> faktisk;
        // The inner join leaves out a receipt without a voucher, so a lost link shows up as a
        // missing entry in the map, and a wrong link as a wrong text.
        for (const auto& r : db()->hent("SELECT v.filnavn, b.nummer || ' ' || b.beskrivelse AS bilag FROM vedlegg v "
                                        "JOIN bilag b ON b.id = v.bilag_id"))
            faktisk[r.tekst("filnavn")] = r.tekst("bilag");
        EXPECT_EQ(faktisk, t.ventet) << t.hva;
    }
}

TEST_F(DataImportKommandoer, AnotherCompanysFileIsNamedAndImportedOnlyOnTheOwnersWord) {
    // The seed comes first because the UPDATE can only rename a company row that already exists.
    ok("seed.seedHvisTom");
    db()->kjor("UPDATE firma SET navn = 'Snekker Dal', organisasjonsnummer = '912345678'");
    const auto sti = mappe.sti() / "saf-t.xml";
    const std::string melding =
        "SAF-T-filen er fra et annet foretak: Tømrer Berg (org.nr. 999888771). Regnskapet her tilhører Snekker Dal "
        "(org.nr. 912345678).";
    struct Tilfelle {
        const char* orgnr;
        Json annetForetak;
    };
    const Tilfelle tilfeller[] = {
        {"999888771", melding},
        {"NO 912 345 678 MVA", nullptr},  // the company's own number, written as the register writes it
        {"", nullptr},                    // a file that names no number cannot be told apart
    };
    // Opening the stream truncates the file, so one path serves all the cases. The analysis
    // succeeds even for a foreign file and only reports the mismatch; refusing is left to the
    // import.
    for (const auto& t : tilfeller) {
        std::ofstream(sti, std::ios::binary) << saftFil(t.orgnr, {{"A1", "2023-01-15"}});
        EXPECT_EQ(ok("dataImport.analyserSaftImport", {{"type", "fil"}, {"sti", sti.string()}})["annetForetak"],
                  t.annetForetak)
            << t.orgnr;
    }

    std::ofstream(sti, std::ios::binary) << saftFil("999888771", {{"A1", "2023-01-15"}});
    const Json avvist = feil("dataImport.importerSaft", {{"type", "fil"}, {"sti", sti.string()}});
    EXPECT_EQ(avvist["feil"], melding + " Bekreft at den skal importeres likevel.");
    EXPECT_EQ(avvist["kode"], "annet_foretak");
    // The refusal must come before anything is written, accounts included. Account 6540 is looked
    // up by the file's name for it as well, since the seeded chart may hold that number under
    // another name.
    EXPECT_EQ(db()->hentEn("SELECT COUNT(*) AS n FROM bilag")->heltall("n"), 0);
    EXPECT_FALSE(db()->hentEn("SELECT id FROM konto WHERE nummer = 6540 AND navn = 'Inventar'"));

    // The same file and path go through once the confirmation is set, so the flag alone makes the
    // difference.
    const Json res =
        ok("dataImport.importerSaft", {{"type", "fil"}, {"sti", sti.string()}, {"bekreftAnnetForetak", true}});
    EXPECT_EQ(res["bilagOpprettet"], 1);
    EXPECT_EQ(db()->hentEn("SELECT navn FROM firma")->tekst("navn"), "Snekker Dal") << "the books keep their owner";
}

TEST_F(DataImportKommandoer, MaterialCostRowsWhoseAmountAndVatDifferInSignAreNamedNotPosted) {
    ok("seed.seedHvisTom");
    const std::string data = base64(
        "Dato;Beskrivelse;Beløp;MVA\n"
        "03.02.2026;Skruer;125;25\n"
        "04.02.2026;Retur skruer;-125;-25\n"
        "05.02.2026;Retur lim;-125;25\n"
        "06.02.2026;Lim;125;-25\n"
        "07.02.2026;Uten mva;-80;0\n");
    Json args = {{"data", data}, {"datoKolonne", 0}, {"beskrivelseKolonne", 1}, {"belopKolonne", 2}, {"mvaKolonne", 3}};
    const Json visning = ok("dataImport.materialkostForhaandsvisning", args);
    std::vector<std::string> godtatt;
    for (const auto& r : visning["rader"])
        godtatt.push_back(r["beskrivelse"].get<std::string>() + " " + r["belop"].get<std::string>() + "/" +
                          r["mva"].get<std::string>());
    EXPECT_EQ(godtatt, (std::vector<std::string>{"Skruer 125/25", "Retur skruer -125/-25", "Uten mva -80/0"}));
    EXPECT_EQ(visning["hoppetOver"],
              Json::parse(R"([{"linjenr": 4, "aarsak": "Beløpet og MVA-beløpet har ulikt fortegn"},
                              {"linjenr": 5, "aarsak": "Beløpet og MVA-beløpet har ulikt fortegn"}])"));

    const auto id = [&](int nummer) { return ok("kontoDb.finn", {{"nummer", nummer}})["id"]; };
    // Five lines are asked for and three are posted, so the import applies the sign rule itself
    // and does not rely on the page having left out the skipped rows.
    args["linjer"] = {2, 3, 4, 5, 6};  // the named rows too: the import reads the file again
    args["kostnadskontoId"] = id(6500);
    args["bankkontoId"] = id(1920);
    EXPECT_EQ(ok("dataImport.importerMaterialkost", args)["antallOpprettet"], 3);
    EXPECT_FALSE(db()->hentEn("SELECT id FROM bilag WHERE beskrivelse IN ('Retur lim', 'Lim')"));
}

TEST_F(DataImportKommandoer, ALinkToNothingInAnArchiveIsNamedAndTheRestIsStillRead) {
    const auto arkiv = mappe.sti() / "arkiv";
    std::filesystem::create_directories(arkiv / "bilag" / "2023");
    std::ofstream(arkiv / "saf-t.xml", std::ios::binary) << saftFil("", {{"A1", "2023-01-15"}});
    std::ofstream(arkiv / "bilag" / "2023" / "2023-1-a.pdf", std::ios::binary) << "%PDF-1 a";
    // A symlink can be made to a target that does not exist, and neither target is ever created.
    // This name sorts before saf-t.xml, so a search in name order meets the broken link before the
    // real file.
    std::filesystem::create_symlink(mappe.sti() / "borte.xml", arkiv / "0-eldre.xml");
    std::filesystem::create_symlink(mappe.sti() / "borte.pdf", arkiv / "bilag" / "2023" / "2023-2-b.pdf");
    // The lists are compared whole, so the order counts: the link at the top of the folder comes
    // before the one further down, each named by its path within the archive.
    const std::vector<std::string> ventet = {
        "«0-eldre.xml» i mappen er en lenke til en fil som ikke finnes, og ble hoppet over.",
        "«bilag/2023/2023-2-b.pdf» i mappen er en lenke til en fil som ikke finnes, og ble hoppet over."};
    const Json kilde = {{"type", "mappe"}, {"sti", arkiv.string()}};

    // The broken link does not count as a receipt: two PDF names lie in the folder, but only one
    // is reported.
    const Json analyse = ok("dataImport.analyserSaftImport", kilde);
    EXPECT_TRUE(analyse["saftFunnet"]);
    EXPECT_EQ(analyse["advarsler"], Json(ventet));
    EXPECT_EQ(analyse["antallVedlegg"], 1);
    // The messages the analysis gives as warnings come back under the import's errors, yet the
    // import completes with its voucher and the one readable receipt.
    const Json res = ok("dataImport.importerSaft", kilde);
    EXPECT_EQ(res["bilagOpprettet"], 1);
    EXPECT_EQ(res["vedleggImportert"], 1);
    EXPECT_EQ(res["feil"], Json(ventet));

    // Without its SAF-T file the folder says so, and names the link that may have been it.
    std::filesystem::remove(arkiv / "saf-t.xml");
    // The analysis still answers normally and lists the reasons one by one, whereas the import
    // fails and joins them into a single text.
    EXPECT_EQ(ok("dataImport.analyserSaftImport", kilde)["feil"],
              Json({"Fant ingen SAF-T XML-fil i mappen.", ventet[0], ventet[1]}));
    EXPECT_EQ(feil("dataImport.importerSaft", kilde)["feil"],
              "Fant ingen SAF-T-fil i mappen. " + ventet[0] + " " + ventet[1]);
}
