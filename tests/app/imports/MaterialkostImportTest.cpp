// The material-cost import: the column guess (the VAT column never the amount's), amounts and
// dates as shop exports write them, rows skipped with their reason, and the postings for a
// purchase and a return with and without VAT registration.
#include <gtest/gtest.h>

#include <map>

#include "app/imports/MaterialkostImport.h"
#include "data/FirmaDb.h"
#include "support/BokforingFixtur.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using test::Postering;

// "Sum inkl. mva" contains "mva" and stands before the real VAT column, so a guess that took the
// first header mentioning VAT would pick index 2 for both fields. The two must come out as 2 and
// 3.
TEST(Materialkost, TheColumnGuessNeverTakesTheAmountsColumnForVat) {
    const auto k = imports::finnMaterialkostKolonner({"Kjøpsdato", "Varetekst", "Sum inkl. mva", "MVA"});
    EXPECT_EQ(k.dato, 0u);
    EXPECT_EQ(k.beskrivelse, 1u);
    EXPECT_EQ(k.belop, 2u);
    EXPECT_EQ(k.mva, 3u) << "the sum mentions VAT, but it is the amount";
    // The VAT column is optional: with no header for it the field stays empty instead of falling
    // back on some other column.
    const auto uten = imports::finnMaterialkostKolonner({"Date", "Produkt", "Total"});
    EXPECT_FALSE(uten.mva);
}

TEST(Materialkost, AmountsAreReadAsTheLedgerImportReadsThemAndExponentsAreRefused) {
    // Each pair is the cell as written and the text of the parsed number, which has a decimal
    // point and no trailing zeros: "kr 1 234,50" gives "1234.5". Currency marks on either side and
    // spaces between thousands are dropped, parentheses mean a negative amount, and "1,234" is a
    // little over one, not a thousand.
    const std::pair<const char*, const char*> godtatt[] = {
        {"kr 1 234,50", "1234.5"}, {"-499,00 NOK", "-499"}, {"1.234,50", "1234.5"}, {"12,5", "12.5"},
        {"0,125", "0.125"},        {"(100)", "-100"},       {"1,234", "1.234"}};  // the file writes decimal commas
    // Here the second text is the whole reason given for the skipped row. An exponent and an
    // amount out of range get messages that quote the cell; text with no usable number shares its
    // message with a zero amount.
    const std::pair<const char*, const char*> avvist[] = {
        {"1e3", "Ugyldig beløp «1e3» (tall med eksponent leses ikke)"},
        {"1,23E+05", "Ugyldig beløp «1,23E+05» (tall med eksponent leses ikke)"},
        {"10000000000000", "Beløpet «10000000000000» er utenfor gyldig område"},
        {"kr", "Ugyldig eller null beløp"},
        {"1.2.3,4,5", "Ugyldig eller null beløp"}};
    // The file has no VAT column, so amounts such as 0,125 are tested for their reading alone and
    // are not held against any VAT rate.
    std::string tekst = "Dato;Beskrivelse;Beløp\n";
    // Accepted rows go in first, then refused ones, each in table order. The preview splits them
    // into two lists, so index i in either list matches index i in its table.
    for (auto [b, _] : godtatt) tekst += "01.03.2025;Vare;\"" + std::string(b) + "\"\n";
    for (auto [b, _] : avvist) tekst += "01.03.2025;Vare;\"" + std::string(b) + "\"\n";
    const auto fil = csv::parseCsv(tekst);
    const auto f = imports::byggMaterialkostForhaandsvisning(fil, imports::finnMaterialkostKolonner(fil.headers));
    // ASSERT rather than EXPECT, since the loop below would index past the end of a list that came
    // out too short.
    ASSERT_EQ(f.rader.size(), std::size(godtatt));
    for (std::size_t i = 0; i < std::size(godtatt); ++i) EXPECT_EQ(f.rader[i].belop.tekst(), godtatt[i].second);
    ASSERT_EQ(f.hoppetOver.size(), std::size(avvist));
    for (std::size_t i = 0; i < std::size(avvist); ++i) EXPECT_EQ(f.hoppetOver[i].aarsak, avvist[i].second);
}

