#pragma once
// Base of the tests that run core commands as the bridge does: a context of its own on a temporary
// data folder (so each test opens its own database), the command table, and helpers that expect a
// command to succeed or to be refused.
#include <gtest/gtest.h>

#include <optional>

#include "app/Kontekst.h"
#include "commands/Kommandoregister.h"
#include "grunn/Klokke.h"
#include "support/Svarformsjekk.h"
#include "support/TempDb.h"

namespace brakvo::test {

// The command table, built once for the test run like the host builds it at start-up.
inline const commands::Register& kjernekommandoer() {
    static const commands::Register tabell = commands::byggRegister();
    return tabell;
}

// Runs a core command in `kontekst` as the bridge does; a reply that departs from the shape the
// command declares fails the test.
inline commands::Svar kjor(app::Kontekst& kontekst, const char* navn,
                           const commands::Json& args = commands::Json::object()) {
    auto svar = commands::utfor(kjernekommandoer(), kontekst, navn, args);
    if (svar.ok)
        for (const auto& avvik : svaravvikFor(navn, svar.verdi))
            ADD_FAILURE() << navn << " svarer utenfor formen den oppgir: " << avvik;
    return svar;
}

class KommandoTest : public ::testing::Test {
protected:
    using Json = commands::Json;

    TempMappe mappe;
    app::Kontekst kontekst{testOppsett(mappe.sti(), mappe.sti(), grunn::klokke::lesIso("2026-03-10T12:00:00.000Z"))};

    // A lease of the context's connection, for a test's own look at the books.
    db::Leie db() { return kontekst.database().leie(); }

    Json ok(const char* navn, const Json& args = Json::object()) {
        auto svar = kjor(kontekst, navn, args);
        EXPECT_TRUE(svar.ok) << navn << ": " << svar.verdi.dump();
        return svar.verdi;
    }
    Json feil(const char* navn, const Json& args) {
        auto svar = kjor(kontekst, navn, args);
        EXPECT_FALSE(svar.ok) << navn << ": " << svar.verdi.dump();
        return svar.verdi;
    }
};

}  // namespace brakvo::test
