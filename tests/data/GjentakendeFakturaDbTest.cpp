// The invoice-template repository: creation, the partial update, line rewrite and deletion.
#include <gtest/gtest.h>

#include "data/GjentakendeFakturaDb.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "regler/Fakturasatser.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// Exercises the repository for recurring invoice templates: creation, partial updates, line
// replacement, listing, deletion and the editor's checks. Each test gets its own database with one
// customer and a clock fixed at 2026-03-01, so time stamps can be compared exactly. The helpers
// build a valid template and valid lines, and a test then spoils one detail and checks both the
// refusal and that the stored data stayed as it was.
class GjentakendeFakturaDbTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    GjentakendeFakturaDb maler{db, tdb.klokke()};
    std::int64_t kunde = test::leggTilKunde(db, 1001);

    void SetUp() override { tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-01T08:00:00.000Z")); }

    // The next date and the active flag are parameters because the list order depends on them. The
    // frequency keeps the struct's default, which the schema accepts.
    GjentakendeFaktura mal(const std::string& nesteDato = "2026-04-01", bool aktiv = true) {
        GjentakendeFaktura m;
        m.kundeId = kunde;
        m.navn = "Retainer";
        m.startDato = "2026-01-01";
        m.nesteDato = nesteDato;
        m.aktiv = aktiv;
        return m;
    }
    // The position is given explicitly, since lines are read back by it and not by the order of
    // insertion.
    static GjentakendeFakturaLinje linje(const std::string& tekst, std::int64_t rekkefolge) {
        GjentakendeFakturaLinje l;
        l.beskrivelse = tekst;
        l.rekkefolge = rekkefolge;
        l.prisPerEnhet = grunn::Desimal::fraTekst("1500.50");
        return l;
    }
};

TEST_F(GjentakendeFakturaDbTest, CreatingStartsTheCountAtZeroAndStampsBothTimes) {
    // The lines are passed in reverse. "A" has position 0 and is read back first, although it was
    // inserted last.
    auto id = maler.opprett(mal(), {linje("B", 1), linje("A", 0)});
    auto m = *maler.finn(id);
    EXPECT_EQ(m.antallGenererte, 0);
    EXPECT_EQ(m.opprettet, "2026-03-01T08:00:00.000Z");
    EXPECT_EQ(m.oppdatert, m.opprettet);
    EXPECT_FALSE(m.sluttDato);
    auto linjer = maler.linjer(id);
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(linjer[0].beskrivelse, "A");
    // The trailing zero of 1500.50 is gone after the round trip.
    EXPECT_EQ(linjer[1].prisPerEnhet.tekst(), "1500.5");
}

TEST_F(GjentakendeFakturaDbTest, AFailingLineLeavesNoTemplate) {
    test::feilVedBeskrivelse(db, "gjentakende_faktura_linje");
    // The valid line precedes the rejected one, so the count of zero shows that the template is
    // not kept without its full set of lines.
    EXPECT_THROW(maler.opprett(mal(), {linje("A", 0), linje("FEIL", 1)}), db::SqlFeil);
    EXPECT_EQ(test::antallRader(db, "gjentakende_faktura"), 0);
}

TEST_F(GjentakendeFakturaDbTest, EachFrequencyIsAcceptedAndAnyOtherRefusedByTheSchema) {
    // Creating with an empty list of lines works at this level. The demand for at least one line
    // belongs to the editor check tested at the end.
    for (const char* f : {"manedlig", "hver_andre_mnd", "kvartalsvis", "aarlig"}) {
        auto m = mal();
        m.frekvens = f;
        EXPECT_NO_THROW(maler.opprett(m, {})) << f;
    }
    auto m = mal();
    m.frekvens = "ukentlig";
    // The error is the database's own, so an unknown frequency is stopped by the table's
    // constraint and not by a check in the repository.
    EXPECT_THROW(maler.opprett(m, {}), db::SqlFeil);
}

TEST_F(GjentakendeFakturaDbTest, PartialUpdateWritesOnlyTheGivenFieldsAndStampsTheChange) {
    auto id = maler.opprett(mal(), {});
    // Moves the clock one day so that a stamp written by an update can be told apart from the
    // creation stamp.
    tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-02T08:00:00.000Z"));

    // A change without fields must not touch the row, so the stamp stays at 1 March.
    maler.oppdater(id, Feltendring<GjentakendeFaktura>());
    EXPECT_EQ(maler.finn(id)->oppdatert, "2026-03-01T08:00:00.000Z");  // nothing written

    // A field is named by a member pointer and is written only if it was given. The name survives,
    // while the change stamp moves to 2 March.
    maler.oppdater(id, Feltendring<GjentakendeFaktura>().sett(&GjentakendeFaktura::aktiv, false));
    auto m = *maler.finn(id);
    EXPECT_FALSE(m.aktiv);
    EXPECT_EQ(m.navn, "Retainer");
    EXPECT_EQ(m.oppdatert, "2026-03-02T08:00:00.000Z");

    // Several fields travel in one update. The end date is set here mainly so that the null given
    // next has something to clear.
    Feltendring<GjentakendeFaktura> generert;
    generert.sett(&GjentakendeFaktura::nesteDato, "2026-05-01")
        .sett(&GjentakendeFaktura::sisteGenerert, "2026-03-02T08:00:00.000Z")
        .sett(&GjentakendeFaktura::antallGenererte, 1)
        .sett(&GjentakendeFaktura::sluttDato, "2026-12-31");
    maler.oppdater(id, generert);
    // a given null clears it
    maler.oppdater(id, Feltendring<GjentakendeFaktura>().sett(&GjentakendeFaktura::sluttDato, std::nullopt));
    m = *maler.finn(id);
    EXPECT_EQ(m.nesteDato, "2026-05-01");
    EXPECT_EQ(m.antallGenererte, 1);
    EXPECT_EQ(m.sisteGenerert, "2026-03-02T08:00:00.000Z");
    EXPECT_FALSE(m.sluttDato);

    Feltendring<GjentakendeFaktura> feilDato;
    // The name is valid and the date has month 13. The unchanged name afterwards shows that one
    // bad field stops the whole update, not just its own column.
    feilDato.sett(&GjentakendeFaktura::nesteDato, "2026-13-01").sett(&GjentakendeFaktura::navn, "Ny");
    EXPECT_THROW(maler.oppdater(id, feilDato), grunn::UgyldigDato);
    EXPECT_EQ(maler.finn(id)->navn, "Retainer");
}

