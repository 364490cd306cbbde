/*
 * Runs the host's own commands and checks the replies the page would get, mostly as JSON text from
 * Kommandoruter. The fixture builds the core context and the router lazily from environment
 * variables, so each test places its MiljoVakt guards first and only then sends a command. Command
 * replies go through kjor, which parses them, or straight from utfor where the exact text or the
 * threading matters. Tests that write under a temporary folder let go of router and core before
 * deleting it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>

#include "bridge/AppKontekst.h"
#include "EgneKommandoer.h"
#include "bridge/Kommandoruter.h"
#include "MiljoVakt.h"
#include "platform/BrukerMapper.h"
#include "support/KartStandin.h"
#include "Svarformvakt.h"

using namespace brakvo::host;
namespace fs = std::filesystem;

namespace {

struct Ruter : ::testing::Test {
    AppKontekst kontekst = byggAppKontekst();
    Plattformtjenester tjenester;
    const brakvo::commands::Register kjernekommandoer = brakvo::commands::byggRegister();
    std::unique_ptr<brakvo::app::Kontekst> kjerne;
    // Declared after everything it is built from, so it is destroyed first when the fixture goes
    // away.
    std::unique_ptr<Kommandoruter> ruter_;

    // Built at the first command, from the environment as the test has set it (as the host does
    // once at start-up).
    Kommandoruter& ruter() {
        // Only the first call builds anything. A guard placed after it comes too late for the
        // setup read here, and kjerne is null until then.
        if (!ruter_) {
            kjerne = std::make_unique<brakvo::app::Kontekst>(
                brakvo::app::oppsettFraMiljo([](const char* navn) -> std::optional<std::string> {
                    // getenv gives null for an unset variable, which becomes nullopt. A variable
                    // set to "" stays a present, empty string, so the core can tell the two apart.
                    const char* v = std::getenv(navn);
                    return v ? std::optional<std::string>(v) : std::nullopt;
                }));
            ruter_ =
                std::make_unique<Kommandoruter>(kontekst.tillatelser, tjenester, "main", kjernekommandoer, *kjerne);
        }
        return *ruter_;
    }

    // Sends one command and returns its parsed reply. Failures must be JSON too, since parse
    // throws on anything else and that fails the test. A mismatch in ok is recorded with EXPECT,
    // because ASSERT cannot be used in a function that returns a value.
    nlohmann::json kjor(std::string_view cmd, const nlohmann::json& args, bool forventOk) {
        Utfall u = ruter().utfor(cmd, args);
        EXPECT_EQ(u.ok, forventOk) << cmd << ": " << u.json;
        auto svar = nlohmann::json::parse(u.json);
        if (u.ok) forventSvarform(std::string(cmd), svar);
        return svar;
    }
};

}  // namespace

TEST(EgneKommandoer, EachOfTheEightIsFoundByItsExactNameOnly) {
    const char* navn[] = {
        "database_info",     "mcp_heartbeat",           "mcp_server_info",          "maps_distance_km",
        "maps_autocomplete", "sjekk_claude_tilkobling", "koble_til_claude_desktop", "reparer_migrasjon_checksums"};
    for (std::string n : navn) {
        const EgenKommando* k = finnEgenKommando(n);
        // ASSERT rather than EXPECT, since the next line dereferences k.
        ASSERT_NE(k, nullptr) << n;
        EXPECT_EQ(k->navn, n);
        EXPECT_EQ(finnEgenKommando(n + " "), nullptr) << "trailing blank: " << n;
        std::string stor = n;
        // Changes the first letter only, so "database_info" is looked up as "Database_info". With
        // the trailing blank and the cut "database_inf", this rules out trimming, case folding and
        // prefix matching.
        stor[0] = static_cast<char>(std::toupper(stor[0]));
        EXPECT_EQ(finnEgenKommando(stor), nullptr) << "one letter's case: " << n;
        EXPECT_EQ(finnEgenKommando(n.substr(0, n.size() - 1)), nullptr) << "prefix: " << n;
    }
    EXPECT_TRUE(finnEgenKommando("maps_distance_km")->somOppgave);
    EXPECT_TRUE(finnEgenKommando("reparer_migrasjon_checksums")->somOppgave);
    EXPECT_FALSE(finnEgenKommando("database_info")->somOppgave);
}

TEST_F(Ruter, ANameThatOnlyResemblesAnOwnCommandIsDeclinedAsUnknown) {
    for (const char* navn : {"Database_info", "database_info ", "database_infO", "DATABASE_INFO"}) {
        auto svar = kjor(navn, nlohmann::json::object(), false);
        EXPECT_EQ(svar["kode"], "ukjent_kommando") << navn;
    }
}

// Covers a missing argument and one of the wrong type. The message must hold both names, so that a
// failure in the page can be traced to its call.
TEST_F(Ruter, ArgumentErrorsNameTheArgumentAndTheCommand) {
    struct Tilfelle {
        const char* kommando;
        nlohmann::json args;
        const char* argument;
    } tilfeller[] = {
        {"koble_til_claude_desktop", nlohmann::json::object(), "skrivetilgang"},
        {"koble_til_claude_desktop", {{"skrivetilgang", "ja"}}, "skrivetilgang"},
        {"maps_distance_km", {{"fra", "Oslo"}, {"til", 12}}, "til"},
        {"maps_autocomplete", nlohmann::json::object(), "input"},
    };
    for (const auto& t : tilfeller) {
        auto svar = kjor(t.kommando, t.args, false);
        EXPECT_EQ(svar["kode"], "ugyldig_argument") << t.kommando;
        EXPECT_NE(svar["feil"].get<std::string>().find(t.argument), std::string::npos) << svar;
        EXPECT_NE(svar["feil"].get<std::string>().find(t.kommando), std::string::npos) << svar;
    }
}

TEST_F(Ruter, TheMapCommandsAnswerFromTheServiceAsTasks) {
    brakvo::test::KartStandin google;
    // The process id keeps parallel runs apart. Removing the folder first clears what an earlier
    // run with the same id may have left.
    fs::path tmp = fs::temp_directory_path() / ("brakvo-kart-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    MiljoVakt url("BRAKVO_GOOGLE_MAPS_URL", google.url());
    MiljoVakt xdg("XDG_CONFIG_HOME", tmp.string());
    MiljoVakt token("BRAKVO_LEVERANDOR_TOKEN", "");
    // Called for its side effect: the next block uses kjerne, which does not exist before the
    // router is built.
    ruter();
    {
        auto leie = kjerne->database().leie();
        leie->kjor("INSERT INTO firma (navn, regnskapsaar_start, google_maps_api_key) VALUES ('F', '2026-01-01', 'k')");
    }
    // The distance comes back as a JSON string, not a number, so the comparison is with "463.2" in
    // quotes.
    EXPECT_EQ(kjor("maps_distance_km", {{"fra", "Oslo"}, {"til", "Bergen"}}, true), "463.2");
    EXPECT_EQ(kjor("maps_distance_km", {{"fra", "Oslo"}, {"til", "Longyearbyen"}}, false)["feil"],
              "Fant ingen kjørerute mellom adressene");
    EXPECT_EQ(kjor("maps_autocomplete", {{"input", "Storgata"}}, true)[1], "Storgata 1, Tromsø, Norge");
    // The router was built on *kjerne, so it goes first. Both go before the folder that
    // XDG_CONFIG_HOME points to is deleted.
    ruter_.reset();
    kjerne.reset();
    fs::remove_all(tmp);
}

TEST_F(Ruter, DatabaseInfoComputesThePathsInOrderAndCreatesNothing) {
    fs::path tmp = fs::temp_directory_path() / ("brakvo-dbinfo-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    MiljoVakt xdg("XDG_CONFIG_HOME", tmp.string());

    // Calls utfor directly because the raw text is compared below. Parsing into nlohmann::json
    // would sort the keys and hide their order.
    Utfall u = ruter().utfor("database_info", nlohmann::json::object());
    ASSERT_TRUE(u.ok) << u.json;
    std::string mappe = (tmp / "no.tarnelo.brakvo").string();
    EXPECT_EQ(u.json, "{\"url\":\"sqlite:brakvo.db\",\"file_name\":\"brakvo.db\",\"app_config_dir\":\"" + mappe +
                          "\",\"absolute_path\":\"" + mappe + "/brakvo.db\",\"is_dev\":false}");
    EXPECT_TRUE(fs::is_empty(tmp));
    fs::remove_all(tmp);
}

TEST_F(Ruter, DatabaseInfoCarriesAPathThatIsNotUtf8AsReplacementCharacters) {
    // The byte 0xFF never occurs in UTF-8. The literal is split because "\xffb" would take the b
    // as another hex digit.
    MiljoVakt xdg("XDG_CONFIG_HOME",
                  "/tmp/\xff"
                  "b");
    auto svar = kjor("database_info", nlohmann::json::object(), true);
    // EF BF BD is U+FFFD in UTF-8: one replacement character for the one bad byte, with the b
    // after it kept.
    EXPECT_EQ(svar["app_config_dir"],
              "/tmp/\xEF\xBF\xBD"
              "b/no.tarnelo.brakvo");
}

TEST_F(Ruter, DatabaseInfoFailsWithItsMessageWhenNoDataFolderCanBeFound) {
    MiljoVakt xdg("XDG_CONFIG_HOME", "");
    MiljoVakt home("HOME", "");
    auto svar = kjor("database_info", nlohmann::json::object(), false);
    // rfind with position 0 tests for a prefix. The reason that follows the colon is left open.
    EXPECT_EQ(svar["feil"].get<std::string>().rfind("Kunne ikke finne appens config-mappe: ", 0), 0u) << svar;
}

TEST(BrukerMapperUtenHjem, WithoutHomeTheProgramStillStartsAndOnlyTheMissingFoldersAreMissing) {
    MiljoVakt home("HOME", "");
    fs::path tmp = fs::temp_directory_path() / ("brakvo-utenhjem-" + std::to_string(::getpid()));
    // appData follows from the data folder passed in here, not from HOME, which is why it is still
    // known below while home and document are not.
    const BrukerMapper m = BrukerMapper::fraMiljo(brakvo::grunn::DataMappe::fra(tmp.string(), std::nullopt));
    EXPECT_FALSE(m.etterNavn("home"));
    EXPECT_FALSE(m.etterNavn("document"));
    EXPECT_EQ(m.etterNavn("appData"), tmp / "no.tarnelo.brakvo");
    EXPECT_TRUE(m.etterNavn("temp"));
    const BrukerMapper ingen = BrukerMapper::fraMiljo(brakvo::grunn::DataMappe());
    EXPECT_FALSE(ingen.etterNavn("appData")) << "no data folder: database_info says why, the start goes on";
}

TEST_F(Ruter, SeveralTaskCommandsMayRunAtOnceAndEachGetsItsReply) {
    // The router is made once, before the threads: the fixture makes it lazily and unguarded.
    Kommandoruter& r = ruter();
    std::vector<std::future<Utfall>> svar;
    svar.reserve(8);
    for (int i = 0; i < 8; ++i)
        svar.push_back(std::async(std::launch::async,
                                  [&r] { return r.utfor("reparer_migrasjon_checksums", nlohmann::json::object()); }));
    // get waits for the thread and rethrows what it threw. Only a non-empty reply is required, not
    // a successful repair.
    for (auto& s : svar) EXPECT_FALSE(s.get().json.empty());
}

// A map service that never answers must not take the task runtime: while six look-ups hang in
// it, the other task command still answers, before any look-up has come back.
TEST_F(Ruter, LookUpsHungInTheMapServiceLeaveTheOtherTaskCommandsFree) {
    brakvo::test::KartStandin google;
    fs::path tmp = fs::temp_directory_path() / ("brakvo-kart-hengt-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    MiljoVakt url("BRAKVO_GOOGLE_MAPS_URL", google.url());
    MiljoVakt xdg("XDG_CONFIG_HOME", tmp.string());
    MiljoVakt token("BRAKVO_LEVERANDOR_TOKEN", "");
    Kommandoruter& r = ruter();
    {
        auto leie = kjerne->database().leie();
        leie->kjor("INSERT INTO firma (navn, regnskapsaar_start, google_maps_api_key) VALUES ('F', '2026-01-01', 'k')");
    }
    google.hold();
    // Declared before the futures: one from std::async waits in its destructor, so the counter
    // outlives the threads that add to it.
    std::atomic<int> ferdige{0};
    std::vector<std::future<Utfall>> oppslag;
    oppslag.reserve(6);
    for (int i = 0; i < 6; ++i)
        oppslag.push_back(std::async(std::launch::async, [&r, &ferdige, i] {
            Utfall u = r.utfor("maps_distance_km", {{"fra", "Oslo"}, {"til", "Sted " + std::to_string(i)}});
            ++ferdige;
            return u;
        }));
    // Without this wait the fast command could run before the look-ups had reached the service,
    // and the test would prove nothing.
    google.ventPaaKall(6);

    const Utfall rask = r.utfor("reparer_migrasjon_checksums", nlohmann::json::object());
    EXPECT_TRUE(rask.ok) << rask.json;
    // Zero finished look-ups shows that the reply came while all six were still waiting.
    EXPECT_EQ(ferdige.load(), 0) << "the fast command waited for the hung look-ups";

    // Must come before get, which would otherwise wait for replies that are being held back.
    google.slipp();
    for (auto& o : oppslag) EXPECT_EQ(o.get().json, "\"463.2\"");
    ruter_.reset();
    kjerne.reset();
    fs::remove_all(tmp);
}

TEST_F(Ruter, CoreCommandsAreReachedByTheirName) {
    auto svar = kjor("finnesIkke.iKjernen", nlohmann::json::object(), false);
    EXPECT_EQ(svar["feil"], "Ukjent kommando: finnesIkke.iKjernen");
}

TEST_F(Ruter, ChecksumRepairWithoutADatabaseAnswersIngenDbAndCreatesNothing) {
    fs::path tmp = fs::temp_directory_path() / ("brakvo-reparer-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    MiljoVakt xdg("XDG_CONFIG_HOME", tmp.string());
    // A missing database is a successful reply with its own value, not an error, hence true for
    // forventOk.
    EXPECT_EQ(kjor("reparer_migrasjon_checksums", nlohmann::json::object(), true), "ingen-db");
    EXPECT_TRUE(fs::is_empty(tmp));
    fs::remove_all(tmp);
}
