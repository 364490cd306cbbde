// The general-ledger CSV import on small files: the vouchers, accounts and opening balances it
// makes, every refused row named by its line, numbers reused across years or already taken, a
// second run that adds nothing (whatever form another program left a stored amount in; one no
// reader can read stops it by name), and a failure part-way that leaves the books as they were.
#include <gtest/gtest.h>

#include "app/imports/HovedbokImport.h"
#include "data/FirmaDb.h"
#include "formats/csv/CsvLeser.h"
#include "grunn/Desimal.h"
#include "support/BokforingFixtur.h"
#include "support/Kontosumrader.h"

using namespace brakvo;
using test::Postering;

namespace {

constexpr const char* kFil =
    "Konto;Bilag;Dato;Beskrivelse;Beløp (NOK);Mva-kode;Spesifikasjon\n"
    "1920 Bankinnskudd;;01.01.2025;Inngående saldo;5000,00;;\n"
    "2050 Annen egenkapital;;2025-01-01;INNGÅENDE SALDO;-5000;;\n"
    "1920;1;15.01.2025;Salg kontant;1 250,00;;\n"
    "3000;1;15.01.2025;Salg kontant;-1000;3;Varesalg\n"
    "2700;1;15.01.2025;Salg kontant;-250;13;\n"
    "6300 Leie lokale;2;2025-02-01;Husleie;4000;;\n"
    "1920;2;2025-02-01;Husleie;-4000;;\n"
    "1920;;31.12.2025;Utgående saldo;2250;;\n"
    ";3;2025-03-01;Mangler konto;10;;\n"
    "Bank;3;2025-03-01;Uten nummer;10;;\n"
    "1920;3;2025-03-01;Tull;abc;;\n"
    "1920;4;31.02.2025;Ugyldig dato;100;;\n"
    "7140;4;2025-03-02;Reise;-100;;\n";

class HovedbokImportTest : public test::BokforingFixtur {
protected:
    HovedbokImportTest() {
        data::Firma f;
        f.navn = "Test";
        f.regnskapsaarStart = "2026-01-01";
        data::FirmaDb(db()).opprett(f);
    }
    imports::HovedbokImportresultat importer(std::string_view tekst, const imports::Importfremdrift& fr = {}) {
        return imports::importerHovedbokCsv(db(), klokke(), tekst, fr);
    }
    std::string ib(int konto, int aar) {
        auto r = db().hentEn(
            "SELECT i.beloep AS s FROM inngaaende_saldo_per_aar i JOIN konto k ON k.id = "
            "i.konto_id WHERE k.nummer = $1 AND i.aar = $2",
            {std::int64_t{konto}, std::int64_t{aar}});
        return r ? r->tekst("s") : "-";
    }
    // The debit of the 7140 line as another program might have stored it.
    void lagreDebet7140(const std::string& sqlVerdi) {
        db().kjor("UPDATE bilagslinje SET debet = " + sqlVerdi +
                  " WHERE konto_id = (SELECT id FROM konto WHERE nummer = 7140)");
    }
    std::string legacyIb(int konto) {
        return db()
            .hentEn("SELECT inngaaende_saldo AS s FROM konto WHERE nummer = $1", {std::int64_t{konto}})
            ->tekst("s");
    }
};

}  // namespace

TEST_F(HovedbokImportTest, TheAnalysisSaysWhatTheImportWillDoAndWritesNothing) {
    const auto a = imports::analyserHovedbokCsv(db(), kFil);
    EXPECT_EQ(a.antallRader, 13);
    EXPECT_EQ(a.antallBilag, 3) << "vouchers 1, 2 and 4 (3 has no valid row)";
    EXPECT_EQ(a.antallNyeKontoer, 2) << "2050 and 6300";
    EXPECT_EQ(a.antallIBLinjer, 2);
    EXPECT_EQ(a.feil, (std::vector<std::string>{"Linje 10: Mangler konto", "Linje 11: Ugyldig kontonummer i «Bank»",
                                                "Linje 12: Ugyldig beløp «abc»"}));
    EXPECT_EQ(a.advarsler,
              (std::vector<std::string>{"Linje 13: Ugyldig dato «31.02.2025» — bilag 4 importeres ikke."}));
    EXPECT_TRUE(a.ubalanserteBilag.empty()) << "4 is refused for its date, not for its balance";
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_EQ(antall("konto"), 12);

    const auto ubalansert = imports::analyserHovedbokCsv(
        db(), "Konto;Bilag;Dato;Beskrivelse;Beløp\n6300;5;2025-03-01;A;100\n1920;5;2025-03-01;A;-90\n");
    EXPECT_EQ(ubalansert.ubalanserteBilag, (std::vector<std::string>{"5 (differanse: 10)"}));
}

TEST_F(HovedbokImportTest, RowsBecomeVouchersAccountsAndOpeningBalancesOfTheFirstYear) {
    const auto res = importer(kFil);
    EXPECT_EQ(res.antallBilagOpprettet, 2);
    EXPECT_EQ(res.antallNyeKontoer, 2);
    EXPECT_EQ(res.antallIBSatt, 2);
    EXPECT_EQ(res.feil,
              (std::vector<std::string>{"Linje 10: Mangler konto", "Linje 11: Ugyldig kontonummer i «Bank»",
                                        "Linje 12: Ugyldig beløp «abc»", "Linje 13: Ugyldig dato «31.02.2025»",
                                        "Linje 13: Bilag 4 ble ikke opprettet: Ugyldig dato «31.02.2025»"}))
        << "every row left out is named, those the analysis refuses too";
    EXPECT_EQ(posteringer("1"), (std::vector<Postering>{{1920, "1250", "0", "Salg kontant", 0},
                                                        {3000, "0", "1000", "Varesalg", 3},
                                                        {2700, "0", "250", "Salg kontant", 0}}));
    const auto b = bilag("1");
    EXPECT_EQ(b->heltall("sekvensnummer"), 1);
    EXPECT_EQ(b->heltall("regnskapsaar"), 2025);
    EXPECT_EQ(b->tekst("dato"), "2025-01-15");
    EXPECT_EQ(b->heltall("postert"), 1);
    EXPECT_EQ(db().hentEn("SELECT navn, klasse FROM konto WHERE nummer = 6300")->tekst("navn"), "Leie lokale");
    // The first accounting year moved back to 2025, whose balances are the legacy column's.
    EXPECT_EQ(data::FirmaDb(db()).hent()->regnskapsaarStart, "2025-01-01");
    EXPECT_EQ(legacyIb(1920), "5000");
    EXPECT_EQ(legacyIb(2050), "-5000");
    EXPECT_EQ(res.advarsler,
              (std::vector<std::string>{"Ukjente MVA-koder fra kilden ble satt til 0 (ingen mva): 13. Sjekk de berørte "
                                        "bilagslinjene — MVA-meldingen tar dem ellers ikke med."}));
}

