// The invoicing screen's data: the due state of a row, the free-text search, the detail's line
// amounts, actions and credit-note links, read through the commands the screen calls.
#include <gtest/gtest.h>

#include "data/FakturaDb.h"
#include "domain/faktura/FakturaListe.h"
#include "support/KommandoTest.h"
#include "support/Salgsdata.h"
#include "regler/Fakturastatus.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using Json = nlohmann::json;

namespace {

// The due-state table counts its days from this fixed day, so the expected values never depend on
// the date the tests run.
const grunn::Dato kIDag{2026, 3, 10};

// Sets just the two fields the due state is worked out from. The rest keep their defaults, so a
// test that needs a credit note has to fill in internNotat itself.
data::Faktura hode(const std::string& status, const std::string& forfall) {
    data::Faktura f;
    f.status = status;
    f.forfallsdato = forfall;
    return f;
}

// Counts from kIDag, so -1 gives 9 March 2026 and 7 gives 17 March 2026.
std::string omDager(int d) { return kIDag.leggTilDager(d).tekst(); }

}  // namespace

// The rows sit on the limits: day 0 is not yet overdue, day 7 is the last with a countdown pill,
// and day 8 has none. Only "sendt" rows get a pill or count as overdue; the other statuses still
// report their days. A date that does not exist, 30 February, gives no day count and no pill,
// while the tile keeps the colour of its status.
TEST(FakturaForfall, PillAndTileFollowStatusAndDaysUntilDue) {
    struct {
        std::string status, forfall;
        std::optional<long> dager;
        bool forfalt;
        const char* merke;  // nullptr: no pill
        const char* merkefarge;
        const char* flis;
    } tilfeller[] = {
        {"sendt", omDager(-1), -1, true, "1 d forfalt", "rose", "rose"},
        {"sendt", omDager(-40), -40, true, "40 d forfalt", "rose", "rose"},
        {"sendt", omDager(0), 0, false, "Forfaller i dag", "amber", "blue"},
        {"sendt", omDager(7), 7, false, "7 d igjen", "amber", "blue"},
        {"sendt", omDager(8), 8, false, nullptr, nullptr, "blue"},
        // Stored "forfalt" is a status, not the computed overdue state.
        {"forfalt", omDager(-5), -5, false, nullptr, nullptr, "neutral"},
        {"betalt", omDager(-3), -3, false, nullptr, nullptr, "emerald"},
        {"kladd", omDager(2), 2, false, nullptr, nullptr, "neutral"},
        {"delvis_betalt", omDager(-2), -2, false, nullptr, nullptr, "neutral"},
        {"sendt", "2026-02-30", std::nullopt, false, nullptr, nullptr, "blue"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.status + " " + t.forfall);
        auto s = faktura::forfallsstatus(hode(t.status, t.forfall), kIDag);
        EXPECT_EQ(s.dagerTilForfall, t.dager);
        EXPECT_EQ(s.forfalt, t.forfalt);
        // A mismatch here ends the test, because the lines below read through s.merke and that
        // must not happen when it is empty.
        ASSERT_EQ(s.merke.has_value(), t.merke != nullptr);
        if (t.merke) {
            EXPECT_EQ(s.merke->tekst, t.merke);
            EXPECT_EQ(s.merke->farge, t.merkefarge);
        }
        EXPECT_EQ(s.flisfarge, t.flis);
    }
    EXPECT_EQ(faktura::forfallsstatus(hode("sendt", "2027-01-01"), {2026, 12, 31}).dagerTilForfall, 1)
        << "calendar days across the year's end";
}

// Each status is checked with the plain invoice first. The credit-note rows then show what the
// mark alone changes: "sendt" loses edit, mark-paid and credit, and "kladd" can still be booked
// but no longer edited.
TEST(FakturaHandlinger, ButtonsByStatusAndCreditNote) {
    struct {
        const char* status;
        bool kreditnota;
        bool rediger, bokfor, betalt, krediter;
    } tilfeller[] = {
        {"kladd", false, true, true, false, false},           {"sendt", false, true, false, true, true},
        {"forfalt", false, true, false, true, false},         {"betalt", false, false, false, false, true},
        {"delvis_betalt", false, false, false, false, false}, {"kreditert", false, false, false, false, false},
        {"sendt", true, false, false, false, false},  // nothing is owed on a credit note
        {"kladd", true, false, true, false, false},           {"kreditert", true, false, false, false, false},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(std::string(t.status) + (t.kreditnota ? " kreditnota" : ""));
        auto f = hode(t.status, "2026-03-10");
        // The text in the internal note is the one thing that makes this a credit note; status and
        // due date stay the same as for an ordinary invoice.
        if (t.kreditnota) f.internNotat = "Kreditnota — original: 1001";
        auto h = faktura::handlinger(f);
        EXPECT_EQ(h.rediger, t.rediger);
        EXPECT_EQ(h.bokfor, t.bokfor);
        EXPECT_EQ(h.markerBetalt, t.betalt);
        EXPECT_EQ(h.krediter, t.krediter);
    }
}

