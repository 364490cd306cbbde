// Values a page sends that the core can derive or check: a reversal mark, an accounting year, a
// VAT rate, payment days. Each refusal comes before anything is written.
#include <gtest/gtest.h>

#include "support/KommandoTest.h"

namespace brakvo::test {
namespace {

// Sends payloads that are wrong in one chosen way and checks both the refusal and that the tables
// stay as they were. Set-up seeds the chart of accounts and creates one customer; the helpers then
// build complete vouchers, invoice lines and editor payloads, which a test alters in the field it
// is about. The first test runs a table of refused calls and counts rows afterwards. The second
// shows the accepted counterparts, where the core fills in the year and makes the reversal itself.
class SidensVerdier : public KommandoTest {
protected:
    // The base set-up has to run first, since the commands need what it prepares. The chart must
    // be seeded before a helper looks up an account. The customer made here is the one row
    // expected in its table at the end.
    void SetUp() override {
        KommandoTest::SetUp();
        ok("seed.seedHvisTom");
        kunde =
            ok("kundeDb.opprett", {{"kunde", {{"navn", "Byggmester Hansen AS"}, {"betalingsfristDager", 14}}}})["id"];
    }
    Json kunde;

    // Accounts are addressed by id in a voucher, so the number is looked up in the seeded chart
    // each time.
    Json kontoId(int nummer) { return ok("kontoDb.finn", {{"nummer", nummer}})["id"]; }
    Json linje(int konto, const char* debet, const char* kredit) {
        return {{"kontoId", kontoId(konto)}, {"debet", debet}, {"kredit", kredit}, {"beskrivelse", ""}, {"mvaKode", 0}};
    }
    // The accounting year and the reversal mark are left out on purpose; a test adds them when
    // they are what it checks.
    Json bilag(Json linjer) {
        return {{"dato", "2026-03-15"}, {"beskrivelse", "Kjøp"}, {"postert", true}, {"linjer", std::move(linjer)}};
    }
    // Debit 100 on 6300 against credit 100 on 1920, so a refusal of this voucher cannot be about
    // its balance.
    Json balansert() { return Json::array({linje(6300, "100", "0"), linje(1920, "0", "100")}); }
    Json fakturalinje(const char* sats) {
        return {{"beskrivelse", "Arbeid"}, {"antall", "1"}, {"prisPerEnhet", "1000"}, {"mvaSats", sats}};
    }
    // The change overwrites top-level keys. A lines array in it replaces the default line entirely
    // instead of being added to it.
    Json redigering(Json endring) {
        Json l = {{"kundeId", kunde},
                  {"fakturadato", "2026-03-15"},
                  {"betalingsfristDager", 14},
                  {"linjer", Json::array({fakturalinje("25")})}};
        l.update(endring);
        return l;
    }
    // COUNT gives one row even for an empty table, so the result can be dereferenced directly. The
    // table name is joined into the SQL as it stands and must be a literal from the test.
    std::int64_t antall(const char* tabell) {
        return db()->hentEn(std::string("SELECT COUNT(*) AS n FROM ") + tabell)->heltall("n");
    }
};

TEST_F(SidensVerdier, WhatThePageCannotDecideIsRefusedAndNothingIsWritten) {
    // This voucher is one-sided as well, with debit 100 and no credit, yet the expected answer is
    // about the reversal mark.
    auto ensidig = bilag(Json::array({linje(6300, "100", "0")}));
    ensidig["reverseringAv"] = "1-2026";
    auto feilAar = bilag(balansert());
    feilAar["regnskapsaar"] = 2025;
    const char* kFrist = "Betalingsfrist må være et helt antall dager mellom 1 og 90.";
    const char* kSats = "MVA-sats 7 % finnes ikke. Velg 0, 12, 15 eller 25 %.";
    struct Tilfelle {
        const char* navn;
        const char* kommando;
        Json args;
        const char* melding;
        const char* kode;
    };
    // In the new invoice and the quote, a valid 25 % line comes before the 7 % line, so one bad
    // line is enough to refuse the whole save. For payment days, 91 is just past the upper limit,
    // and 99999999999 does not fit in 32 bits, so it must be refused before it is narrowed to a
    // smaller type.
    const Tilfelle tilfeller[] = {
        {"a reversal mark from the page",
         "bilagDb.opprett",
         {{"bilag", ensidig}},
         "Et reverseringsbilag lages bare ved å reversere et postert bilag.",
         "er_reversering"},
        {"a year that is not the date's",
         "bilagDb.opprett",
         {{"bilag", feilAar}},
         "Regnskapsår 2025 passer ikke med bilagsdatoen 2026-03-15 (regnskapsår 2026).",
         "feil_regnskapsaar"},
        {"a rate outside the table, new invoice",
         "fakturaDb.opprett",
         {{"faktura",
           {{"kundeId", kunde},
            {"fakturadato", "2026-03-15"},
            {"forfallsdato", "2026-03-29"},
            {"linjer", Json::array({fakturalinje("25"), fakturalinje("7")})}}}},
         kSats,
         "ugyldig_mva_sats"},
        {"a rate outside the table, editor", "fakturaRedigering.lagre",
         redigering({{"linjer", Json::array({fakturalinje("7")})}, {"bokfor", true}}), kSats, "ugyldig_mva_sats"},
        // Every store of lines holds the same table: a quote or a template at 7 % could never
        // be converted or generated.
        {"a rate outside the table, quote editor",
         "tilbudRedigering.lagre",
         {{"kundeId", kunde},
          {"tittel", "Nytt bad"},
          {"dato", "2026-03-15"},
          {"markerSendt", false},
          {"linjer", Json::array({fakturalinje("25"), fakturalinje("7")})}},
         kSats,
         "ugyldig_mva_sats"},
        {"a rate outside the table, template editor",
         "gjentakendeFaktura.lagre",
         {{"kundeId", kunde},
          {"navn", "Retainer"},
          {"frekvens", "manedlig"},
          {"startDato", "2026-03-15"},
          {"nesteDato", "2026-03-15"},
          {"linjer", Json::array({fakturalinje("7")})}},
         kSats,
         "ugyldig_mva_sats"},
        {"negative payment days", "fakturaRedigering.lagre", redigering({{"betalingsfristDager", -5}}), kFrist,
         "ugyldig_betalingsfrist"},
        {"payment days past the range", "fakturaRedigering.lagre", redigering({{"betalingsfristDager", 91}}), kFrist,
         "ugyldig_betalingsfrist"},
        {"payment days no date can hold", "fakturaRedigering.lagre",
         redigering({{"betalingsfristDager", 99999999999LL}}), kFrist, "ugyldig_betalingsfrist"},
        {"a customer's negative payment days",
         "kundeDb.opprett",
         {{"kunde", {{"navn", "Ola"}, {"betalingsfristDager", -5}}}},
         kFrist,
         "ugyldig_kunde"},
        {"the settings' negative payment days",
         "konfigurasjonDb.oppdater",
         {{"id", ok("konfigurasjonDb.hent")["id"]}, {"endring", {{"standardBetalingsfristDager", -5}}}},
         kFrist,
         "ugyldig_betalingsfrist"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const auto svar = feil(t.kommando, t.args);
        EXPECT_EQ(svar["feil"], t.melding);
        EXPECT_EQ(svar["kode"], t.kode);
    }
    // The counts are taken after all the cases, so a row left behind by a refused call would show
    // here. The single customer comes from the set-up.
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_EQ(antall("faktura"), 0);
    EXPECT_EQ(antall("tilbud"), 0);
    EXPECT_EQ(antall("gjentakende_faktura"), 0);
    EXPECT_EQ(antall("kunde"), 1);
    // The settings row exists beforehand, so a count would reveal nothing; its value must still be
    // 14 instead of -5.
    EXPECT_EQ(ok("konfigurasjonDb.hent")["standardBetalingsfristDager"], 14);
}

TEST_F(SidensVerdier, TheAccountingYearFollowsTheDateAndOnlyTheCoreMarksAReversal) {
    // No year is sent, so 2026 has to come from the voucher date. The same year appears in the
    // voucher number.
    auto utenAar = bilag(balansert());
    const auto laget = ok("bilagDb.opprett", {{"bilag", utenAar}});
    EXPECT_EQ(laget["nummer"], "1-2026");
    EXPECT_EQ(ok("bilagDb.finn", {{"id", laget["id"]}})["regnskapsaar"], 2026);

    // A year that agrees with the date is accepted, which shows that the refusal is about the
    // mismatch and not about the field being present.
    auto riktigAar = bilag(balansert());
    riktigAar["regnskapsaar"] = 2026;
    riktigAar["reverseringAv"] = nullptr;  // an empty mark is no mark
    EXPECT_EQ(ok("bilagDb.opprett", {{"bilag", riktigAar}})["nummer"], "2-2026");

    // The reply is the number of the new voucher, not its id, hence the lookup by number. Its mark
    // holds the number of the voucher it reverses.
    const auto reversering = ok("bilagDb.reverser", {{"id", laget["id"]}});
    EXPECT_EQ(ok("bilagDb.finnByNummer", {{"nummer", reversering}})["reverseringAv"], "1-2026");
}

}  // namespace
}  // namespace brakvo::test
