/*
 * Runs the start-up sequence on a database in a temporary data folder and checks the tables, the
 * settings it returns and the background jobs it starts. The jobs run on their own after
 * kjorOppstart returns, so a test that reads their results calls vent first and then status. Some
 * tests call the functions directly; others go through the commands, where a failure comes back as
 * an answer instead of an exception. The fixture's database and context share one data folder, so
 * what is written through one is met by the other.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <sstream>

#include "app/Oppstart.h"
#include "commands/Kommandoregister.h"
#include "grunn/LokalLagring.h"
#include "support/Filer.h"
#include "support/KommandoTest.h"
#include "support/TempDb.h"

using brakvo::app::Json;
using brakvo::test::FangetLogg;
using brakvo::test::TempDb;

namespace {

// A database in a temporary data folder, as the program finds it (the per-machine store beside it).
class Oppstart : public ::testing::Test {
protected:
    // Declared before kontekst, which is built from its folder. Members are destroyed in reverse
    // order, so the folder outlives the context.
    TempDb tdb{TempDb::SomDataMappe};
    // The sequence alone: no start-up copy or update check of the program's own.
    brakvo::app::Kontekst kontekst{brakvo::test::testOppsett(tdb.mappe())};
    Oppstart() { kontekst.settTilleggsjobber({}); }
    brakvo::db::Tilkobling& db() { return tdb.db(); }
    // The query must return a row and name its column n; the value is compared as text.
    std::string tall(const char* sql) { return db().hentEn(sql)->tekst("n"); }
};

}  // namespace

TEST_F(Oppstart, FirstStartSeedsAndAnswersWithTheNewSettings) {
    FangetLogg logg;
    auto& jobber = kontekst.bakgrunnsjobber();
    Json svar = brakvo::app::kjorOppstart(kontekst, db());
    jobber.vent();

    EXPECT_EQ(tall("SELECT count(*) AS n FROM konto"), "55");
    EXPECT_EQ(tall("SELECT count(*) AS n FROM firma"), "1");
    EXPECT_EQ(svar["konfigurasjon"]["onboardingFullfort"], false);
    EXPECT_EQ(svar["konfigurasjon"]["synligeSeksjoner"],
              Json({"dashboard", "fakturering", "kunder", "rapporter", "innstillinger"}));
    auto start = logg.tekst().find("[Brakvo] Starter seedHvisTom...\n");
    auto ferdig = logg.tekst().find("[Brakvo] Seed ferdig — klar til bruk\n");
    // Both positions must be real before they are compared, since npos is the largest value and
    // would make the order meaningless.
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(ferdig, std::string::npos);
    EXPECT_LT(start, ferdig);
    // With no attachments the check runs (nothing stored yet) and finds nothing.
    EXPECT_EQ(jobber.status()["helsekontroll"]["totalt"], 0);
    EXPECT_EQ(jobber.status()["helsekontroll"]["korrupte"], Json::array());
}

TEST_F(Oppstart, AVatRegisteredCompanyGetsMvaShownOnce) {
    brakvo::app::kjorOppstart(kontekst, db());
    db().kjor("UPDATE firma SET mva_registrert = 1");
    // A registered company whose list lacks mva: the state in which reading the settings adds the
    // section, here at the end of the list.
    db().kjor(R"(UPDATE konfigurasjon SET synlige_seksjoner = '["dashboard","kunder"]')");

    Json forste = brakvo::app::lastInnstillinger(db(), tdb.klokke());
    Json andre = brakvo::app::lastInnstillinger(db(), tdb.klokke());
    EXPECT_EQ(forste["synligeSeksjoner"], Json({"dashboard", "kunder", "mva"}));
    EXPECT_EQ(andre["synligeSeksjoner"], forste["synligeSeksjoner"]);
    EXPECT_EQ(andre["sisteEndret"], forste["sisteEndret"]) << "a list that holds mva is not written again";
}

TEST_F(Oppstart, ACompanyNotVatRegisteredKeepsItsSections) {
    brakvo::app::kjorOppstart(kontekst, db());
    // The company's registration is left as seeding made it, so the empty list must come back
    // empty rather than gain mva.
    db().kjor(R"(UPDATE konfigurasjon SET synlige_seksjoner = '[]')");
    EXPECT_EQ(brakvo::app::lastInnstillinger(db(), tdb.klokke())["synligeSeksjoner"], Json::array());
}

TEST_F(Oppstart, NoSettingsRowGivesNull) {
    db().kjor("DELETE FROM konfigurasjon");
    EXPECT_TRUE(brakvo::app::lastInnstillinger(db(), tdb.klokke()).is_null());
}

TEST_F(Oppstart, TheBackgroundCheckFindsADamagedAttachmentAndKeepsItsResult) {
    // The attachment below refers to bilag 1, so this has to be the first row in the table.
    db().kjor(
        "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet) "
        "VALUES ('1-2026', 1, 2026, '2026-03-05', 'Kvittering', '2026-03-05T08:00:00.000Z')");
    // "JVBERg==" is "%PDF"; the stored hash belongs to other bytes.
    db().kjor(
        "INSERT INTO vedlegg (bilag_id, filnavn, data, mime_type, lagt_til, sha256) VALUES "
        "(1, 'kvittering.pdf', 'JVBERg==', 'application/pdf', '2026-03-05T08:00:00.000Z', $1)",
        {std::string(64, 'a')});
    FangetLogg logg;
    auto& jobber = kontekst.bakgrunnsjobber();
    brakvo::app::kjorOppstart(kontekst, db());
    jobber.vent();

    Json helse = jobber.status()["helsekontroll"];
    ASSERT_EQ(helse["korrupte"].size(), 1u);
    EXPECT_EQ(helse["korrupte"][0]["filnavn"], "kvittering.pdf");
    EXPECT_EQ(helse["korrupte"][0]["bilagId"], 1);
    // The result is also kept as JSON text in the per-machine store, apart from the job status
    // held by the context.
    auto lagret = kontekst.lager().hent("vedlegg-helse-siste");
    ASSERT_TRUE(lagret);
    EXPECT_EQ(Json::parse(*lagret)["korrupte"].size(), 1u);
}

TEST_F(Oppstart, AFailingSeedReachesThePageAsTheCommandsErrorAndStartsNoJobs) {
    // Foreign keys are turned off first because SQLite otherwise deletes a table's rows before
    // dropping it, and rows that refer to them can stop that. Seeding then fails on the absent
    // table, and its error must name it.
    db().kjorSkript("PRAGMA foreign_keys = OFF; DROP TABLE konto;");
    auto svar = brakvo::test::kjor(kontekst, "oppstart.kjor");

    ASSERT_FALSE(svar.ok);
    EXPECT_NE(svar.verdi["feil"].get<std::string>().find("konto"), std::string::npos) << svar.verdi.dump();
    auto status = brakvo::test::kjor(kontekst, "oppstart.bakgrunn");
    ASSERT_TRUE(status.ok);
    // Neither job has a result and ferdig is false, because seeding failed before the jobs were
    // started.
    EXPECT_EQ(status.verdi, Json({{"ferdig", false}, {"helsekontroll", nullptr}, {"oppdatering", nullptr}}));
}

TEST_F(Oppstart, SubAccountsImportedTheOldWayTakeTheirHeadAccountsClass) {
    ASSERT_TRUE(brakvo::test::kjor(kontekst, "oppstart.kjor").ok);
    // Written as an earlier version's import did, on a connection of its own: class = number/1000.
    struct Tilfelle {
        std::int64_t nummer, lagretKlasse, klasse;
    };
    // Dividing by 1000 gives the class only for four digits: 15001 was stored as 15 and 400012 as
    // 400. The expected class equals the first digit, 1 and 4 here. The last two rows already hold
    // the right class and must keep it.
    const std::vector<Tilfelle> tilfeller = {
        {15001, 15, 1}, {19201, 19, 1}, {30001, 30, 3}, {400012, 400, 4}, {27001, 2, 2}, {1580, 1, 1},
    };
    sqlite3* annen = nullptr;
    ASSERT_EQ(sqlite3_open(tdb.fil().c_str(), &annen), SQLITE_OK);
    for (const auto& t : tilfeller) {
        const std::string sql = "INSERT INTO konto (nummer, navn, klasse, mva_kode, inngaaende_saldo, aktiv) VALUES (" +
                                std::to_string(t.nummer) + ", 'Importert', " + std::to_string(t.lagretKlasse) +
                                ", 0, '0', 1)";
        ASSERT_EQ(sqlite3_exec(annen, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(annen);
    }
    // Closed before the next start, so the correction does not run beside another open connection
    // to the file.
    sqlite3_close(annen);

    // Reads number and class through the command, so the test sees what a caller of kontoDb.alle
    // gets. Comparing two whole maps later also reveals a change to an account outside the table
    // above.
    auto klasser = [&] {
        std::map<std::int64_t, std::int64_t> ut;
        for (const auto& k : brakvo::test::kjor(kontekst, "kontoDb.alle").verdi)
            ut[k["nummer"].get<std::int64_t>()] = k["klasse"].get<std::int64_t>();
        return ut;
    };
    ASSERT_TRUE(brakvo::test::kjor(kontekst, "oppstart.kjor").ok);
    const auto etterForste = klasser();
    for (const auto& t : tilfeller) EXPECT_EQ(etterForste.at(t.nummer), t.klasse) << t.nummer;
    // The head account of 19201 must come through the correction with its own class unchanged.
    EXPECT_EQ(etterForste.at(1920), 1);

    ASSERT_TRUE(brakvo::test::kjor(kontekst, "oppstart.kjor").ok);
    EXPECT_EQ(klasser(), etterForste) << "a second start changes nothing";
}
