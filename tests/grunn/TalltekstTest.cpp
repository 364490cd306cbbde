// Number texts from files: the plain signed decimal of structured files never reads a decimal
// comma as grouping, and the owner's form reads grouping only where it is plainly grouping.
#include <gtest/gtest.h>

#include "grunn/Talltekst.h"

using namespace brakvo;

TEST(Talltekst, StructuredAmountsArePlainSignedDecimals) {
    const std::pair<const char*, const char*> godtatt[] = {
        {"0,125", "0.125"}, {"-1250,50", "-1250.5"}, {"+3", "3"}, {"1250.00", "1250"}, {"-0.01", "-0.01"}};
    for (auto [tekst, verdi] : godtatt) {
        const auto d = grunn::lesFortegnsdesimal(tekst);
        ASSERT_TRUE(d) << tekst;
        EXPECT_EQ(d->tekst(), verdi) << tekst;
    }
    for (const char* tekst : {"", "-", "1.234,50", "1 234", "1e3", "12,", ",5", "kr 12", "1,2,3", "--1"})
        EXPECT_FALSE(grunn::lesFortegnsdesimal(tekst)) << tekst;
}

TEST(Talltekst, TheOwnersFormReadsGroupingOnlyWhereItIsPlain) {
    const std::pair<const char*, const char*> tilfeller[] = {
        {"1.234,50", "1234.50"}, {"1,234.50", "1234.50"},  {"1.234", "1234"},          {"12,5", "12.5"},
        {"0,125", "0.125"},      {"1250.500", "1250.500"}, {"-1.234.567", "-1234567"}, {"300", "300"}};
    for (auto [tekst, verdi] : tilfeller)
        EXPECT_EQ(grunn::normaliserInputTall(tekst), std::optional<std::string>(verdi)) << tekst;
    for (const char* tekst : {"1250.50.3", "kr300", "1,5e3", "12.34,5.6", "1.23.4"})
        EXPECT_FALSE(grunn::normaliserInputTall(tekst)) << tekst;
}
