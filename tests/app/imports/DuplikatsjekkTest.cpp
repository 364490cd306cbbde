// Running an import again finds the vouchers it wrote before by the amounts the books show,
// whatever form another program left a stored amount in; one no reader can make sense of stops
// the import by name instead of counting as 0.
#include <gtest/gtest.h>

#include "app/imports/HovedbokImport.h"
#include "data/FirmaDb.h"
#include "grunn/Desimal.h"
#include "support/BokforingFixtur.h"

using namespace brakvo;

namespace {

constexpr const char* kFil =
    "Konto;Bilag;Dato;Beskrivelse;Beløp\n"
    "7140;1;2025-03-01;Reise;1250,50\n"
    "1920;1;2025-03-01;Reise;-1250,50\n";

class DuplikatsjekkTest : public test::BokforingFixtur {
protected:
    DuplikatsjekkTest() {
        data::Firma f;
        f.navn = "Test";
        f.regnskapsaarStart = "2025-01-01";
        data::FirmaDb(db()).opprett(f);
    }
    imports::HovedbokImportresultat importer() { return imports::importerHovedbokCsv(db(), klokke(), kFil); }
    // The debit of the voucher's bank-side line as another program might have stored it.
    void lagreDebet(const std::string& sqlVerdi) {
        db().kjor("UPDATE bilagslinje SET debet = " + sqlVerdi + " WHERE konto_id = (SELECT id FROM konto WHERE nummer = 7140)");
    }
};

}  // namespace

TEST_F(DuplikatsjekkTest, AStoredAmountInAnyReadableFormMatchesTheFilesAmount) {
    ASSERT_EQ(importer().antallBilagOpprettet, 1);
    struct Tilfelle {
        const char* navn;
        const char* lagret;
    } tilfeller[] = {
        {"canonical text", "'1250.5'"},
        {"text with trailing zero", "'1250.50'"},
        {"a real number", "CAST(1250.5 AS REAL)"},
    };
    for (const auto& t : tilfeller) {
        lagreDebet(t.lagret);
        const auto res = importer();
        EXPECT_EQ(res.antallBilagFantes, 1) << t.navn;
        EXPECT_EQ(res.antallBilagOpprettet, 0) << t.navn;
    }
    EXPECT_EQ(antall("bilag"), 1);

    // Another øre is another voucher, also when the stored form is a real number.
    lagreDebet("CAST(1250.51 AS REAL)");
    EXPECT_EQ(importer().antallBilagOpprettet, 1);
}

TEST_F(DuplikatsjekkTest, AStoredAmountNoReaderCanReadStopsTheImportByNameNotAsZero) {
    ASSERT_EQ(importer().antallBilagOpprettet, 1);
    lagreDebet("'tolv'");
    try {
        importer();
        ADD_FAILURE() << "the import went on past an unreadable stored amount";
    } catch (const grunn::DesimalFeil& e) {
        EXPECT_NE(std::string(e.what()).find("tolv"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("bilagslinje"), std::string::npos) << e.what();
    }
    EXPECT_EQ(antall("bilag"), 1) << "nothing written by the refused run";
}
