// The recurring-invoice screen's cards and its editor's save.
#include <gtest/gtest.h>

#include <functional>

#include "data/FakturaDb.h"
#include "data/GjentakendeFakturaDb.h"
#include "data/Seeding.h"
#include "domain/gjentakende/Fakturagenerering.h"
#include "domain/gjentakende/MalRedigering.h"
#include "domain/gjentakende/Malliste.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "regler/Fakturastatus.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;

namespace {

// Prices are parsed from text, so an amount such as 99.99 is held as an exact decimal.
faktura::Utkastlinje linje(const std::string& tekst, const char* pris) {
    faktura::Utkastlinje l;
    l.beskrivelse = tekst;
    l.prisPerEnhet = grunn::Desimal::fraTekst(pris);
    l.mvaSats = 25;
    return l;
}

TEST(Malkort, DueStateFromTheDaysToTheNextDate) {
    struct Tilfelle {
        bool aktiv;
        const char* neste;
        const char* flis;
        std::optional<std::string> merke;
        bool genererbar;
    };
    // Measured from 10 March. Seven days ahead (17 March) is still amber with a badge, while eight
    // days (18 March) turns blue with none. The paused row is nine days overdue and still reads
    // "Pauset" and cannot generate, so the pause goes before the date. Among the active rows,
    // those due today or earlier can generate.
    const Tilfelle tabell[] = {
        {false, "2026-03-01", "neutral", "Pauset", false},
        {true, "2026-03-10", "rose", "Forfaller i dag", true},
        {true, "2026-03-07", "rose", "Forfaller 3 d siden", true},
        {true, "2026-03-11", "amber", "Om 1 d", false},
        {true, "2026-03-17", "amber", "Om 7 d", false},
        {true, "2026-03-18", "blue", std::nullopt, false},
    };
    const grunn::Dato iDag = grunn::Dato::fraTekst("2026-03-10");
    for (const auto& t : tabell) {
        SCOPED_TRACE(t.neste);
        data::GjentakendeFaktura m;
        m.aktiv = t.aktiv;
        m.nesteDato = t.neste;
        const auto f = gjentakende::forfallstilstand(m, iDag);
        EXPECT_EQ(f.flisfarge, t.flis);
        EXPECT_EQ(f.merke, t.merke);
        EXPECT_EQ(f.genererbar, t.genererbar);
    }
}

// The database member has to come first, because the connection, the template store and the
// customer are initialised from it in declaration order.
class MalRedigering : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    data::GjentakendeFakturaDb maler{db, tdb.klokke()};
    std::int64_t kunde = test::leggTilKunde(db, 1001, "Kari Bygg");

    const grunn::Klokke& klokke = tdb.klokke();