// The day comes before the month, so 7/3/25 is 7 March, and a two-digit year lands in the 2000s. A
// time of day and leading spaces are ignored.
TEST(Materialkost, DatesAreReadAsShopsWriteThem) {
    const std::pair<const char*, const char*> datoer[] = {
        {"2025-03-07 14:02", "2025-03-07"}, {"7/3/25", "2025-03-07"}, {" 07.03.2025", "2025-03-07"}};
    for (auto [tekst, verdi] : datoer)
        EXPECT_EQ(imports::lesMaterialkostDato(tekst), std::optional<std::string>(verdi)) << tekst;
    // A date must exist as well as have the right shape: 31.02.2025 is refused though its pattern
    // is fine. The short form accepted with slashes is refused with dashes.
    for (const char* tekst : {"31.02.2025", "2025-13-01", "mars 2025", "7-3-25"})
        EXPECT_FALSE(imports::lesMaterialkostDato(tekst)) << tekst;
}

TEST(Materialkost, RowsThatCannotBePostedAreSkippedWithTheirReason) {
    const auto fil = csv::parseCsv(
        "Dato;Beskrivelse;Beløp;MVA\n"
        "01.03.2025;Skruer;125,00;25,00\n"
        "32.03.2025;Feil dato;10;\n"
        "02.03.2025;;10;\n"
        "03.03.2025;Gratis;0;\n"
        "04.03.2025;Retur planker;-250;-50\n"
        "05.03.2025;Rart;10;10\n");
    const auto f = imports::byggMaterialkostForhaandsvisning(fil, imports::finnMaterialkostKolonner(fil.headers));
    ASSERT_EQ(f.rader.size(), 2u);
    EXPECT_EQ(f.rader[1].belop, Desimal(-250)) << "a return keeps its sign";
    EXPECT_EQ(f.rader[1].mva, Desimal(-50));
    const std::vector<std::pair<std::int64_t, std::string>> ventet = {{3, "Ugyldig dato"},
                                                                      {4, "Mangler beskrivelse"},
                                                                      {5, "Ugyldig eller null beløp"},
                                                                      {7, "MVA-beløpet er ikke mindre enn beløpet"}};
    ASSERT_EQ(f.hoppetOver.size(), ventet.size());
    for (std::size_t i = 0; i < ventet.size(); ++i) {
        EXPECT_EQ(f.hoppetOver[i].linjenr, ventet[i].first);
        EXPECT_EQ(f.hoppetOver[i].aarsak, ventet[i].second);
    }
    // With no columns chosen the whole preview is refused with an exception, unlike a bad cell,
    // which costs only its own row.
    imports::MaterialkostKolonner uten;
    test::forventFeil<grunn::BrakvoFeil>([&] { imports::byggMaterialkostForhaandsvisning(fil, uten); },
                                         "Velg minst dato, beskrivelse og beløp før du fortsetter.", "ugyldig");
}

