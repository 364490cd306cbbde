// The invoice statuses: the stored texts, the labels and the one table of what each allows.
#include <gtest/gtest.h>

#include "regler/Fakturastatus.h"

using namespace brakvo::regler;

// Ties three things together per status: the text written to storage, the label shown, and the way
// back from the stored text to the enum value.
TEST(Fakturastatus, StoredTextsAndLabelsRoundTrip) {
    const std::tuple<Fakturastatus, const char*, const char*> tilfeller[] = {
        {Fakturastatus::Kladd, "kladd", "Kladd"},       {Fakturastatus::Sendt, "sendt", "Sendt"},
        {Fakturastatus::Betalt, "betalt", "Betalt"},    {Fakturastatus::DelvisBetalt, "delvis_betalt", "Delvis betalt"},
        {Fakturastatus::Forfalt, "forfalt", "Forfalt"}, {Fakturastatus::Kreditert, "kreditert", "Kreditert"},
    };
    // A status added to the rules without a row here fails at once, instead of going untested.
    ASSERT_EQ(fakturastatuser().size(), std::size(tilfeller));
    for (const auto& [s, lagret, vist] : tilfeller) {
        EXPECT_EQ(tekst(s), lagret);
        EXPECT_EQ(etikett(s), vist);
        EXPECT_EQ(fakturastatus(lagret), s);
    }
    // Lookup is exact, and a text that matches no status gives nullopt rather than a default.
    EXPECT_EQ(fakturastatus("Sendt"), std::nullopt) << "the stored texts are lower case";
    EXPECT_EQ(fakturastatus(""), std::nullopt);
    EXPECT_EQ(fakturastatus("arkivert"), std::nullopt);
}

// Pins the whole permission table, so changing one flag means changing a row here too.
TEST(Fakturastatus, WhatEachStatusAllows) {
    struct Tilfelle {
        Fakturastatus status;
        bool rediger, endreSomKladd, bokfor, markerBetalt, krediter, aapen;
    };
    // Booking and editing as a draft belong to Kladd alone. Sendt and Forfalt can still be edited
    // and marked paid, but only Sendt and Betalt can be credited. DelvisBetalt stays open though
    // it allows none of the actions.
    const Tilfelle tilfeller[] = {
        {Fakturastatus::Kladd, true, true, true, false, false, false},
        {Fakturastatus::Sendt, true, false, false, true, true, true},
        {Fakturastatus::Betalt, false, false, false, false, true, false},
        {Fakturastatus::DelvisBetalt, false, false, false, false, false, true},
        {Fakturastatus::Forfalt, true, false, false, true, false, true},
        {Fakturastatus::Kreditert, false, false, false, false, false, false},
    };
    for (const auto& t : tilfeller) {
        const auto& r = tillater(t.status);
        const auto navn = tekst(t.status);
        EXPECT_EQ(r.rediger, t.rediger) << navn;
        EXPECT_EQ(r.endreSomKladd, t.endreSomKladd) << navn;
        EXPECT_EQ(r.bokfor, t.bokfor) << navn;
        EXPECT_EQ(r.markerBetalt, t.markerBetalt) << navn;
        EXPECT_EQ(r.krediter, t.krediter) << navn;
        EXPECT_EQ(r.aapen, t.aapen) << navn;
    }
}
