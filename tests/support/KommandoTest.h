#pragma once
// Base of the tests that run core commands as the bridge does: a temporary data folder, a fresh
// database handle per test, and helpers that expect a command to succeed or to be refused.
#include <gtest/gtest.h>

#include <optional>

#include "commands/Kommandoregister.h"
#include "data/Database.h"
#include "grunn/Klokke.h"
#include "support/TempDb.h"

namespace brakvo::test {

class KommandoTest : public ::testing::Test {
protected:
    using Json = kommandoer::Json;

    TempMappe mappe;
    DataMappeOverstyring xdg{mappe.sti()};

    // The clock the test runs at; nullopt keeps the system clock.
    virtual std::optional<klokke::Tidspunkt> fastKlokke() const {
        return klokke::lesIso("2026-03-10T12:00:00.000Z");
    }

    void SetUp() override {
        data::tilbakestillForTest();
        if (auto t = fastKlokke()) klokke::settFast(t);
    }
    void TearDown() override {
        data::tilbakestillForTest();
        klokke::settFast(std::nullopt);
    }

    Json ok(const char* navn, const Json& args = Json::object()) {
        auto svar = kommandoer::utfor(navn, args);
        EXPECT_TRUE(svar.ok) << navn << ": " << svar.verdi.dump();
        return svar.verdi;
    }
    Json feil(const char* navn, const Json& args) {
        auto svar = kommandoer::utfor(navn, args);
        EXPECT_FALSE(svar.ok) << navn << ": " << svar.verdi.dump();
        return svar.verdi;
    }
};

}  // namespace brakvo::test
