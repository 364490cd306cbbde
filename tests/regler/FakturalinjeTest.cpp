// The one totals rule, taken by every line record: each line rounded to øre, the totals plain
// sums, negative lines (corrections, credit notes) and discounts included.
#include <gtest/gtest.h>

#include <vector>

#include "data/poster/Salg.h"
#include "regler/Fakturalinje.h"
#include "support/Salgsdata.h"

using namespace brakvo;
using test::fakturalinje;

// Compares through tekst(), so the expected totals must be written in its form, without trailing
// zeros: 22.5, not 22.50.
TEST(Fakturalinje, TotalsOfInvoiceLinesWithDiscountsAndNegativeLines) {
    struct Tilfelle {
        const char* navn;
        // The helper's arguments are description, quantity, price and VAT rate, with a discount
        // percentage as an optional fifth.
        std::vector<data::Fakturalinje> linjer;
        const char *sumEksMva, *sumMva, *totalsum;
    };
    // In the discount case 3 × 33.333 less 10% is 89.9991, which rounds to 90.00, and 0.005 rounds
    // to 0.01, giving 90.01. In the credit note -179.98 × 25% is -44.995, which rounds away from
    // zero to -45; with -1.5 for the other line the VAT is -46.5.
    const Tilfelle tilfeller[] = {
        {"ingen linjer", {}, "0", "0", "0"},
        {"rabatt per linje",
         {fakturalinje("Arbeid", "3", "33.333", "25", "10"), fakturalinje("Deler", "1", "0.005", "15")},
         "90.01",
         "22.5",
         "112.51"},
        {"negativ korreksjon",
         {fakturalinje("Arbeid", "10", "950", "25"), fakturalinje("Avslag", "1", "-500", "25")},
         "9000",
         "2250",
         "11250"},
        {"kreditnota: negative antall",
         {fakturalinje("Kreditering: Arbeid", "-2", "99.99", "25", "10"),
          fakturalinje("Kreditering: Mat", "-1", "10.02", "15")},
         "-190",
         "-46.5",
         "-236.5"},
        {"satser blandet",
         {fakturalinje("a", "1", "100", "25"), fakturalinje("b", "1", "100", "15"), fakturalinje("c", "1", "100", "12"),
          fakturalinje("d", "1", "100", "0")},
         "400",
         "52",
         "452"},
        {"full rabatt", {fakturalinje("Gave", "1", "200", "25", "100")}, "0", "0", "0"},
    };
    for (const auto& t : tilfeller) {
        const auto s = regler::fakturaSummer(t.linjer);
        EXPECT_EQ(s.sumEksMva.tekst(), t.sumEksMva) << t.navn;
        EXPECT_EQ(s.sumMva.tekst(), t.sumMva) << t.navn;
        EXPECT_EQ(s.totalsum.tekst(), t.totalsum) << t.navn;
        // Adds up the gross amounts line by line on a second path, so a total rounded from
        // unrounded sums would show up here.
        grunn::Desimal perLinje;
        for (const auto& l : t.linjer) perLinje += regler::beloepInkMva(regler::grunnlagAv(l));
        EXPECT_EQ(s.totalsum, perLinje) << t.navn << ": the total is the sum of the lines as shown";
    }
}

// One valid line is enough: a line of -50 fails alone but passes beside a valid one. A no-break
// space counts as blank, so a description made of it is no text.
TEST(Fakturalinje, AnInvoiceIsValidWithACustomerAndOneLineWithTextAndAPrice) {
    const auto gyldig = fakturalinje("Arbeid", "1", "100", "25");
    const struct {
        const char* navn;
        bool harKunde;
        std::vector<data::Fakturalinje> linjer;
        bool ventet;
    } tilfeller[] = {
        {"kunde og gyldig linje", true, {gyldig}, true},
        {"uten kunde", false, {gyldig}, false},
        {"ingen linjer", true, {}, false},
        {"blank beskrivelse", true, {fakturalinje(" \u00A0\t", "1", "100", "25")}, false},
        {"pris 0", true, {fakturalinje("Arbeid", "1", "0", "25")}, false},
        {"negativ pris alene", true, {fakturalinje("Avslag", "1", "-50", "0")}, false},
        {"negativ linje ved siden av en gyldig", true, {fakturalinje("Avslag", "1", "-50", "0"), gyldig}, true},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(regler::erGyldigFaktura(t.harKunde, t.linjer), t.ventet) << t.navn;
    // An absent price is nullopt, distinct from a price of 0, and both are refused.
    EXPECT_FALSE(regler::erGyldigLinje("Arbeid", std::nullopt)) << "an empty price field";
    // Kept on save: any price but 0, so a discount line stays beside the work it discounts.
    EXPECT_TRUE(regler::erLinjeSomLagres("Rabatt", grunn::Desimal::fraTekst("-200")));
    // Saving needs text and a non-zero price together, so each is left out in turn.
    EXPECT_FALSE(regler::erLinjeSomLagres("Rabatt", grunn::Desimal(0)));
    EXPECT_FALSE(regler::erLinjeSomLagres(" ", grunn::Desimal(100)));
    EXPECT_FALSE(regler::erLinjeSomLagres("Arbeid", std::nullopt));
}