TEST_F(HovedbokImportTest, ASecondRunAddsNothingEvenAfterARenumberedVoucher) {
    // Number 1-2025 is taken by another voucher before the first run: the file's voucher takes the next number.
    db().kjor(
        "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet) "
        "VALUES ('1', 1, 2025, '2025-01-01', 'Annet', 0, '2025-01-01T00:00:00.000Z')");
    const auto forste = importer(kFil);
    EXPECT_EQ(forste.antallBilagOpprettet, 2);
    EXPECT_EQ(forste.advarsler.front(), "Bilag 1 finnes fra før — importert som 2-2025.");
    const auto bilagFor = antall("bilag");
    const auto linjerFor = antall("bilagslinje");

    const auto andre = importer(kFil);
    EXPECT_EQ(andre.antallBilagOpprettet, 0);
    EXPECT_EQ(andre.antallBilagFantes, 2);
    EXPECT_EQ(andre.antallNyeKontoer, 0);
    EXPECT_EQ(antall("bilag"), bilagFor);
    EXPECT_EQ(antall("bilagslinje"), linjerFor);
}

// Two equal purchases on one day are two vouchers: a voucher in the books answers for one of the
// file's only, so a file with one more of them than the books brings in that one, and a line that
// differs by an øre or an account is another voucher.
TEST_F(HovedbokImportTest, EachVoucherInTheBooksAnswersForOneEqualVoucherOfTheFile) {
    const auto kjop = [](const char* nr, const char* konto, const char* beloep) {
        return std::string(konto) + ";" + nr + ";2025-04-01;Kaffe;" + beloep + "\n1920;" + nr + ";2025-04-01;Kaffe;-" +
               beloep + "\n";
    };
    const std::string hode = "Konto;Bilag;Dato;Beskrivelse;Beløp\n";
    const auto to = importer(hode + kjop("1", "7140", "45") + kjop("2", "7140", "45"));
    EXPECT_EQ(to.antallBilagOpprettet, 2);

    const auto res = importer(hode + kjop("11", "7140", "45") + kjop("12", "7140", "45") + kjop("13", "7140", "45") +
                              kjop("14", "7140", "45,01") + kjop("15", "6300", "45"));
    EXPECT_EQ(res.antallBilagFantes, 2);
    EXPECT_EQ(res.antallBilagOpprettet, 3) << "the third equal one, the øre and the other account";
    EXPECT_EQ(antall("bilag"), 5);
    EXPECT_TRUE(bilag("13").has_value());
    EXPECT_FALSE(bilag("11").has_value());
}

TEST_F(HovedbokImportTest, AFailurePartWayLeavesTheBooksAsTheyWere) {
    struct Tilfelle {
        const char* navn;
        std::function<void()> forbered;
        imports::Importfremdrift fremdrift;
    } tilfeller[] = {
        {"stopped after the first voucher", [] {},
         [](std::int64_t n, std::int64_t) {
             if (n == 1) throw std::runtime_error("avbrutt");
         }},
        {"the opening balances cannot be written", [this] { feilVedOppdatering("konto"); }, {}},
    };
    for (const auto& t : tilfeller) {
        t.forbered();
        EXPECT_THROW(importer(kFil, t.fremdrift), std::exception) << t.navn;
        EXPECT_EQ(antall("bilag"), 0) << t.navn;
        EXPECT_EQ(antall("konto"), 12) << t.navn;
        EXPECT_EQ(data::FirmaDb(db()).hent()->regnskapsaarStart, "2026-01-01") << t.navn;
    }
    fjernFeil("konto");
    EXPECT_EQ(importer(kFil).antallBilagOpprettet, 2) << "the same file goes in whole afterwards";
}

// The import adds its lines to the kept sums once per account and year at its end: afterwards
// they equal the sums of the lines to the last fraction (into books that held sums of the same
// accounts already), a failed import leaves lines and sums as they were, and a write by another
// connection afterwards is kept line by line as before.
TEST_F(HovedbokImportTest, TheKeptSumsFollowTheImportedLinesAndAFailedImportLeavesThemAsTheyWere) {
    const auto trigger = [this] {
        return db().hentEn("SELECT sql FROM sqlite_master WHERE name = 'kontosum_linje_inn'")->tekst("sql");
    };
    const std::string foer = trigger();
    EXPECT_EQ(importer(kFil).antallBilagOpprettet, 2);
    EXPECT_EQ(test::holdteKontosummer(db()), test::kontosummerFraLinjene(db()));
    constexpr const char* kNeste =
        "Konto;Bilag;Dato;Beskrivelse;Beløp\n"
        "1920;10;2025-05-01;Salg;100,00000000001\n"
        "3000;10;2025-05-01;Salg;-100,00000000001\n"
        "6300;11;2026-01-10;Leie;0,1\n"
        "1920;11;2026-01-10;Leie;-0,1\n";
    EXPECT_EQ(importer(kNeste).antallBilagOpprettet, 2);
    const auto summer = test::holdteKontosummer(db());
    EXPECT_EQ(summer, test::kontosummerFraLinjene(db()));
    EXPECT_EQ(trigger(), foer);

    const auto linjer = antall("bilagslinje");
    feilVedOppdatering("konto");
    EXPECT_THROW(importer("Konto;Bilag;Dato;Beskrivelse;Beløp\n1920;;2025-01-01;Inngående saldo;10\n"
                          "1920;20;2025-06-01;Salg;7\n3000;20;2025-06-01;Salg;-7\n"),
                 std::exception);
    fjernFeil("konto");
    EXPECT_EQ(antall("bilagslinje"), linjer);
    EXPECT_EQ(test::holdteKontosummer(db()), summer);
    EXPECT_EQ(trigger(), foer);

    db::Tilkobling::aapne(fil())->kjor(
        "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT id, (SELECT id FROM konto WHERE"
        " nummer = 6300), '2.5', '0' FROM bilag WHERE nummer = '11'");
    EXPECT_NE(test::holdteKontosummer(db()), summer);
    EXPECT_EQ(test::holdteKontosummer(db()), test::kontosummerFraLinjene(db()));
}

