// Fixed assets, accruals and fixed costs: the repositories of the periodic postings.
#include <gtest/gtest.h>

#include "data/EiendelDb.h"
#include "data/FastKostnadDb.h"
#include "data/PeriodiseringDb.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using namespace brakvo::data;

namespace {

// Gives each test a database of its own. The repositories are built inside the tests with the
// clock of that database, so a test can fix the date they work from.
class PeriodiskDbTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
};

TEST_F(PeriodiskDbTest, AssetDepreciatesOncePerPeriodAndTakesItsRowsWhenDeleted) {
    EiendelDb eiendeler(db, tdb.klokke());
    Eiendel e;
    e.navn = "Varebil";
    e.kjopDato = "2026-01-15";
    e.kjopBeloep = Desimal(350000);
    auto id = eiendeler.opprett(e);
    // The test never sets this account, so 1230 is the default for a new asset.
    EXPECT_EQ(eiendeler.aktive()[0].kontoEiendel, 1230);
    Avskrivning a;
    a.eiendelId = id;
    a.periodeAar = 2026;
    // Month 0 is a valid period for depreciation and separate from month 1, as the two lookups
    // below show.
    a.periodeMaaned = 0;
    a.beloep = Desimal(70000);
    eiendeler.opprettAvskrivning(a);
    EXPECT_TRUE(eiendeler.harAvskrivning(id, 2026, 0));
    EXPECT_FALSE(eiendeler.harAvskrivning(id, 2026, 1));
    // The same asset and period a second time is stopped by the database, hence SqlFeil. Month 13
    // below gives BrakvoFeil instead, so a caller can tell the two apart.
    EXPECT_THROW(eiendeler.opprettAvskrivning(a), db::SqlFeil);
    a.periodeMaaned = 13;
    EXPECT_THROW(eiendeler.opprettAvskrivning(a), grunn::BrakvoFeil);
    EXPECT_EQ(eiendeler.avskrivninger(id).size(), 1u);
    eiendeler.slett(id);
    EXPECT_EQ(test::antallRader(db, "avskrivning"), 0);

    // The other fields were accepted above, so a lifetime of 0 years is what gets refused.
    e.levetidAar = 0;
    EXPECT_THROW(eiendeler.opprett(e), grunn::BrakvoFeil);
}

TEST_F(PeriodiskDbTest, AccrualPostsOncePerMonthAndKeepsItsPaymentVoucherOnEdit) {
    PeriodiseringDb periodiseringer(db, tdb.klokke());
    db.kjor(
        "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet) "
        "VALUES ('1-2026', 1, 2026, '2026-01-01', 'b', 'x')");
    Periodisering p;
    p.navn = "Forsikring";
    p.totalBeloep = Desimal(12000);
    p.kontoKostnad = 6400;
    p.startDato = "2026-01-01";
    // Relies on the voucher inserted above being the first row in an empty table, which gives it
    // id 1.
    p.bilagIdOpprinnelig = 1;
    auto id = periodiseringer.opprett(p);
    auto lagret = periodiseringer.alle()[0];
    // The edited copy has lost its voucher link. The update must keep the stored link and still
    // take the new number of months.
    lagret.bilagIdOpprinnelig.reset();
    lagret.antallMaaneder = 6;
    periodiseringer.oppdater(lagret);
    EXPECT_EQ(periodiseringer.alle()[0].bilagIdOpprinnelig, 1);
    EXPECT_EQ(periodiseringer.alle()[0].antallMaaneder, 6);

    PeriodiseringPostering post;
    post.periodiseringId = id;
    post.periodeAar = 2026;
    post.periodeMaaned = 1;
    // 12000 spread over the 6 months set above is 2000 a month.
    post.beloep = Desimal(2000);
    periodiseringer.opprettPostering(post);
    EXPECT_TRUE(periodiseringer.harPostering(id, 2026, 1));
    EXPECT_THROW(periodiseringer.opprettPostering(post), db::SqlFeil);
    // Month 0 is refused here, unlike for depreciation.
    post.periodeMaaned = 0;
    EXPECT_THROW(periodiseringer.opprettPostering(post), grunn::BrakvoFeil);
    lagret.antallMaaneder = 0;
    EXPECT_THROW(periodiseringer.oppdater(lagret), grunn::BrakvoFeil);
    periodiseringer.slett(id);
    EXPECT_EQ(test::antallRader(db, "periodisering_postering"), 0);
}