namespace {

class FakturaListeKommandoer : public test::KommandoTest {
protected:
    // Filled by leggTil. Invoice numbers and ids are handed out by the database, so tests look
    // them up by label instead of writing them in.
    std::map<std::string, std::int64_t> nummer;  // by label
    std::map<std::string, std::int64_t> id;

    // Creates the invoice and then moves it to the wanted status in a second step, so the status
    // text must be one that regler::fakturastatus knows. Reusing a label replaces the earlier
    // entry in both maps.
    std::int64_t leggTil(const std::string& navn, std::optional<std::int64_t> kunde, const std::string& status,
                         const std::string& dato, std::vector<data::Fakturalinje> linjer, const std::string& notat = "",
                         const std::string& internNotat = "") {
        auto f = test::fakturahode(kunde, dato);
        f.notat = notat;
        f.internNotat = internNotat;
        // SetUp still holds its own lease when it calls this method, so the database has to accept
        // a second leie() while the first is alive.
        auto leie = kontekst.database().leie();
        data::FakturaDb repo(*leie, kontekst.klokke());
        auto laget = repo.opprett(f, linjer);
        repo.oppdaterStatus(laget.id, *regler::fakturastatus(status));
        nummer[navn] = laget.nummer;
        id[navn] = laget.id;
        return laget.id;
    }

    // The base class must be set up first, since kontekst is used right after. The three invoices
    // have rising dates, and the list returns them newest first: draft, partly paid, paid. Their
    // totals with 25 % VAT are 0, 500 and 2500.
    void SetUp() override {
        KommandoTest::SetUp();
        auto leie = kontekst.database().leie();
        auto& db = *leie;
        auto ola = test::leggTilKunde(db, 1, "Ola Nordmann AS");
        auto kari = test::leggTilKunde(db, 2, "Kari Bygg");
        leggTil("betalt", ola, "betalt", "2026-01-05", {test::fakturalinje("Takstein", "2", "1000")},
                "Takstein levert");
        leggTil("delvis", kari, "delvis_betalt", "2026-01-20", {test::fakturalinje("Maling", "1", "400")});
        // No customer and no lines: this row supplies the dash in place of a name and the zero
        // total.
        leggTil("kladd", std::nullopt, "kladd", "2026-02-14", {});
    }

    // Keeps the order of the answer, so comparing with an expected list also checks the sorting.
    std::vector<std::int64_t> treff(const std::string& sok) {
        std::vector<std::int64_t> ut;
        const Json svar = ok("fakturaListe.liste", {{"sok", sok}});
        for (const auto& r : svar["treff"]) ut.push_back(r["faktura"]["nummer"]);
        return ut;
    }
};

}  // namespace