// Vouchers are written many at a time; one the schema refuses among them is written again on
// its own and named by its line, the others of its run go in, and the messages keep the order of
// the rows.
TEST_F(HovedbokImportTest, AVoucherRefusedAmongManyWrittenTogetherIsNamedAndTheOthersGoIn) {
    std::string fil = "Konto;Bilag;Dato;Beskrivelse;Beløp;Spesifikasjon\n";
    for (int i = 1; i <= 150; ++i) {
        const std::string nr = std::to_string(i);
        fil += "6300;" + nr + ";2025-04-01;Leie;" + nr + ";" + (i == 37 ? "nektes" : "leie") + "\n1920;" + nr +
               ";2025-04-01;Leie;-" + nr + ";\n";
        if (i == 40) fil += "1920;41;2025-02-30;Leie;1;\n";
    }
    db().kjorSkript(
        "CREATE TRIGGER test_nekt BEFORE INSERT ON bilagslinje WHEN NEW.beskrivelse = 'nektes'"
        " BEGIN SELECT RAISE(ABORT, 'nektet'); END;");
    const auto r = importer(fil);
    EXPECT_EQ(r.antallBilagOpprettet, 148) << "all but 37 and 41";
    EXPECT_EQ(r.feil, (std::vector<std::string>{"Linje 74: Bilag 37 ble ikke opprettet: nektet",
                                                "Linje 82: Ugyldig dato «2025-02-30»",
                                                "Linje 82: Bilag 41 ble ikke opprettet: Ugyldig dato «2025-02-30»"}));
    EXPECT_FALSE(bilag("37").has_value());
    EXPECT_EQ(posteringer("36").size(), 2u);
    EXPECT_EQ(posteringer("38").size(), 2u);
    EXPECT_EQ(antall("bilagslinje"), 2 * 148);
}

// A file with more vouchers than the books is written with the voucher tables' secondary indexes
// set aside and built again before the import ends: afterwards the schema is the one before and
// the indexes hold every row, and a failure part-way brings back the books and the indexes both.
// The connection keeps its own cache and temporary storage either way.
TEST_F(HovedbokImportTest, ALargeFileIntoSmallerBooksLeavesTheIndexesAndSettingsAsTheyWere) {
    std::string fil = "Konto;Bilag;Dato;Beskrivelse;Beløp\n";
    for (int i = 1; i <= 600; ++i) {
        const std::string nr = std::to_string(i), dato = "2025-03-" + std::to_string(10 + i % 19);
        fil += "6300;" + nr + ";" + dato + ";Leie " + nr + ";" + nr + ",50\n1920;" + nr + ";" + dato + ";Leie " + nr +
               ";-" + nr + ",50\n";
    }
    const auto indekser = [this] {
        std::vector<std::string> ut;
        for (const auto& r : db().hent("SELECT name, sql FROM sqlite_master WHERE type = 'index'"
                                       " AND tbl_name IN ('bilag', 'bilagslinje') ORDER BY name"))
            ut.push_back(r.tekst("name") + " " + r.tekst("sql"));
        return ut;
    };
    const auto hele = [this] { return db().hentEn("PRAGMA integrity_check")->tekst("integrity_check"); };
    // The import tunes the connection's cache and temporary storage for its writes and its sorts.
    const auto innstillinger = [this] {
        return db().hentEn("PRAGMA cache_size")->tekst("cache_size") + " " +
               db().hentEn("PRAGMA temp_store")->tekst("temp_store");
    };
    const auto foer = indekser();
    const auto innstilt = innstillinger();

    std::size_t underveis = 0;
    EXPECT_THROW(importer(fil,
                          [&](std::int64_t n, std::int64_t) {
                              if (n < 550) return;
                              underveis = indekser().size();
                              throw std::runtime_error("avbrutt");
                          }),
                 std::exception);
    EXPECT_LT(underveis, foer.size()) << "set aside while the vouchers were written";
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_EQ(indekser(), foer);
    EXPECT_EQ(hele(), "ok");

    EXPECT_EQ(innstillinger(), innstilt);

    EXPECT_EQ(importer(fil).antallBilagOpprettet, 600);
    EXPECT_EQ(indekser(), foer);
    EXPECT_EQ(hele(), "ok");
    EXPECT_EQ(innstillinger(), innstilt);
    EXPECT_EQ(db().hentEn("SELECT count(*) AS n FROM bilag INDEXED BY idx_bilag_telte"
                          " WHERE regnskapsaar = 2025 AND postert = 1 AND slettet_tidspunkt IS NULL")
                  ->heltall("n"),
              600);
    EXPECT_EQ(importer(fil).antallBilagFantes, 600) << "a second run finds them by the rebuilt indexes";
    EXPECT_EQ(indekser(), foer);
}