// The VAT of a row must be one rate of the table on the net to the øre: a row it does not fit (a
// receipt of mixed rates, a typing error) is named, never posted on the nearest code.
TEST(Materialkost, EachRowsVatFitsExactlyOneRateOrTheRowIsNamed) {
    // The rate is tested on the net, amount minus VAT: 33,60 less 3,60 is 30, and 12 % of that is
    // 3,60. For 240,00 with 40,00 the net is 200, where 25 % would be 50 and 15 % would be 30, so
    // nothing fits. For 0,05 with 0,01 the net is 0,04, and both 25 % (0,01) and 15 % (0,006)
    // round to one øre. An empty VAT cell gives code 0.
    struct Tilfelle {
        const char* belop;
        const char* mva;
        std::optional<std::int64_t> kode;  // none: named among the rows passed over
    } tilfeller[] = {
        {"125,00", "25,00", 1},
        {"115,00", "15,00", 11},
        {"33,60", "3,60", 12},
        {"-112,00", "-12,00", 12},
        {"240,00", "40,00", std::nullopt},  // mixed rates
        {"125,00", "24,00", std::nullopt},  // within a krone of 25 %, but not 25 %
        {"0,05", "0,01", std::nullopt},     // 25 % and 15 % both give one øre
        {"80,00", "", 0},
    };
    std::string tekst = "Dato;Beskrivelse;Beløp;MVA\n";
    for (const auto& t : tilfeller) tekst += std::string("01.03.2025;Vare;") + t.belop + ";" + t.mva + "\n";
    const auto fil = csv::parseCsv(tekst);
    const auto k = imports::finnMaterialkostKolonner(fil.headers);
    const auto f = imports::byggMaterialkostForhaandsvisning(fil, k);
    // Both results are keyed by line number, because the position of a row in either list depends
    // on how many rows before it went to the other.
    std::map<std::int64_t, std::int64_t> koder;
    for (const auto& r : f.rader) koder[r.linjenr] = r.mvaKode;
    std::map<std::int64_t, std::string> navngitt;
    for (const auto& h : f.hoppetOver) navngitt[h.linjenr] = h.aarsak;
    for (std::size_t i = 0; i < std::size(tilfeller); ++i) {
        const auto& t = tilfeller[i];
        const std::int64_t linjenr = static_cast<std::int64_t>(i) + 2;
        SCOPED_TRACE(std::string(t.belop) + " / " + t.mva);
        if (t.kode) {
            EXPECT_EQ(koder[linjenr], *t.kode);
        } else {
            EXPECT_FALSE(koder.contains(linjenr));
            EXPECT_TRUE(navngitt[linjenr].find("passer ingen sats") != std::string::npos) << navngitt[linjenr];
        }
    }
    EXPECT_EQ(navngitt[6],
              "MVA 40,00 av 240,00 passer ingen sats (25, 15 eller 12 %) — blandede satser? Før kjøpet "
              "som eget bilag.");
    // Without VAT registration the gross is the cost: nothing to fit.
    EXPECT_EQ(imports::byggMaterialkostForhaandsvisning(fil, k, false).rader.size(), std::size(tilfeller));
}

namespace {

// Googletest builds a new fixture for each test, so the accounts below are set up anew every time.
// The two members hold row ids from the konto table, not account numbers; the import takes ids.
class MaterialkostImport : public test::BokforingFixtur {
protected:
    std::int64_t kostnad = 0, bank = 0;
    MaterialkostImport() {
        db().kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (4000, 'Varekjøp', 4), (2710, 'Inngående MVA', 2)");
        // Inactive on purpose: the import must find the VAT account by its number whether or not
        // it is active.
        db().kjor("UPDATE konto SET aktiv = 0 WHERE nummer = 2710");
        kostnad = db().hentEn("SELECT id FROM konto WHERE nummer = 4000")->heltall("id");
        bank = db().hentEn("SELECT id FROM konto WHERE nummer = 1920")->heltall("id");
    }
    // Called before each import, since the company's registration decides whether the VAT is
    // posted on a line of its own.
    void mvaRegistrert(bool ja) {
        data::Firma f;
        f.navn = "Snekker";
        f.mvaRegistrert = ja;
        f.regnskapsaarStart = "2025-01-01";
        data::FirmaDb(db()).opprett(f);
    }
    // The rows are the same on every call, which lets a test run the import twice and check that
    // the second run finds the vouchers of the first.
    imports::MaterialkostResultat importer() {
        const std::vector<imports::MaterialkostRad> rader = {
            {2, "2025-03-01", "Skruer", Desimal(125), Desimal(25)},
            {3, "2025-03-04", "Retur planker", Desimal(-250), Desimal(-50)},
        };
        return imports::importerMaterialkost(db(), klokke(), rader, {kostnad, bank, std::nullopt});
    }
};

}  // namespace