// A search hits when the text occurs anywhere in a field. "500,00" therefore finds both 500,00 and
// 2 500,00, and "0,00 kr" finds all three totals. Blank text filters nothing.
TEST_F(FakturaListeKommandoer, SearchMatchesEachFieldTrimmedAndInAnyCase) {
    const auto b = nummer["betalt"], d = nummer["delvis"], k = nummer["kladd"];
    struct {
        std::string sok;
        std::vector<std::int64_t> treff;
    } tilfeller[] = {
        {"", {k, d, b}},
        {"   ", {k, d, b}},
        {"betalt", {d, b}},  // "Betalt" and "Delvis betalt"
        {"  OLA nordmann ", {b}},
        {std::to_string(d), {d}},
        {"2026-02", {k}},     // invoice and due date as ISO text
        {"14.02.2026", {k}},  // and as the list shows them
        {"05.01.2026", {b}},
        {"kladd", {k}},
        {"—", {}},             // the dash shown in place of a missing customer is no name
        {"2 500,00 kr", {b}},  // the total as shown, typed with a plain space
        {"500,00", {d, b}},
        {"0,00 kr", {k, d, b}},
        {"takstein lev", {b}},  // the note, not the line text alone
        {"finnes ikke", {}},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(treff(t.sok), t.treff) << "«" << t.sok << "»";
    // The search narrows "treff" to nothing here, but "antall" must stay at 3.
    EXPECT_EQ(ok("fakturaListe.liste", {{"sok", "finnes ikke"}})["antall"], 3) << "the count is of all invoices";
}

TEST_F(FakturaListeKommandoer, RowsCarryCustomerTotalLabelAndDueState) {
    auto rader = ok("fakturaListe.liste")["treff"];
    ASSERT_EQ(rader.size(), 3u);
    EXPECT_EQ(rader[0]["kundenavn"], "—");
    // Amounts cross as text and are compared as Desimal, so the test does not depend on how many
    // decimals the text carries.
    EXPECT_EQ(Desimal::fraTekst(rader[0]["totalsum"].get<std::string>()), Desimal(0)) << "no lines: 0";
    EXPECT_EQ(rader[0]["statusTekst"], "Kladd");
    EXPECT_EQ(rader[1]["statusTekst"], "Delvis betalt");
    EXPECT_EQ(rader[2]["kundenavn"], "Ola Nordmann AS");
    EXPECT_EQ(Desimal::fraTekst(rader[2]["totalsum"].get<std::string>()), Desimal(2500));
    EXPECT_EQ(rader[2]["flisfarge"], "emerald");
    // 26 days left of January, 28 in February and 10 in March make 64. The invoice is paid, so
    // despite the negative count it gets no pill.
    EXPECT_EQ(rader[2]["dagerTilForfall"], -64) << "due 2026-01-05, today 2026-03-10";
    EXPECT_EQ(rader[2]["forfallsmerke"], nullptr);
    EXPECT_EQ(rader[2]["kreditnotaOriginal"], nullptr);
}

TEST_F(FakturaListeKommandoer, DetailShowsLineAmountsAfterDiscount) {
    // After the description come quantity, price, VAT rate and discount. The first line is 2 × 100
    // less 10 %, 180, with 45 in VAT; the second is 1.5 × 10 without VAT.
    auto fid =
        leggTil("rabatt", std::nullopt, "kladd", "2026-03-01",
                {test::fakturalinje("Arbeid", "2", "100", "25", "10"), test::fakturalinje("Frakt", "1.5", "10", "0")});
    auto d = ok("fakturaListe.detalj", {{"fakturaId", fid}});
    ASSERT_EQ(d["linjer"].size(), 2u);
    EXPECT_EQ(Desimal::fraTekst(d["linjer"][0]["beloepEksMva"].get<std::string>()), Desimal(180));
    EXPECT_EQ(d["linjer"][0]["beskrivelse"], "Arbeid");
    EXPECT_EQ(Desimal::fraTekst(d["linjer"][1]["beloepEksMva"].get<std::string>()), Desimal(15));
    EXPECT_EQ(Desimal::fraTekst(d["rad"]["totalsum"].get<std::string>()), Desimal(240)) << "180 + 25 % + 15";
    EXPECT_EQ(Desimal::fraTekst(d["sumEksMva"].get<std::string>()), Desimal(195)) << "the lines add up to it";
    EXPECT_EQ(Desimal::fraTekst(d["sumMva"].get<std::string>()), Desimal(45));
    // Compares the whole object, so a missing or additional action fails the test too.
    EXPECT_EQ(d["handlinger"],
              (Json{{"rediger", true}, {"bokfor", true}, {"markerBetalt", false}, {"krediter", false}}));

    EXPECT_EQ(feil("fakturaListe.detalj", {{"fakturaId", 9999}})["feil"], "Fant ikke fakturaen.");
}

// The link is stored only as the original's number in the note's internal text. The original's
// detail finds its credit note by that text, and the note's detail reads the number back from it.
TEST_F(FakturaListeKommandoer, CreditNoteAndCreditedInvoicePointAtEachOther) {
    const auto original = nummer["betalt"];
    // The temporary lease lives until the end of this full statement, which covers the status
    // update.
    data::FakturaDb(*kontekst.database().leie(), kontekst.klokke())
        .oppdaterStatus(id["betalt"], regler::Fakturastatus::Kreditert);
    const std::string merke = "Kreditnota — original: " + std::to_string(original);
    // Two notes name the same original, so the detail has to choose; the one dated 2 March must
    // win over this one.
    leggTil("eldre", std::nullopt, "sendt", "2026-03-01", {test::fakturalinje("x", "-1", "10")}, "", merke);
    auto nota =
        leggTil("nota", std::nullopt, "sendt", "2026-03-02", {test::fakturalinje("x", "-2", "1000")}, "", merke);

    auto kreditert = ok("fakturaListe.detalj", {{"fakturaId", id["betalt"]}});
    EXPECT_EQ(kreditert["rad"]["kreditertAv"], nummer["nota"]) << "the newest note that credits it";
    EXPECT_EQ(kreditert["rad"]["statusTekst"], "Kreditert");

    auto d = ok("fakturaListe.detalj", {{"fakturaId", nota}});
    EXPECT_EQ(d["rad"]["kreditnotaOriginal"], original);
    EXPECT_EQ(d["rad"]["kreditertAv"], nullptr);
    // A "sendt" invoice could be edited and credited; the credit-note mark is what turns both off.
    EXPECT_FALSE(d["handlinger"]["rediger"]);
    EXPECT_FALSE(d["handlinger"]["krediter"]);
    EXPECT_EQ(Desimal::fraTekst(d["rad"]["totalsum"].get<std::string>()), Desimal(-2500));
}
