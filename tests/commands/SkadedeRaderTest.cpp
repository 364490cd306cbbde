// Rows the assistant's connector program writes can hold a value no screen could have saved: such
// a draft can always be discarded, and a voucher draft is approved only as every voucher is
// written (a real date in its year, readable amounts inside the bound).
#include <gtest/gtest.h>

#include <string>

#include "support/KommandoTest.h"

namespace {

class SkadedeRader : public brakvo::test::KommandoTest {
protected:
    void SetUp() override {
        KommandoTest::SetUp();
        ok("seed.seedHvisTom");
    }
    void kjor(const std::string& sql) {
        auto leie = db();
        leie->kjor(sql);
    }
    std::int64_t utkast(const char* type, const char* refKolonne, std::int64_t ref) {
        kjor(std::string("INSERT INTO ai_aktivitet (type, tittel, opprettet, ") + refKolonne + ") VALUES ('" + type +
             "', 'Utkast', '2026-03-02T00:00:00.000Z', " + std::to_string(ref) + ")");
        auto leie = db();
        return leie->hentEn("SELECT MAX(id) AS id FROM ai_aktivitet")->heltall("id");
    }
};

TEST_F(SkadedeRader, ADraftWithAnUnreadableFigureCanStillBeDiscarded) {
    kjor(
        "INSERT INTO faktura (nummer, fakturadato, forfallsdato, opprettet) VALUES (1001, '2026-03-01', "
        "'2026-03-15', 'x')");
    kjor("INSERT INTO fakturalinje (faktura_id, beskrivelse, antall, pris_per_enhet) VALUES (1, 'Arbeid', 'x', '100')");
    kjor(
        "INSERT INTO fast_kostnad (navn, beloep, konto_nr, neste_forfall, aktiv, opprettet) VALUES ('Husleie', "
        "'abc', 6300, '2026-03-01', 0, 'x')");
    kjor(
        "INSERT INTO kjorebok (dato, fra, til, formal, kilometer, sats, beloep, opprettet) VALUES ('2026-03-01', "
        "'Oslo', 'Drammen', 'Kunde', 'ti', '3.50', '35', 'x')");
    const std::int64_t utkastene[] = {utkast("faktura_utkast", "ref_faktura_id", 1),
                                      utkast("fast_kostnad_utkast", "ref_fast_kostnad_id", 1),
                                      utkast("kjorebok_utkast", "ref_kjoring_id", 1)};
    for (const auto id : utkastene) ok("aiAktivitetDb.forkast", {{"id", id}});
    auto leie = db();
    for (const char* tabell : {"faktura", "fakturalinje", "fast_kostnad", "kjorebok"})
        EXPECT_EQ(leie->hentEn(std::string("SELECT COUNT(*) AS n FROM ") + tabell)->heltall("n"), 0) << tabell;
    EXPECT_EQ(leie->hentEn("SELECT COUNT(*) AS n FROM ai_aktivitet WHERE status = 'forkastet'")->heltall("n"), 3);
}

TEST_F(SkadedeRader, AVoucherDraftIsApprovedOnlyWithARealDateInItsYearAndSaneAmounts) {
    const struct {
        const char* dato;
        int aar;
        const char* debet;
        const char* kode;
    } tilfeller[] = {
        {"ikke-dato", 2026, "400", "ugyldig_dato"},
        {"2025-12-31", 2026, "400", "feil_regnskapsaar"},
        {"2026-03-02", 2026, "abc", "ugyldig_tall"},
        {"2026-03-02", 2026, "99999999999999", "utenfor_grense"},
    };
    std::int64_t n = 0;
    for (const auto& t : tilfeller) {
        ++n;
        kjor(
            "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet) VALUES ('" +
            std::to_string(n) + "-2026', " + std::to_string(n) + ", " + std::to_string(t.aar) + ", '" + t.dato +
            "', 'Papir', 0, 'x')");
        kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT " + std::to_string(n) + ", id, '" +
             t.debet + "', '0' FROM konto WHERE nummer = 6800");
        kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT " + std::to_string(n) +
             ", id, '0', '" + t.debet + "' FROM konto WHERE nummer = 1920");
        const auto aktivitet = utkast("bilag_kvittering", "ref_bilag_id", n);
        const Json svar = feil("aiAktivitet.godkjenn", {{"id", aktivitet}});
        EXPECT_EQ(svar["kode"], t.kode) << t.dato << " " << t.debet << ": " << svar.dump();
        auto leie = db();
        EXPECT_EQ(leie->hentEn("SELECT postert FROM bilag WHERE id = $1", {n})->heltall("postert"), 0) << t.dato;
    }
}

}  // namespace
