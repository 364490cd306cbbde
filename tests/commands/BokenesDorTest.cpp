// What another program writes into the file (the assistant's connector, a copy with a bug) is held
// to the same bounds as what the page sends: amounts in whole øre inside the bound on money, dates
// in the open years, kilometres and rates in their ranges. A record that breaks one is refused when
// it would be posted or approved, naming its field and value, and the books are left as they were
// to the byte.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "db/Db.h"
#include "support/Filer.h"
#include "support/KommandoTest.h"

namespace {

using Json = brakvo::commands::Json;

class BokenesDor : public brakvo::test::KommandoTest {
protected:
    void SetUp() override {
        KommandoTest::SetUp();
        ok("seed.seedHvisTom");  // books begun 2026: the open years are 2025–2027
    }

    std::filesystem::path fil() const { return kontekst.dataMappe().databaseSti(); }

    // Rows written by a connection of their own, as the connector writes beside the program;
    // → the id of the last row written.
    std::int64_t utenfra(const std::vector<std::string>& sql) {
        auto connector = brakvo::db::Tilkobling::aapne(fil());
        brakvo::db::Transaksjon t(*connector);
        std::int64_t id = 0;
        for (const std::string& s : sql) id = connector->kjor(s).lastInsertId;
        t.commit();
        return id;
    }