TEST_F(PeriodiskDbTest, FixedCostsDueTodayOrEarlierAndTheStandardReceipt) {
    // Fixes today as 10 March. Noon UTC falls on the same date in Norwegian time, so the time zone
    // does not shift the result.
    tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-10T12:00:00.000Z"));
    FastKostnadDb kostnader(db, tdb.klokke());
    auto lag = [&](const char* navn, const char* forfall, bool aktiv) {
        FastKostnad k;
        k.navn = navn;
        k.kontoNr = 6900;
        k.beloep = Desimal::fraTekst("499.5");
        k.nesteForfall = forfall;
        k.aktiv = aktiv;
        return kostnader.opprett(k);
    };
    auto idag = lag("Internett", "2026-03-10", true);
    lag("Telefon", "2026-03-11", true);
    lag("Gammel", "2026-01-01", false);
    const auto utenDato = lag("Uten dato", "2026-01-01", true);
    // An empty text sorts before every date in SQL, so a plain "due on or before today" would
    // count this row. It has to stay out of the due list, but it is still one of the 3 active
    // ones.
    db.kjor("UPDATE fast_kostnad SET neste_forfall = '' WHERE id = $1", {utenDato});
    auto forfalte = kostnader.forfalte();
    ASSERT_EQ(forfalte.size(), 1u);
    EXPECT_EQ(forfalte[0].id, idag);
    EXPECT_EQ(kostnader.aktive().size(), 3u);
    // Stored third and inactive, yet first in the list, which fits an order by name.
    EXPECT_EQ(kostnader.alle()[0].navn, "Gammel");

    kostnader.settStandardKvittering(idag, db::Blob{0x25, 0x50, 0x44, 0x46}, "kvittering.pdf", "application/pdf");
    auto k = *kostnader.finn(idag);
    ASSERT_TRUE(k.standardKvitteringData);
    EXPECT_EQ(k.standardKvitteringData->size(), 4u);
    EXPECT_EQ(k.standardKvitteringFilnavn, "kvittering.pdf");
    kostnader.settStandardKvittering(idag, std::nullopt, "", "");
    EXPECT_FALSE(kostnader.finn(idag)->standardKvitteringData);

    kostnader.settNesteForfall(idag, "2026-04-10");
    kostnader.settAktiv(idag, false);
    EXPECT_TRUE(kostnader.forfalte().empty());
    // April has 30 days, so a well-formed text is not enough: the date must exist.
    EXPECT_THROW(kostnader.settNesteForfall(idag, "2026-04-31"), grunn::UgyldigDato);
    kostnader.slett(idag);
    EXPECT_FALSE(kostnader.finn(idag));
}

// Older writers stored the receipt's bytes as JSON text of a list or of an index-keyed object, or
// as base64 text; every form reads back as the same bytes, and a text that is none reads as none.
TEST_F(PeriodiskDbTest, TheStandardReceiptReadsInEveryStoredForm) {
    FastKostnadDb kostnader(db, tdb.klokke());
    FastKostnad k;
    k.navn = "Leie";
    k.nesteForfall = "2026-01-01";
    const auto id = kostnader.opprett(k);
    // Pairs a value as stored with the bytes expected back. An empty ventet means the receipt
    // reads as none.
    struct Tilfelle {
        db::Verdi lagret;
        std::optional<db::Blob> ventet;
    };
    const db::Blob pdf{0x25, 0x50, 0x44, 0x46};
    // The hex bytes equal the decimal numbers in the JSON texts: 0x25 is 37 and 0x50 is 80. An
    // object is put in order by its indexes, not by how it is written. Among the unreadable ones,
    // 300 does not fit in a byte, indexes 0 and 5 leave a gap, one text has characters outside
    // base64, and the last has 9 letters, a length base64 cannot have.
    const Tilfelle tilfeller[] = {
        {pdf, pdf},
        {std::string("[37,80,68,70]"), pdf},
        {std::string(R"({"0":37,"1":80,"2":68,"3":70})"), pdf},
        {std::string(R"({"2":68,"0":37,"3":70,"1":80})"), pdf},
        {std::string("JVBERg=="), pdf},
        {std::string("[37,80,300]"), std::nullopt},
        {std::string(R"({"0":37,"5":80})"), std::nullopt},
        {std::string("ikke bytes!"), std::nullopt},
        {std::string("ikkebytes"), std::nullopt},
        {db::nullverdi(), std::nullopt},
    };
    for (const auto& t : tilfeller) {
        // Written with SQL so that the old form reaches the reader unchanged, without passing
        // through settStandardKvittering.
        db.kjor("UPDATE fast_kostnad SET standard_kvittering_data = $1 WHERE id = $2", {t.lagret, id});
        EXPECT_EQ(kostnader.finn(id)->standardKvitteringData, t.ventet);
    }
}

}  // namespace
