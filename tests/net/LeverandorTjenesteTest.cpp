/*
 * Checks how the supplier service finds its address and token, and how it then sends requests and
 * reports failures. Settings come from the environment values passed in or from a local storage
 * file, and both parts must be present. Requests run against a loopback server whose handlers
 * record the token they receive. The storage lies in a temporary directory that is removed before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "grunn/LokalLagring.h"
#include "net/LeverandorTjeneste.h"
#include "support/LoopbackTjener.h"

using namespace brakvo;
using namespace brakvo::net;
namespace fs = std::filesystem;

namespace {

struct Leverandor : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path mappe = fs::temp_directory_path() / ("brakvo-leverandor-" + std::to_string(::getpid()));
    brakvo::grunn::LokalLagring lager{mappe / brakvo::grunn::kLokalLagringFil};
    // The look-up asks the storage at each call, so values set later in a test are seen without
    // building it again.
    Innstilling lagring = [this](std::string_view nokkel) { return lager.hent(nokkel); };
    LoopbackTjener t;

    void SetUp() override { fs::remove_all(mappe); }
    void TearDown() override { fs::remove_all(mappe); }
};

}  // namespace

TEST_F(Leverandor, TheSettingsComeFromLocalStorageOrTheEnvironmentNeverFromTheProgram) {
    EXPECT_FALSE(leverandorKonfig({}, lagring));
    lager.sett(kLeverandorUrlNokkel, "https://leverandor.example/");
    EXPECT_FALSE(leverandorKonfig({}, lagring)) << "an address without a token is no configuration";
    lager.sett(kLeverandorTokenNokkel, "lagret-token");
    auto k = leverandorKonfig({}, lagring);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->baseUrl, "https://leverandor.example/");
    EXPECT_EQ(k->token, "lagret-token");

    // The values are given by position, the second being the address and the third the token. Both
    // differ from the stored ones, which shows that the environment wins over local storage.
    k = leverandorKonfig({std::nullopt, "http://127.0.0.1:9/", "test-token", std::nullopt, std::nullopt, std::nullopt},
                         lagring);
    EXPECT_EQ(k->baseUrl, "http://127.0.0.1:9/");
    EXPECT_EQ(k->token, "test-token");

    // The constructor itself refuses plain http to a host other than the loopback address, so no
    // request is needed to find out.
    EXPECT_THROW(LeverandorTjeneste({"http://leverandor.example", "x"}), grunn::BrakvoFeil);
}

TEST_F(Leverandor, PostCarriesTheTokenInTheBodyAndGetInTheQuery) {
    // The handlers fill these by reference, so they must outlive the requests. They are read after
    // the matching call has returned.
    std::string mottattToken, mottattQuery;
    t.tjener.Post("/api/send-faktura", [&](const httplib::Request& r, httplib::Response& s) {
        mottattToken = nlohmann::json::parse(r.body).value("token", "");
        s.set_content(R"({"ok":true})", "application/json");
    });
    t.tjener.Get("/kvittering/sjekk", [&](const httplib::Request& r, httplib::Response& s) {
        mottattQuery = r.get_param_value("token");
        s.set_content(R"({"kvitteringer":[]})", "application/json");
    });
    t.start();
    // The token has a space, an ampersand and an equals sign. Unescaped in a query, the ampersand
    // would end the value early and the server would see only a part of it. The base address ends
    // in a slash and the paths begin with one, yet the routes still match.
    LeverandorTjeneste lev({t.url("/"), "tok en&="});
    // post() gives back parsed JSON, whereas hent() below gives the reply's text as it came.
    EXPECT_EQ(lev.post("/api/send-faktura", {{"til_epost", "a@b.no"}}), nlohmann::json({{"ok", true}}));
    EXPECT_EQ(mottattToken, "tok en&=");
    EXPECT_EQ(lev.hent("/kvittering/sjekk"), R"({"kvitteringer":[]})");
    EXPECT_EQ(mottattQuery, "tok en&=");
}

TEST_F(Leverandor, AFailedReplyGivesFeilElseMeldingElseTheStatus) {
    struct {
        const char* sti;
        int status;
        const char* kropp;
        const char* feil;
    } tilfeller[] = {
        {"/a", 400, R"({"feil":"Ugyldig e-post","melding":"annet"})", "Ugyldig e-post"},
        {"/b", 502, R"({"melding":"Relé nede"})", "Relé nede"},
        {"/c", 503, "Service Unavailable", "HTTP 503"},
        {"/d", 500, R"({"feil":""})", "HTTP 500"},
    };
    // Each handler captures its own copy of the row, so every route keeps its own status and body.
    // An empty "feil" counts as absent, and a body that is not JSON falls back to the status even
    // though it is labelled as JSON.
    for (const auto& c : tilfeller)
        t.tjener.Post(c.sti, [c](const httplib::Request&, httplib::Response& s) {
            s.status = c.status;
            s.set_content(c.kropp, "application/json");
        });
    t.start();
    LeverandorTjeneste lev({t.url(), "x"});
    for (const auto& c : tilfeller) {
        try {
            lev.post(c.sti, nlohmann::json::object());
            // Reached only if a failed status is returned as a normal reply.
            ADD_FAILURE() << c.sti;
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_STREQ(e.what(), c.feil) << c.sti;
        }
    }
}

TEST_F(Leverandor, WithoutSettingsTheServiceSaysItIsNotSetUp) {
    try {
        // Both sources are empty here: no environment values are given, and the storage directory
        // was removed in SetUp.
        LeverandorTjeneste::fraInnstillinger({}, lagring);
        ADD_FAILURE();
    } catch (const grunn::BrakvoFeil& e) {
        EXPECT_EQ(e.kode(), "ikke_konfigurert");
    }
}
