/*
 * Checks a new trip from form to database, along with the address suggestions shown while typing.
 * Validation returns the message of the first broken rule, or nothing for a valid trip; saving
 * refuses bad input by throwing, and otherwise stores the trimmed trip with its amount and counts
 * both addresses for later suggestions. The suggestion tests need no database, since merging works
 * on plain lists.
 */
#include <gtest/gtest.h>

#include "data/AdresseCacheDb.h"
#include "data/KjorebokDb.h"
#include "domain/kjorebok/Kartoppslag.h"
#include "domain/kjorebok/NyKjoring.h"
#include "grunn/BrakvoFeil.h"
#include "support/TempDb.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using kjorebok::NyKjoring;

namespace {

// Valid as it stands, with padding around the texts so that trimming is tested too. 12.345 km at
// 3.5 gives 43.2075, an amount with more decimals than øre.
NyKjoring gyldig() {
    return {"2026-03-10", Desimal::fraTekst("12.345"), Desimal::fraTekst("3.5"), " Oslo ", "Bergen ", " Kundemøte "};
}

}  // namespace

TEST(NyKjoring, TheFirstBrokenRuleGivesItsMessage) {
    struct Tilfelle {
        void (*endre)(NyKjoring&);
        const char* melding;
    };
    // Several rows break two rules to fix the order: kilometres before addresses, addresses before
    // purpose, purpose before rate. Zero and negative distances get the same message as a missing
    // one, and a text of spaces or tabs counts as empty.
    const Tilfelle tilfeller[] = {
        {[](NyKjoring& k) { k.kilometer.reset(); }, "Skriv inn antall kilometer."},
        {[](NyKjoring& k) {
             k.kilometer = Desimal(0);
             k.fra = "";
         },
         "Skriv inn antall kilometer."},
        {[](NyKjoring& k) { k.kilometer = Desimal(-5); }, "Skriv inn antall kilometer."},
        {[](NyKjoring& k) {
             k.til = " \t";
             k.formal = "";
         },
         "Fyll inn fra og til."},
        {[](NyKjoring& k) {
             k.formal = "  ";
             k.sats.reset();
         },
         "Skriv inn formålet med kjøringen — Skatteetaten krever dokumentert formål for at km-fradraget skal være "
         "gyldig."},
        {[](NyKjoring& k) { k.sats = Desimal(0); }, "Sats må være større enn 0."},
        {[](NyKjoring& k) { k.sats.reset(); }, "Sats må være større enn 0."},
    };
    for (const auto& t : tilfeller) {
        NyKjoring k = gyldig();
        t.endre(k);
        EXPECT_EQ(kjorebok::validerKjoring(k), std::optional<std::string>(t.melding));
    }
    EXPECT_FALSE(kjorebok::validerKjoring(gyldig()));
}

TEST(NyKjoring, ASavedTripKeepsTheFullAmountAndCountsBothAddresses) {
    test::TempDb tdb;
    const auto id = kjorebok::lagreKjoring(tdb.db(), tdb.klokke(), gyldig());
    const auto tur = data::KjorebokDb(tdb.db(), tdb.klokke()).finn(id);
    ASSERT_TRUE(tur);
    EXPECT_EQ(tur->fra, "Oslo");
    EXPECT_EQ(tur->til, "Bergen");
    EXPECT_EQ(tur->formal, "Kundemøte");
    // The amount is stored unrounded; rounding to øre is left to the booking.
    EXPECT_EQ(tur->beloep.tekst(), "43.2075");
    EXPECT_FALSE(tur->bilagId);
    // The same trip once more: the address must still be suggested once, with its use count raised
    // to 2 instead of a second row.
    kjorebok::lagreKjoring(tdb.db(), tdb.klokke(), gyldig());
    EXPECT_EQ(data::AdresseCacheDb(tdb.db(), tdb.klokke()).forslag("o"), (std::vector<std::string>{"Oslo"}));
    EXPECT_EQ(tdb.db()
                  .hentEn("SELECT antall_bruk FROM kjorebok_lagrede_adresser WHERE adresse = 'Bergen'")
                  ->heltall("antall_bruk"),
              2);
}

TEST(NyKjoring, AnImpossibleDateOrABrokenRuleWritesNothing) {
    test::TempDb tdb;
    // A day that does not exist, an empty text, day-first order and a two-digit year are all
    // refused with the same message, quoting the input.
    for (const char* dato : {"2026-02-30", "", "10.03.2026", "26-03-10"}) {
        NyKjoring k = gyldig();
        k.dato = dato;
        try {
            kjorebok::lagreKjoring(tdb.db(), tdb.klokke(), k);
            ADD_FAILURE() << dato;
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_EQ(e.what(), "Ugyldig dato: \"" + std::string(dato) + "\".");
        }
    }
    NyKjoring k = gyldig();
    // The date is valid this time, so it is the rule check that stops the save. The address table
    // is counted below as well, since a refused trip must not leave suggestions behind.
    k.formal = "";
    EXPECT_THROW(kjorebok::lagreKjoring(tdb.db(), tdb.klokke(), k), grunn::BrakvoFeil);
    EXPECT_EQ(tdb.db().hentEn("SELECT count(*) AS n FROM kjorebok")->heltall("n"), 0);
    EXPECT_EQ(tdb.db().hentEn("SELECT count(*) AS n FROM kjorebok_lagrede_adresser")->heltall("n"), 0);
}

TEST(Adresseforslag, StoredFirstWithoutTheTypedTextOrRepeatsAtMostSix) {
    // The typed text is trimmed and compared without regard to case, so the stored "Oslo" drops
    // out. "OSLO S" and "østre vei 1" repeat stored addresses, Ø included, and the stored spelling
    // wins. Two stored and four looked-up addresses fill the six places, and "Oslo 5" falls off.
    EXPECT_EQ(kjorebok::flettAdresseforslag(
                  " oslo ", {"Oslo", " Oslo S ", "", "ØSTRE vei 1"},
                  {"OSLO S", "østre vei 1", "Oslo lufthavn", "Oslo 2", "Oslo 3", "Oslo 4", "Oslo 5"}),
              (std::vector<std::string>{"Oslo S", "ØSTRE vei 1", "Oslo lufthavn", "Oslo 2", "Oslo 3", "Oslo 4"}));
    // Counts characters after trimming, not bytes: the two letters take four bytes in UTF-8.
    EXPECT_EQ(kjorebok::antallTegn(" åø "), 2u);
}