    // The file's bytes with every committed write in it.
    std::string bytene() {
        {
            auto annen = brakvo::db::Tilkobling::aapne(fil());
            annen->hent("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        return brakvo::test::lesFil(fil());
    }
};

const std::string kTur = "INSERT INTO kjorebok (dato, fra, til, formal, kilometer, sats, beloep, opprettet) VALUES ";
const std::string kKostnad =
    "INSERT INTO fast_kostnad (navn, beloep, mva_sats, konto_nr, neste_forfall, aktiv, opprettet) VALUES ";
const std::string kBilag =
    "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet) VALUES ";
// Each case's record is the first of its table: id 1.
std::string bilagslinje(const char* konto, const char* debet, const char* kredit) {
    return std::string("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT 1, id, '") + debet + "', '" +
           kredit + "' FROM konto WHERE nummer = " + konto;
}
std::string utkast(const char* type, const char* kolonne) {
    return std::string("INSERT INTO ai_aktivitet (type, tittel, opprettet, ") + kolonne + ") VALUES ('" + type +
           "', 'Utkast', '2026-03-02T00:00:00.000Z', 1)";
}
const std::string kFaktura =
    "INSERT INTO faktura (nummer, fakturadato, forfallsdato, opprettet) VALUES (1001, '2026-03-01', '2026-03-15', 'x')";
std::string fakturalinje(const char* antall, const char* pris) {
    return std::string(
               "INSERT INTO fakturalinje (faktura_id, beskrivelse, antall, pris_per_enhet, mva_sats, rabatt_prosent)"
               " VALUES (1, 'Arbeid', '") +
           antall + "', '" + pris + "', '25', '0')";
}

// One record of each kind as the connector would write it wrong, and the command that would post it.
struct Tilfelle {
    const char* navn;
    std::vector<std::string> sql;
    const char* kommando;
    const char* kode;
    const char* felt;  // the field the refusal names
    const char* verdi;
};

const Tilfelle kTilfeller[] = {
    {"kilometer 1e308",
     {kTur + "('2026-03-01', 'Oslo', 'Bergen', 'Kunde', '1e308', '3.5', '3.5e308', 'x')",
      utkast("kjorebok_utkast", "ref_kjoring_id")},
     "aiAktivitet.godkjenn",
     "utenfor_grense",
     "kilometer",
     "1e+308"},
    {"sats 350 kr/km",
     {kTur + "('2026-03-01', 'Oslo', 'Drammen', 'Kunde', '40', '350', '14000', 'x')",
      utkast("kjorebok_utkast", "ref_kjoring_id")},
     "aiAktivitet.godkjenn",
     "utenfor_grense",
     "sats",
     "350"},
    {"tur i 1900",
     {kTur + "('1900-01-01', 'Oslo', 'Drammen', 'Kunde', '40', '3.5', '140', 'x')",
      utkast("kjorebok_utkast", "ref_kjoring_id")},
     "aiAktivitet.godkjenn",
     "utenfor_aapne_aar",
     "Dato",
     "1900-01-01"},
    {"tur i 9999",
     {kTur + "('9999-12-31', 'Oslo', 'Drammen', 'Kunde', '40', '3.5', '140', 'x')",
      utkast("kjorebok_utkast", "ref_kjoring_id")},
     "aiAktivitet.godkjenn",
     "utenfor_aapne_aar",
     "Dato",
     "9999-12-31"},
    {"fast kostnad 1e300",
     {kKostnad + "('Husleie', '1e300', '25', 6300, '2026-03-01', 0, 'x')",
      utkast("fast_kostnad_utkast", "ref_fast_kostnad_id")},
     "aiAktivitet.godkjenn",
     "utenfor_grense",
     "Beløp",
     "1e+300"},
    {"fast kostnad under én øre",
     {kKostnad + "('Husleie', '0.00000000000000000000001', '0', 6300, '2026-03-01', 0, 'x')",
      utkast("fast_kostnad_utkast", "ref_fast_kostnad_id")},
     "aiAktivitet.godkjenn",
     "utenfor_grense",
     "Beløp",
     "1e-23"},
    {"bilagsutkast for 9999-12-31",
     {kBilag + "('1-9999', 1, 9999, '9999-12-31', 'Papir', 0, 'x')", bilagslinje("6800", "400", "0"),
      bilagslinje("1920", "0", "400"), utkast("bilag_kvittering", "ref_bilag_id")},
     "aiAktivitet.godkjenn",
     "utenfor_aapne_aar",
     "Bilagsdato",
     "9999-12-31"},
    {"bilagslinje under én øre",
     {kBilag + "('1-2026', 1, 2026, '2026-03-02', 'Papir', 0, 'x')",
      bilagslinje("6800", "0.00000000000000000000001", "0"), bilagslinje("1920", "0", "0.00000000000000000000001"),
      utkast("bilag_kvittering", "ref_bilag_id")},
     "aiAktivitet.godkjenn",
     "utenfor_grense",
     "Linje 1 debet",
     "1e-23"},
    {"fakturalinje 9999999999999 × 9999999999999",
     {kFaktura, fakturalinje("9999999999999", "9999999999999"), utkast("faktura_utkast", "ref_faktura_id")},
     "aiAktivitet.godkjenn",
     "utenfor_grense",
     "antall",
     "9.999999999998e+25"},
    {"fakturapris under én øre",
     {kFaktura, fakturalinje("1", "0.00000000000000000000001"), utkast("faktura_utkast", "ref_faktura_id")},
     "aiAktivitet.godkjenn",
     "utenfor_grense",
     "prisPerEnhet",
     "1e-23"},
    {"forfalt fast kostnad 1e300",
     {kKostnad + "('Husleie', '1e300', '25', 6300, '2026-03-01', 1, 'x')"},
     "fasteKostnader.bokfor",
     nullptr,
     nullptr,
     "1e+300"},
    {"eiendel til 1e300",
     {"INSERT INTO eiendel (navn, kjop_dato, kjop_beloep, levetid_aar, opprettet) VALUES ('Bil', '2025-01-01', "
      "'1e300', 5, 'x')"},
     "eiendeler.bokfor",
     nullptr,
     nullptr,
     "1e+300"},
    {"periodisering på 1e300",
     {"INSERT INTO periodisering (navn, total_beloep, konto_kostnad, start_dato, antall_maaneder, opprettet) "
      "SELECT 'Forsikring', '1e300', 6300, '2026-01-01', 12, 'x'"},
     "periodisering.bokfor",
     nullptr,
     nullptr,
     "1e+300"},
};

class BokenesDorTabell : public BokenesDor, public ::testing::WithParamInterface<Tilfelle> {};

TEST_P(BokenesDorTabell, ARecordPastTheBoundsIsRefusedWithItsFieldAndValueAndNothingIsWritten) {
    const Tilfelle& t = GetParam();
    const std::int64_t sist = utenfra(t.sql);
    const std::string foer = bytene();

    auto svar = brakvo::test::kjor(kontekst, t.kommando, {{"id", sist}});
    if (t.kode) {
        ASSERT_FALSE(svar.ok) << svar.verdi.dump();
        EXPECT_EQ(svar.verdi["kode"], t.kode) << svar.verdi.dump();
        EXPECT_EQ(svar.verdi["felt"], t.felt) << svar.verdi.dump();
        EXPECT_EQ(svar.verdi["verdi"], t.verdi) << svar.verdi.dump();
        EXPECT_NE(svar.verdi["feil"].get<std::string>().find(t.verdi), std::string::npos) << svar.verdi.dump();
    } else {
        // A periodic run says what it passed over and goes on with the rest.
        ASSERT_TRUE(svar.ok) << svar.verdi.dump();
        EXPECT_EQ(svar.verdi["antall"], 0) << svar.verdi.dump();
        ASSERT_EQ(svar.verdi["feil"].size(), 1u) << svar.verdi.dump();
        EXPECT_NE(svar.verdi["feil"][0].get<std::string>().find(t.verdi), std::string::npos) << svar.verdi.dump();
    }
    EXPECT_EQ(bytene(), foer);
}

INSTANTIATE_TEST_SUITE_P(Utenfra, BokenesDorTabell, ::testing::ValuesIn(kTilfeller), [](const auto& info) {
    std::string navn;
    for (char c : std::string(info.param.navn)) navn += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return navn;
});

// The page's figures meet the same door: what the bridge lets through as a decimal is still refused
// where the books would take less than an øre.
TEST_F(BokenesDor, ThePageIsRefusedAnAmountBelowOneOre) {
    const auto konto = [&](int nummer) {
        auto leie = db();
        return leie->hentEn("SELECT id FROM konto WHERE nummer = $1", {nummer})->heltall("id");
    };
    const std::string bitte = "0.00000000000000000000001";
    const struct {
        const char* kommando;
        Json args;
        const char* felt;
    } tilfeller[] = {
        {"bilagDb.opprett",
         {{"bilag",
           {{"dato", "2026-03-02"},
            {"beskrivelse", "Papir"},
            {"postert", true},
            {"linjer", Json::array({{{"kontoId", konto(6800)}, {"debet", bitte}, {"kredit", "0"}},
                                    {{"kontoId", konto(1920)}, {"debet", "0"}, {"kredit", bitte}}})}}}},
         "Linje 1 debet"},
        {"privatBevegelse.bokfor",
         {{"type", "uttak"}, {"bankKontoId", konto(1920)}, {"beloep", bitte}, {"dato", "2026-03-02"}},
         "Beløp"},
        {"bilagDb.opprett",
         {{"bilag",
           {{"dato", "2028-01-02"},
            {"beskrivelse", "Papir"},
            {"postert", true},
            {"linjer", Json::array({{{"kontoId", konto(6800)}, {"debet", "10"}, {"kredit", "0"}},
                                    {{"kontoId", konto(1920)}, {"debet", "0"}, {"kredit", "10"}}})}}}},
         "Bilagsdato"},
    };
    const std::string foer = bytene();
    for (const auto& t : tilfeller) {
        const Json svar = feil(t.kommando, t.args);
        EXPECT_EQ(svar["felt"], t.felt) << t.kommando << ": " << svar.dump();
    }
    EXPECT_EQ(bytene(), foer);
}

}  // namespace