    void SetUp() override { tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-10T12:00:00.000Z")); }

    // A form that passes every check, so a test can break one thing at a time. It has no template
    // id, which makes saving create a new template, and the padded name shows that the saved one
    // is trimmed.
    gjentakende::Lagring skjema() {
        gjentakende::Lagring l;
        l.kundeId = kunde;
        l.navn = " Retainer ";
        l.frekvens = "manedlig";
        l.startDato = "2026-03-10";
        l.nesteDato = "2026-03-10";
        l.linjer = {linje("Drift", "1000")};
        return l;
    }
};

TEST_F(MalRedigering, NewLinesTakeTheCompanysVatRate) {
    EXPECT_EQ(gjentakende::aapne(db, klokke).standardMvaSats.tekst(), "0");  // no company row yet
    data::seedHvisTom(db, klokke);
    EXPECT_EQ(gjentakende::aapne(db, klokke).standardMvaSats.tekst(), "0");  // not VAT-registered
    // The seeded company starts out unregistered for VAT. The rate is worked out again at each
    // opening, so changing the row is enough to move it from 0 to 25.
    db.kjor("UPDATE firma SET mva_registrert = 1");
    EXPECT_EQ(gjentakende::aapne(db, klokke).standardMvaSats.tekst(), "25");
}

TEST_F(MalRedigering, ChecksComeInTheEditorsOrder) {
    // Takes the form by value and returns the refusal's text, or "ingen feil" when the save goes
    // through, so a check that does not fire gives a readable mismatch.
    auto feil = [&](gjentakende::Lagring l) -> std::string {
        try {
            gjentakende::lagre(db, klokke, l);
        } catch (const grunn::BrakvoFeil& e) {
            return e.what();
        }
        return "ingen feil";
    };
    // The first two cases break a later rule as well: no customer together with an empty name,
    // then a blank name together with no lines. Getting the earlier message proves the order and
    // not just that the rule exists.
    auto l = skjema();
    l.kundeId.reset();
    l.navn = "";
    EXPECT_EQ(feil(l), "Velg en kunde");
    l = skjema();
    l.navn = "  ";
    l.linjer.clear();
    EXPECT_EQ(feil(l), "Skriv et navn for malen");
    l = skjema();
    l.linjer.clear();
    EXPECT_EQ(feil(l), "Legg til minst én linje");
    l = skjema();
    l.linjer.push_back(linje(" ", "1"));
    EXPECT_EQ(feil(l), "Linje 2 mangler beskrivelse");
    l = skjema();
    l.frekvens = "ukentlig";
    EXPECT_EQ(feil(l), "Ukjent frekvens: \"ukentlig\".");
    EXPECT_EQ(test::antallRader(db, "gjentakende_faktura"), 0);
}

TEST_F(MalRedigering, AnEditKeepsTheActiveFlagAndCountersAndReplacesTheLines) {
    auto l = skjema();
    l.forfallsdager = 0;  // below 1 becomes 1
    const auto id = gjentakende::lagre(db, klokke, l);
    auto m = *maler.finn(id);
    EXPECT_EQ(m.navn, "Retainer");
    EXPECT_EQ(m.forfallsdager, 1);
    EXPECT_FALSE(m.sluttDato);
    // These fields have no place in the saved form here, so they are set directly in the store. If
    // the edit below rebuilt the whole row from the form, the pause, the note and the counter
    // would be lost.
    maler.oppdater(id, data::Feltendring<data::GjentakendeFaktura>()
                           .sett(&data::GjentakendeFaktura::aktiv, false)
                           .sett(&data::GjentakendeFaktura::internNotat, "Intern")
                           .sett(&data::GjentakendeFaktura::antallGenererte, 4));

    // The id turns the save into an edit of that template, and the same id comes back.
    l.malId = id;
    l.sluttDato = "2026-12-31";
    l.forfallsdager = 20;
    l.linjer = {linje("Drift", "1200"), linje("Lisens", "300")};
    EXPECT_EQ(gjentakende::lagre(db, klokke, l), id);
    m = *maler.finn(id);
    EXPECT_EQ(m.sluttDato, "2026-12-31");
    EXPECT_EQ(m.forfallsdager, 20);
    EXPECT_FALSE(m.aktiv);
    EXPECT_EQ(m.internNotat, "Intern");
    EXPECT_EQ(m.antallGenererte, 4);
    // Two lines and not three: the old "Drift" line was replaced, not added to. The assertion
    // stops the test here if the count is wrong, so the index below stays in range.
    ASSERT_EQ(maler.linjer(id).size(), 2u);
    EXPECT_EQ(maler.linjer(id)[1].beskrivelse, "Lisens");

    // An id with no template is refused instead of quietly creating a new one.
    l.malId = 999;
    EXPECT_THROW(gjentakende::lagre(db, klokke, l), grunn::BrakvoFeil);
}

TEST_F(MalRedigering, CardsNameTheCustomerFrequencyAndCountTheSentInvoices) {
    gjentakende::lagre(db, klokke, skjema());
    EXPECT_EQ(gjentakende::malliste(db, klokke)[0].undertekst, "Kari Bygg · Månedlig");
    // The template's invoices, by the marker generation leaves on them; only those sent count.
    auto generert = [&](const std::string& malnavn, regler::Fakturastatus status) {
        auto f = test::fakturahode(kunde);
        // The marker comes from the same function that the generator's notes are matched by,
        // placed after a note of the user's own, so the match has to work when it is not at the
        // start of the text.
        f.internNotat = "Avtale 2025\n\n" + gjentakende::genereringsmerknad(malnavn);
        data::FakturaDb fakturaer(db, klokke);
        fakturaer.oppdaterStatus(fakturaer.opprett(f, {test::fakturalinje("Drift", "1", "1000")}).id, status);
    };
    // The steps build on each other in one database. A draft adds nothing, a sent invoice gives 1,
    // another template's invoice leaves it at 1, and a paid and a credited one bring it to 3,
    // since both have been sent at some point.
    const std::pair<std::function<void()>, const char*> steg[] = {
        {[&] { generert("Retainer", regler::Fakturastatus::Kladd); }, "Kari Bygg · Månedlig"},
        {[&] { generert("Retainer", regler::Fakturastatus::Sendt); }, "Kari Bygg · Månedlig · 1 faktura sendt"},
        {[&] { generert("Annen mal", regler::Fakturastatus::Sendt); }, "Kari Bygg · Månedlig · 1 faktura sendt"},
        {[&] {
             generert("Retainer", regler::Fakturastatus::Betalt);
             generert("Retainer", regler::Fakturastatus::Kreditert);
         },
         "Kari Bygg · Månedlig · 3 fakturaer sendt"},
    };
    for (const auto& [gjor, undertekst] : steg) {
        gjor();
        EXPECT_EQ(gjentakende::malliste(db, klokke)[0].undertekst, undertekst);
    }
    // 1000 plus 99.99 is 1099.99, and with 25 % VAT 1374.9875, shown as 1374.99.
    EXPECT_EQ(gjentakende::sumPerFaktura({linje("Drift", "1000"), linje("Lisens", "99.99")}).tekst(), "1374.99");
}

}  // namespace