// The rows are read ahead of the writes on a thread of their own: an import that stops at its first
// voucher of a long file ends that reading too and leaves nothing written.
TEST_F(HovedbokImportTest, AnImportStoppedEarlyInALongFileEndsItsReadingAndWritesNothing) {
    std::string fil = "Konto;Bilag;Dato;Beskrivelse;Beløp\n";
    for (int i = 1; i <= 4000; ++i) {
        const std::string nr = std::to_string(i);
        fil += "6300;" + nr + ";2025-03-10;Leie;10\n1920;" + nr + ";2025-03-10;Leie;-10\n";
    }
    for (const std::int64_t stopp : {1, 3000}) {
        EXPECT_THROW(importer(fil,
                              [&](std::int64_t n, std::int64_t) {
                                  if (n == stopp) throw std::runtime_error("avbrutt");
                              }),
                     std::runtime_error)
            << stopp;
        EXPECT_EQ(antall("bilag"), 0) << stopp;
    }
    EXPECT_EQ(imports::analyserHovedbokCsv(db(), fil).antallBilag, 4000);
    EXPECT_EQ(importer(fil).antallBilagOpprettet, 4000);
}

TEST_F(HovedbokImportTest, ANumberReusedInTwoYearsIsTwoVouchersAndLaterYearsKeepTheirOwnBalances) {
    const auto res = importer(
        "Konto;Bilag;Dato;Beskrivelse;Beløp\n"
        "1920;5;2024-05-01;A;100\n3000;5;2024-05-01;A;-100\n"
        "1920;5;2025-05-01;B;200\n3000;5;2025-05-01;B;-200\n"
        "1920;;2024-01-01;Inngående saldo;10\n"
        "1920;;2025-01-01;Inngående saldo;110\n"
        "1930;;;Inngående saldo;7\n");
    EXPECT_EQ(res.antallBilagOpprettet, 2);
    EXPECT_EQ(posteringer("5").size(), 2u);
    EXPECT_EQ(posteringer("1-2025"), (std::vector<Postering>{{1920, "200", "0", "B"}, {3000, "0", "200", "B"}}));
    EXPECT_EQ(legacyIb(1920), "10");
    EXPECT_EQ(ib(1920, 2025), "110");
    EXPECT_EQ(legacyIb(1930), "7");
    EXPECT_NE(std::find(res.advarsler.begin(), res.advarsler.end(),
                        "Inngående saldo for konto 1930 mangler dato — lagt på første regnskapsår. Verifiser at året "
                        "stemmer."),
              res.advarsler.end());
    EXPECT_EQ(res.advarsler.front(),
              "Bilag 5 brukes i flere år (2024, 2025) — importeres som egne bilag; det som "
              "kolliderer får neste ledige nummer.");
}

TEST_F(HovedbokImportTest, AFileWithoutAnAmountColumnIsRefusedNotPostedAsZeros) {
    const char* fil = "Konto;Bilag;Dato;Beskrivelse\n1920;1;2025-01-01;X\n3000;1;2025-01-01;X\n";
    const std::string melding =
        "Filen mangler beløpskolonnen («Beløp (NOK)» eller «Beløp»). Uten den blir alle "
        "beløp 0, så filen importeres ikke.";
    EXPECT_EQ(imports::analyserHovedbokCsv(db(), fil).feil, std::vector<std::string>{melding});
    test::forventFeil<grunn::BrakvoFeil>([&] { importer(fil); }, melding, "ugyldig_fil");
    EXPECT_EQ(antall("bilag"), 0);
}

TEST_F(HovedbokImportTest, AFileOfTheWrongKindIsRefusedOnceNotOncePerRow) {
    std::string fil = "Dato;Tekst;Beløp\n";
    for (int i = 0; i < 40; ++i) fil += "2025-01-01;Kaffe;10\n";
    const std::string melding =
        "Filen mangler kolonnen «Konto», så den ser ikke ut som en hovedbok. Eksporter hovedboken som CSV med "
        "kolonnene Konto, Bilag, Dato, Beskrivelse og Beløp.";
    EXPECT_EQ(imports::analyserHovedbokCsv(db(), fil).feil, std::vector<std::string>{melding});
    test::forventFeil<grunn::BrakvoFeil>([&] { importer(fil); }, melding, "ugyldig_fil");
    EXPECT_EQ(antall("bilag"), 0);
}

TEST_F(HovedbokImportTest, AWindows1252FileKeepsItsNorwegianHeadersAndOpeningBalances) {
    const std::string bytes =
        "Konto;Bilag;Dato;Beskrivelse;Bel\xF8p (NOK)\n1920;;2025-01-01;Inng\xE5"
        "ende saldo;0,125\n";
    const auto res = importer(csv::dekodCsv(bytes));
    EXPECT_EQ(res.antallIBSatt, 1);
    EXPECT_EQ(legacyIb(1920), "0.125") << "a decimal comma is a decimal, never thousands";
}

TEST_F(HovedbokImportTest, AmountsReadInEveryFormExportsWriteAndTheFileDecidesTheAmbiguousOnes) {
    struct Tilfelle {
        const char* navn;
        const char* debet;   // the debit row's amount
        const char* kredit;  // the credit row's
        const char* ventet;  // the debit posted
    } tilfeller[] = {
        {"Norwegian grouping", "1.234,50", "-1.234,50", "1234.5"},
        {"international", "1,234.50", "-1,234.50", "1234.5"},
        {"blank grouping", "1 234,50", "-1 234,50", "1234.5"},
        {"no-break blank", "1\u00A0234,50", "-1\u00A0234,50", "1234.5"},
        {"currency word", "kr 1 234,50", "kr -1 234,50", "1234.5"},
        {"parentheses", "100", "(100)", "100"},
        // "1.234" alone could be 1234 or 1,234: the other row writes "," as the decimal separator.
        {"decided by the other row", "1.234", "-1234,00", "1234"},
        {"international, decided", "1,234", "-1234.00", "1234"},
        {"a comma decimal of three places", "1,234", "-1,2340", "1.234"},
    };
    int nr = 0;
    for (const auto& t : tilfeller) {
        const std::string bilag = std::to_string(++nr);
        const auto res = importer("Konto;Bilag;Dato;Beskrivelse;Beløp\n6300;" + bilag + ";2025-03-01;" + t.navn + ";" +
                                  t.debet + "\n1920;" + bilag + ";2025-03-01;" + t.navn + ";" + t.kredit + "\n");
        EXPECT_TRUE(res.feil.empty()) << t.navn << ": " << res.feil.front();
        ASSERT_EQ(res.antallBilagOpprettet, 1) << t.navn;
        EXPECT_EQ(posteringer(bilag).front().debet, t.ventet) << t.navn;
    }
}