TEST_F(GjentakendeFakturaDbTest, LineRewriteReplacesAllLinesOrNone) {
    auto id = maler.opprett(mal(), {linje("Gammel 1", 0), linje("Gammel 2", 1)});
    // One line replaces two, so leftovers from the longer list would show in the count.
    maler.erstattLinjer(id, {linje("Ny", 0)});
    auto linjer = maler.linjer(id);
    ASSERT_EQ(linjer.size(), 1u);
    EXPECT_EQ(linjer[0].beskrivelse, "Ny");

    test::feilVedBeskrivelse(db, "gjentakende_faktura_linje");
    // "Annen" is acceptable and the next line is not. That "Ny" is still there means the removal
    // of old lines is rolled back together with the insertions.
    EXPECT_THROW(maler.erstattLinjer(id, {linje("Annen", 0), linje("FEIL", 1)}), db::SqlFeil);
    linjer = maler.linjer(id);
    ASSERT_EQ(linjer.size(), 1u);
    EXPECT_EQ(linjer[0].beskrivelse, "Ny");

    // A rate no invoice can carry is refused before the old lines go.
    auto sju = linje("Sju prosent", 0);
    sju.mvaSats = 7;
    EXPECT_THROW(maler.erstattLinjer(id, {sju}), regler::UgyldigMvaSats);
    // Creation applies the same rate check, and the count of one at the end shows that it left no
    // second template behind.
    EXPECT_THROW(maler.opprett(mal(), {sju}), regler::UgyldigMvaSats);
    ASSERT_EQ(maler.linjer(id).size(), 1u);
    EXPECT_EQ(maler.linjer(id)[0].beskrivelse, "Ny");
    EXPECT_EQ(test::antallRader(db, "gjentakende_faktura"), 1);
}

TEST_F(GjentakendeFakturaDbTest, ListsPutActiveFirstByNextDateAndDeleteTakesTheLines) {
    auto sen = maler.opprett(mal("2026-06-01"), {linje("x", 0)});
    // The paused template has the earliest next date of the three and still comes last, because
    // the active flag sorts before the date.
    auto pauset = maler.opprett(mal("2026-01-01", false), {});
    auto tidlig = maler.opprett(mal("2026-04-01"), {});
    std::vector<std::int64_t> rekkefolge;
    for (const auto& m : maler.alle()) rekkefolge.push_back(m.id);
    EXPECT_EQ(rekkefolge, (std::vector<std::int64_t>{tidlig, sen, pauset}));
    EXPECT_EQ(maler.aktive().size(), 2u);
    maler.slett(sen);
    EXPECT_FALSE(maler.finn(sen));
    // Only the deleted template had a line, so an empty line table means the line went with it.
    EXPECT_EQ(test::antallRader(db, "gjentakende_faktura_linje"), 0);
}

TEST_F(GjentakendeFakturaDbTest, EditorChecksInTheirOrder) {
    const std::vector<GjentakendeFakturaLinje> enLinje = {linje("Arbeid", 0)};
    // What the editor would submit, with the single message expected in return.
    struct Tilfelle {
        std::int64_t kunde;
        std::string navn;
        std::vector<GjentakendeFakturaLinje> linjer;
        const char* melding;
    };
    const Tilfelle tilfeller[] = {
        {0, "", {}, "Velg en kunde"},
        {kunde, " ", {}, "Skriv et navn for malen"},
        {kunde, "Mal", {}, "Legg til minst én linje"},
        {kunde, "Mal", {linje("A", 0), linje("  ", 1)}, "Linje 2 mangler beskrivelse"},
    };
    for (const auto& t : tilfeller) {
        try {
            sjekkMal(t.kunde, t.navn, t.linjer);
            ADD_FAILURE() << t.melding;
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_EQ(std::string(e.what()), t.melding);
        }
    }
    EXPECT_NO_THROW(sjekkMal(kunde, "Mal", enLinje));
}

}  // namespace