TEST_F(MaterialkostImport, AVatRegisteredCompanyDeductsTheVatOn2710AndAReturnReducesTheCost) {
    mvaRegistrert(true);
    const auto res = importer();
    EXPECT_EQ(res.antallOpprettet, 2);
    EXPECT_EQ(posteringer("1-2025"), (std::vector<Postering>{{4000, "100", "0", "Skruer", 1},
                                                             {2710, "25", "0", "MVA av Skruer", 0},
                                                             {1920, "0", "125", "Skruer", 0}}))
        << "2710 found by number though inactive; the cost line carries the input code of 25 %";
    // A return swaps debit and credit instead of posting negative amounts: 250 into the bank
    // against 200 off the cost and 50 off the deducted VAT.
    EXPECT_EQ(posteringer("2-2025"), (std::vector<Postering>{{4000, "0", "200", "Retur planker", 1},
                                                             {2710, "0", "50", "MVA av Retur planker", 0},
                                                             {1920, "250", "0", "Retur planker", 0}}));
    EXPECT_EQ(importer().antallFantes, 2) << "a second run adds nothing";
    EXPECT_EQ(antall("bilag"), 2);
}

TEST_F(MaterialkostImport, TheVatGoesToTheInputAccountOfItsRateUnderItsCode) {
    mvaRegistrert(true);
    db().kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (2712, 'Inngående MVA, lav sats', 2)");
    // The rows are built by hand and skip the preview, so the mixed-rate row reaches the import,
    // which must make the same rate check itself.
    const std::vector<imports::MaterialkostRad> rader = {
        {2, "2025-03-05", "Dybler", Desimal::fraTekst("33.60"), Desimal::fraTekst("3.60")},
        {3, "2025-03-06", "Blandet", Desimal(240), Desimal(40)}};
    const auto res = imports::importerMaterialkost(db(), klokke(), rader, {kostnad, bank, std::nullopt});
    EXPECT_EQ(posteringer("1-2025"), (std::vector<Postering>{{4000, "30", "0", "Dybler", 12},
                                                             {2712, "3.6", "0", "MVA av Dybler", 0},
                                                             {1920, "0", "33.6", "Dybler", 0}}));
    // The reason is the one the preview gives, with the line number put in front.
    EXPECT_EQ(res.feil, (std::vector<std::string>{"Linje 3: MVA 40,00 av 240,00 passer ingen sats (25, 15 eller 12 %) "
                                                  "— blandede satser? Før kjøpet som eget bilag."}));
}

// The rows still carry VAT of 25 and -50, but it is ignored: the full 125 goes to cost with code 0
// and there is no VAT line.
TEST_F(MaterialkostImport, WithoutVatRegistrationTheGrossIsTheCost) {
    mvaRegistrert(false);
    importer();
    EXPECT_EQ(posteringer("1-2025"),
              (std::vector<Postering>{{4000, "125", "0", "Skruer", 0}, {1920, "0", "125", "Skruer", 0}}));
}

TEST_F(MaterialkostImport, ARowThatFailsIsReportedAndTheOthersArePosted) {
    mvaRegistrert(true);
    // The first row now has nowhere to put its VAT of 25. The second has none, so it does not need
    // the account and must still be posted.
    db().kjor("DELETE FROM konto WHERE nummer = 2710");
    const std::vector<imports::MaterialkostRad> rader = {{2, "2025-03-01", "Skruer", Desimal(125), Desimal(25)},
                                                         {3, "2025-03-02", "Lim", Desimal(80), Desimal(0)}};
    const auto res = imports::importerMaterialkost(db(), klokke(), rader, {kostnad, bank, std::nullopt});
    EXPECT_EQ(res.feil, std::vector<std::string>{"Linje 2: Mangler konto 2710"});
    EXPECT_EQ(res.antallOpprettet, 1);
    test::forventFeil<grunn::BrakvoFeil>(
        [&] {
            // A missing account choice affects every row, so it stops the import with an exception
            // instead of being listed line by line in feil.
            imports::importerMaterialkost(db(), klokke(), rader, {std::nullopt, bank, std::nullopt});
        },
        "Velg både kostnadskonto og bankkonto.", "ugyldig");
}
