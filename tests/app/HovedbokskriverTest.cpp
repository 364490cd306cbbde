// The ledger lines reach the writer's thread whole and in the order they were read; a writer that
// fails ends the read with its failure soon after, never a hang; a read that gives up half-way
// ends the writer, which writes nothing it was not handed.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "app/Hovedbokskriver.h"

using brakvo::app::Hovedbokskriver;
using brakvo::app::Hovedbokslinje;

namespace {
Hovedbokslinje linje(std::size_t i) {
    return {i % 7,
            std::to_string(i) + "-2025",
            "2025-01-01",
            "Bilag " + std::to_string(i),
            "Linje",
            static_cast<std::int64_t>(i),
            brakvo::grunn::Desimal::fraTekst("0.125")};
}
}  // namespace

TEST(Hovedbokskriver, EveryLineIsWrittenWholeAndInOrder) {
    std::size_t neste = 0;
    bool hel = true;
    Hovedbokskriver skriver([&](const Hovedbokslinje& l) {
        hel = hel && l.ark == neste % 7 && l.bilag == std::to_string(neste) + "-2025" &&
              std::get<std::int64_t>(l.debet) == static_cast<std::int64_t>(neste) &&
              std::get<brakvo::grunn::Desimal>(l.kredit) == brakvo::grunn::Desimal::fraTekst("0.125");
        ++neste;
    });
    for (std::size_t i = 0; i < 20'001; ++i) skriver.legg(linje(i));
    skriver.fullfor();
    EXPECT_EQ(neste, 20'001u);
    EXPECT_TRUE(hel);
}

TEST(Hovedbokskriver, AFailingWriterEndsTheReadWithItsFailure) {
    std::atomic<std::size_t> skrevet = 0;
    Hovedbokskriver skriver([&](const Hovedbokslinje& l) {
        if (l.bilag == "3000-2025") throw std::runtime_error("disken er full");
        ++skrevet;
    });
    std::size_t lagt = 0;
    try {
        for (; lagt < 1'000'000; ++lagt) skriver.legg(linje(lagt));
        skriver.fullfor();
        FAIL() << "ventet feilen fra skriveren";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disken er full");
    }
    EXPECT_EQ(skrevet, 3000u);
    EXPECT_LT(lagt, 100'000u);  // the read stopped within a few batches of the failure
}

TEST(Hovedbokskriver, AReadThatGivesUpEndsTheWriter) {
    std::atomic<std::size_t> skrevet = 0;
    {
        Hovedbokskriver skriver([&](const Hovedbokslinje&) { ++skrevet; });
        for (std::size_t i = 0; i < 10'000; ++i) skriver.legg(linje(i));
    }  // left without fullfor, as when the read throws
    EXPECT_LE(skrevet, 10'000u);
}