TEST_F(HovedbokImportTest, AmountsNoBookCanHoldAreRefusedByTheirRowAndAnUndecidedOneIsNamed) {
    const char* fil =
        "Konto;Bilag;Dato;Beskrivelse;Beløp\n"
        "6300;1;2025-03-01;A;1e3\n"
        "6300;1;2025-03-01;A;10000000000000\n"
        "6300;1;2025-03-01;A;1,234\n"
        "6300;1;2025-03-01;A;(100)\n"
        "1920;1;2025-03-01;A;100\n";
    const std::vector<std::string> radfeil{
        "Linje 2: Ugyldig beløp «1e3» (tall med eksponent leses ikke)",
        "Linje 3: Beløpet «10000000000000» er utenfor gyldig område",
        "Linje 4: Beløpet «1,234» kan leses både som 1234 og 1,234 — filen viser ikke om «,» er "
        "desimaltegn eller tusenskille"};
    const auto a = imports::analyserHovedbokCsv(db(), fil);
    EXPECT_EQ(a.feil, radfeil);
    EXPECT_TRUE(a.ubalanserteBilag.empty()) << "(100) is -100 and balances the 100";

    // Imported without the analysis first, the same rows are named in the result, never dropped unsaid.
    // Nor is the voucher posted without them.
    auto ogBilaget = radfeil;
    ogBilaget.push_back("Linje 2: Bilag 1 ble ikke opprettet: Ugyldig beløp «1e3» (tall med eksponent leses ikke)");
    const auto res = importer(fil);
    EXPECT_EQ(res.feil, ogBilaget);
    EXPECT_EQ(res.antallBilagOpprettet, 0);
    EXPECT_EQ(antall("bilag"), 0);
}

TEST_F(HovedbokImportTest, SplitOpeningBalancesAreSummedAndASetThatMissesZeroIsSaidInTheAnalysisAndTheResult) {
    // Exports split 1500 and 2400 into one row per customer and supplier.
    const char* fil =
        "Konto;Bilag;Dato;Beskrivelse;Beløp\n"
        "1500;;01.01.2025;Inngående saldo kunde A;1000,00\n"
        "1500;;01.01.2025;Inngående saldo kunde B;2000,00\n"
        "2400;;01.01.2025;Inngående saldo lev. X;-500,00\n"
        "2400;;01.01.2025;Inngående saldo lev. Y;-400,00\n"
        "2050;;01.01.2025;Inngående saldo;-2000,00\n";
    const std::string advarsel = "Inngående balanser i filen går ikke i null (differanse 100)";
    const auto a = imports::analyserHovedbokCsv(db(), fil);
    EXPECT_EQ(a.antallIBLinjer, 5);
    EXPECT_EQ(a.advarsler, std::vector<std::string>{advarsel});
    const auto res = importer(fil);
    EXPECT_EQ(res.advarsler, std::vector<std::string>{advarsel});
    EXPECT_EQ(res.antallIBSatt, 3) << "one balance per account and year";
    EXPECT_EQ(legacyIb(1500), "3000");
    EXPECT_EQ(legacyIb(2400), "-900");
    EXPECT_EQ(legacyIb(2050), "-2000") << "imported as the file has it";
    importer(fil);
    EXPECT_EQ(legacyIb(1500), "3000") << "a second run sets the same sums, it does not add to them";
}

TEST_F(HovedbokImportTest, AccountsThePostingsUseAreMadeActive) {
    db().kjor("UPDATE konto SET aktiv = 0 WHERE nummer = 1920");
    importer("Konto;Bilag;Dato;Beskrivelse;Beløp\n6300;1;2025-03-01;A;100\n1920;1;2025-03-01;A;-100\n");
    EXPECT_EQ(db().hentEn("SELECT aktiv FROM konto WHERE nummer = 1920")->heltall("aktiv"), 1);
}

namespace {

// A voucher imported once and then again, its stored debit in the form another program left it.
constexpr const char* kGjentatt =
    "Konto;Bilag;Dato;Beskrivelse;Beløp\n"
    "7140;1;2025-03-01;Reise;1250,50\n"
    "1920;1;2025-03-01;Reise;-1250,50\n";

}  // namespace

TEST_F(HovedbokImportTest, AStoredAmountInAnyReadableFormMatchesTheFilesAmount) {
    ASSERT_EQ(importer(kGjentatt).antallBilagOpprettet, 1);
    struct Tilfelle {
        const char* navn;
        const char* lagret;
    } tilfeller[] = {
        {"canonical text", "'1250.5'"},
        {"text with trailing zero", "'1250.50'"},
        {"a real number", "CAST(1250.5 AS REAL)"},
    };
    for (const auto& t : tilfeller) {
        lagreDebet7140(t.lagret);
        const auto res = importer(kGjentatt);
        EXPECT_EQ(res.antallBilagFantes, 1) << t.navn;
        EXPECT_EQ(res.antallBilagOpprettet, 0) << t.navn;
    }
    EXPECT_EQ(antall("bilag"), 1);

    // Another øre is another voucher, also when the stored form is a real number.
    lagreDebet7140("CAST(1250.51 AS REAL)");
    EXPECT_EQ(importer(kGjentatt).antallBilagOpprettet, 1);
}

TEST_F(HovedbokImportTest, AStoredAmountNoReaderCanReadStopsTheImportByNameNotAsZero) {
    ASSERT_EQ(importer(kGjentatt).antallBilagOpprettet, 1);
    lagreDebet7140("'tolv'");
    try {
        importer(kGjentatt);
        ADD_FAILURE() << "the import went on past an unreadable stored amount";
    } catch (const grunn::DesimalFeil& e) {
        EXPECT_NE(std::string(e.what()).find("tolv"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("bilagslinje"), std::string::npos) << e.what();
    }
    EXPECT_EQ(antall("bilag"), 1) << "nothing written by the refused run";
}

namespace {

// Every voucher of the books with its lines, one text line each, in the order they were written.
std::string bokAv(db::Tilkobling& db) {
    std::string ut;
    std::int64_t forrige = -1;
    for (const auto& r :
         db.hent("SELECT b.id, b.nummer, b.sekvensnummer, b.regnskapsaar, b.dato, b.beskrivelse, b.postert,"
                 " k.nummer AS konto, l.debet, l.kredit, l.beskrivelse AS tekst, l.mva_kode FROM bilag b"
                 " LEFT JOIN bilagslinje l ON l.bilag_id = b.id LEFT JOIN konto k ON k.id = l.konto_id ORDER BY b.id, "
                 "l.id")) {
        if (r.heltall("id") != forrige) {
            forrige = r.heltall("id");
            ut += r.tekst("nummer") + " #" + r.tekst("sekvensnummer") + " " + r.tekst("regnskapsaar") + " " +
                  r.tekst("dato") + " " + r.tekst("beskrivelse") + (r.heltall("postert") ? "" : " (kladd)") + "\n";
        }
        if (!r.erNull("konto"))
            ut += "  " + r.tekst("konto") + " D " + r.tekst("debet") + " K " + r.tekst("kredit") + " " +
                  r.tekst("tekst") + " mva " + r.tekst("mva_kode") + "\n";
    }
    return ut;
}

}  // namespace

// A file that takes every road the import has: numbers taken in the books, one number in two
// years, a voucher the books hold already, unknown and known VAT codes, amounts in the Norwegian
// form, refused rows, a voucher that does not balance, opening balances of two years. The books
// afterwards are written out whole, to the øre; a second run leaves them as they are.
TEST_F(HovedbokImportTest, AFileOfEveryKindGivesExactlyTheseBooksAndASecondRunKeepsThem) {
    db().kjorSkript(
        "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet) VALUES"
        " ('2', 2, 2025, '2025-01-02', 'Annet', 1, '2025-01-02T00:00:00.000Z'),"
        " ('5-2025', 5, 2025, '2025-03-03', 'Reise', 1, '2025-03-03T00:00:00.000Z');"
        "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse) VALUES"
        " (2, (SELECT id FROM konto WHERE nummer = 7140), '99.99', '0', 'Reise'),"
        " (2, (SELECT id FROM konto WHERE nummer = 1920), '0', '99.99', 'Reise');");
    const char* fil =
        "Konto;Bilag;Dato;Beskrivelse;Beløp (NOK);Mva-kode;Spesifikasjon\n"
        "1920 Bankinnskudd;;01.01.2025;Inngående saldo;10 000,00;;\n"
        "2050 Egenkapital;;01.01.2025;Inngående saldo;-10 000,00;;\n"
        "1920;;01.01.2026;Inngående saldo;12 345,67;;\n"
        "3000;1;15.01.2025;Salg;-1 000,00;3;Varesalg\n"
        "2700;1;15.01.2025;Salg;-250,00;13;\n"
        "1920;1;15.01.2025;Salg;1 250,00;;\n"
        "6300 Leie lokale;2;2025-02-01;Husleie;4 000,00;;\n"
        "1920;2;2025-02-01;Husleie;-4 000,00;;\n"
        "6300;7;2024-12-31;Leie 2024;100,10;;\n"
        "1920;7;2024-12-31;Leie 2024;-100,10;;\n"
        "3100;7;2025-07-01;Salg 2025;-200,20;31;\n"
        "1920;7;2025-07-01;Salg 2025;200,20;;\n"
        "7140;8;2025-03-03;Reise;99,99;;\n"
        "1920;8;2025-03-03;Reise;-99,99;;\n"
        "7140;9;2025-03-04;Ubalansert;10,00;;\n"
        "1920;9;2025-03-04;Ubalansert;-9,00;;\n"
        "7140;10;31.02.2025;Feil dato;5,00;;\n"
        "1920;10;2025-03-05;Feil dato;-5,00;;\n"
        "Bank;;2025-03-06;Uten nummer;1,00;;\n"
        "7140;11;2025-03-07;Kaffe;0,01;;\n"
        "1920;11;2025-03-07;Kaffe;-0,01;;\n"
        "1920;;31.12.2025;Utgående saldo;1;;\n";
    const std::string bok =
        "2 #2 2025 2025-01-02 Annet\n"
        "5-2025 #5 2025 2025-03-03 Reise\n"
        "  7140 D 99.99 K 0 Reise mva 0\n"
        "  1920 D 0 K 99.99 Reise mva 0\n"
        "1 #1 2025 2025-01-15 Salg\n"
        "  3000 D 0 K 1000 Varesalg mva 3\n"
        "  2700 D 0 K 250 Salg mva 0\n"
        "  1920 D 1250 K 0 Salg mva 0\n"
        "6-2025 #6 2025 2025-02-01 Husleie\n"
        "  6300 D 4000 K 0 Husleie mva 0\n"
        "  1920 D 0 K 4000 Husleie mva 0\n"
        "7 #7 2024 2024-12-31 Leie 2024\n"
        "  6300 D 100.1 K 0 Leie 2024 mva 0\n"
        "  1920 D 0 K 100.1 Leie 2024 mva 0\n"
        "7-2025 #7 2025 2025-07-01 Salg 2025\n"
        "  3100 D 0 K 200.2 Salg 2025 mva 31\n"
        "  1920 D 200.2 K 0 Salg 2025 mva 0\n"
        "11 #11 2025 2025-03-07 Kaffe\n"
        "  7140 D 0.01 K 0 Kaffe mva 0\n"
        "  1920 D 0 K 0.01 Kaffe mva 0\n";

    const auto res = importer(fil);
    EXPECT_EQ(bokAv(db()), bok);
    EXPECT_EQ(res.antallBilagOpprettet, 5);
    EXPECT_EQ(res.antallBilagFantes, 1);
    EXPECT_EQ(res.antallNyeKontoer, 2) << "2050 and 6300";
    EXPECT_EQ(res.antallIBSatt, 3);
    EXPECT_EQ(res.feil, (std::vector<std::string>{"Bilag 9 balanserer ikke (differanse 1) — hoppet over.",
                                                  "Linje 18: Ugyldig dato «31.02.2025»",
                                                  "Linje 18: Bilag 10 ble ikke opprettet: Ugyldig dato «31.02.2025»",
                                                  "Linje 20: Ugyldig kontonummer i «Bank»"}));
    EXPECT_EQ(res.advarsler,
              (std::vector<std::string>{
                  "Bilag 7 brukes i flere år (2024, 2025) — importeres som egne bilag; det som kolliderer får neste "
                  "ledige nummer.",
                  "Inngående balanser i filen går ikke i null (differanse 12345.67) i 2026",
                  "Bilag 2 finnes fra før — importert som 6-2025.", "Bilag 7 finnes fra før — importert som 7-2025.",
                  "Ukjente MVA-koder fra kilden ble satt til 0 (ingen mva): 13. Sjekk de berørte bilagslinjene — "
                  "MVA-meldingen tar dem ellers ikke med."}));
    // The 2024 voucher moves the first year to 2024, so the balances dated 2025 are that year's own.
    EXPECT_EQ(ib(1920, 2025), "10000");
    EXPECT_EQ(ib(2050, 2025), "-10000");
    EXPECT_EQ(ib(1920, 2026), "12345.67");

    const auto andre = importer(fil);
    EXPECT_EQ(bokAv(db()), bok);
    EXPECT_EQ(andre.antallBilagOpprettet, 0);
    EXPECT_EQ(andre.antallBilagFantes, 6);
}

// A voucher is posted as the file has it or not at all: one row of it that cannot be read refuses
// the whole voucher, named by that row, wherever the row stands and even when the rest balances.
// Each message comes where the import meets it: the voucher's as its last readable row is read.
// The analysis names the same rows beforehand and does not call such a voucher unbalanced.
TEST_F(HovedbokImportTest, AVoucherWithARowThatCannotBeReadIsRefusedWhole) {
    struct Tilfelle {
        const char* navn;
        const char* rader;  // the voucher's rows after the header
        std::vector<std::string> feil;
        std::vector<std::string> analyse;  // the analysis's errors, then its warnings
    } tilfeller[] = {
        {"an amount no reader can read, the others balancing",
         "6300;1;2025-03-01;A;100\n6300;1;2025-03-01;A;abc\n1920;1;2025-03-01;A;-100\n",
         {"Linje 3: Ugyldig beløp «abc»", "Linje 3: Bilag 1 ble ikke opprettet: Ugyldig beløp «abc»"},
         {"Linje 3: Ugyldig beløp «abc»"}},
        {"no account, as the voucher's last row",
         "6300;1;2025-03-01;A;100\n1920;1;2025-03-01;A;-100\n;1;2025-03-01;A;0\n",
         {"Linje 4: Bilag 1 ble ikke opprettet: Mangler konto", "Linje 4: Mangler konto"},
         {"Linje 4: Mangler konto"}},
        {"an account that is no number, as the first row",
         "Bank;1;2025-03-01;A;0\n6300;1;2025-03-01;A;100\n1920;1;2025-03-01;A;-100\n",
         {"Linje 2: Ugyldig kontonummer i «Bank»", "Linje 2: Bilag 1 ble ikke opprettet: Ugyldig kontonummer i «Bank»"},
         {"Linje 2: Ugyldig kontonummer i «Bank»"}},
        {"two such rows: the first names the voucher",
         "6300;1;2025-03-01;A;1e3\n6300;1;2025-03-01;A;100\n;1;2025-03-01;A;5\n1920;1;2025-03-01;A;-100\n",
         {"Linje 2: Ugyldig beløp «1e3» (tall med eksponent leses ikke)", "Linje 4: Mangler konto",
          "Linje 2: Bilag 1 ble ikke opprettet: Ugyldig beløp «1e3» (tall med eksponent leses ikke)"},
         {"Linje 2: Ugyldig beløp «1e3» (tall med eksponent leses ikke)", "Linje 4: Mangler konto"}},
        {"a row without a date refuses the number in every year",
         "6300;1;2024-03-01;A;100\n1920;1;2024-03-01;A;-100\n6300;1;;A;abc\n"
         "6300;1;2025-03-01;B;100\n1920;1;2025-03-01;B;-100\n",
         {"Linje 4: Bilag 1 ble ikke opprettet: Ugyldig beløp «abc»", "Linje 4: Ugyldig beløp «abc»",
          "Linje 4: Bilag 1 ble ikke opprettet: Ugyldig beløp «abc»"},
         {"Linje 4: Ugyldig beløp «abc»",
          "Bilag 1 brukes i flere år (2024, 2025) — importeres som egne bilag; det som "
          "kolliderer får neste ledige nummer."}},
        {"a date no calendar has, the others balancing",
         "6300;1;2025-03-01;A;100\n6300;1;31.02.2025;A;0\n1920;1;2025-03-01;A;-100\n",
         {"Linje 3: Ugyldig dato «31.02.2025»", "Linje 3: Bilag 1 ble ikke opprettet: Ugyldig dato «31.02.2025»"},
         {"Linje 3: Ugyldig dato «31.02.2025» — bilag 1 importeres ikke."}},
        {"a missing date, as the last row, the others then out of balance",
         "6300;1;2025-03-01;A;100\n1920;1;2025-03-01;A;-60\n1920;1;;A;-40\n",
         {"Linje 4: Bilag 1 ble ikke opprettet: Ugyldig dato «»", "Linje 4: Ugyldig dato «»"},
         {"Linje 4: Ugyldig dato «» — bilag 1 importeres ikke."}},
        {"a date in a form the file does not use, in every year of the number",
         "6300;1;01.03.25;A;100\n1920;1;2024-03-01;A;-100\n6300;1;2025-03-01;B;100\n1920;1;2025-03-01;B;-100\n",
         {"Linje 2: Ugyldig dato «01.03.25»", "Linje 2: Bilag 1 ble ikke opprettet: Ugyldig dato «01.03.25»",
          "Linje 2: Bilag 1 ble ikke opprettet: Ugyldig dato «01.03.25»"},
         {"Linje 2: Ugyldig dato «01.03.25» — bilag 1 importeres ikke.",
          "Bilag 1 brukes i flere år (2024, 2025) — importeres som egne bilag; det som kolliderer får neste ledige "
          "nummer."}},
    };
    for (const auto& t : tilfeller) {
        const std::string fil = std::string("Konto;Bilag;Dato;Beskrivelse;Beløp\n") + t.rader +
                                "7140;2;2025-03-02;Annet;50\n1920;2;2025-03-02;Annet;-50\n";
        const auto a = imports::analyserHovedbokCsv(db(), fil);
        std::vector<std::string> analyse = a.feil;
        analyse.insert(analyse.end(), a.advarsler.begin(), a.advarsler.end());
        EXPECT_EQ(analyse, t.analyse) << t.navn;
        EXPECT_TRUE(a.ubalanserteBilag.empty()) << t.navn;

        const auto res = importer(fil);
        EXPECT_EQ(res.feil, t.feil) << t.navn;
        EXPECT_EQ(res.antallBilagOpprettet, 1) << t.navn;
        EXPECT_EQ(antall("bilag"), 1) << t.navn << ": only the other voucher";
        db().kjorSkript("DELETE FROM bilagslinje; DELETE FROM bilag;");
    }
}

TEST_F(HovedbokImportTest, ARefusedRowOfAnotherYearOrAnOpeningBalanceLeavesTheVoucherAlone) {
    const auto res = importer(
        "Konto;Bilag;Dato;Beskrivelse;Beløp\n"
        "6300;1;2025-03-01;A;100\n1920;1;2025-03-01;A;-100\n"
        "6300;1;2024-03-01;A;abc\n"
        "1920;1;2025-01-01;Inngående saldo;abc\n");
    EXPECT_EQ(res.feil, (std::vector<std::string>{"Linje 4: Ugyldig beløp «abc»", "Linje 5: Ugyldig beløp «abc»"}));
    EXPECT_EQ(res.antallBilagOpprettet, 1);
}

// A file whose vouchers' rows lie far apart (every voucher's first row, then the second rows from
// the last voucher back, one voucher spread over the start, middle and end): each voucher is
// posted whole as its last row comes in, summed from its own rows, and one that does not balance
// is named by the analysis and the import alike. Enough vouchers that the import takes the road
// of a large file.
TEST_F(HovedbokImportTest, VouchersWhoseRowsLieApartAreEachPostedWholeWhenTheirLastRowComes) {
    constexpr int kAntall = 1200;
    std::string fil = "Konto;Bilag;Dato;Beskrivelse;Beløp\n6300;S;2025-06-01;Spredt;30\n";
    for (int i = 1; i <= kAntall; ++i)
        fil += "6300;" + std::to_string(i) + ";2025-03-01;Leie;" + std::to_string(i) + "\n";
    fil += "1920;S;2025-06-01;Spredt;-10\n";
    for (int i = kAntall; i >= 1; --i)
        fil += "1920;" + std::to_string(i) + ";2025-03-01;Leie;-" + std::to_string(i == 777 ? 776 : i) + "\n";
    fil += "1920;S;2025-06-01;Spredt;-20\n";

    const auto analyse = imports::analyserHovedbokCsv(db(), fil);
    EXPECT_EQ(analyse.antallBilag, kAntall + 1);
    EXPECT_EQ(analyse.ubalanserteBilag, std::vector<std::string>{"777 (differanse: 1)"});

    const auto res = importer(fil);
    EXPECT_EQ(res.feil, std::vector<std::string>{"Bilag 777 balanserer ikke (differanse 1) — hoppet over."});
    EXPECT_EQ(res.antallBilagOpprettet, kAntall);
    EXPECT_EQ(
        db().hentEn("SELECT count(*) AS n FROM (SELECT sum(l.debet) - sum(l.kredit) AS d, count(*) AS linjer,"
                    " max(l.debet + 0) = b.nummer + 0 AS egne FROM bilag b JOIN bilagslinje l"
                    " ON l.bilag_id = b.id WHERE b.nummer <> 'S' GROUP BY b.id) WHERE d = 0 AND linjer = 2 AND egne")
            ->heltall("n"),
        kAntall - 1)
        << "every voucher but 777 with its own two rows, balanced";
    EXPECT_EQ(db().hentEn("SELECT group_concat(l.debet || '/' || l.kredit, ' ') AS l FROM bilag b"
                          " JOIN bilagslinje l ON l.bilag_id = b.id WHERE b.nummer = 'S'")
                  ->tekst("l"),
              "30/0 0/10 0/20");
    EXPECT_EQ(db().hentEn("SELECT nummer FROM bilag ORDER BY id LIMIT 1")->tekst("nummer"), "1200")
        << "written as its last row came in";
}
