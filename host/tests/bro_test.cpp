/*
 * Checks the bridge between the page and the commands, mostly by handing Bro a finished request
 * and reading its answer without a socket. A request for a command must pass the checks on method,
 * host, origin, key, size and body before the dispatcher runs; assets need the right host but no
 * key. The dispatcher is a stub that counts its runs in kjort, so a refusal can be shown to have
 * run nothing. The last test puts the same Bro behind a real loopback server.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>

#include "bridge/Bro.h"
#include "bridge/BroTjener.h"
#include "bridge/InvokeNokkel.h"

using namespace brakvo::host;

namespace {

// No socket is opened on this port in the fixture's tests; it is the number Bro expects to see in
// Host and Origin.
constexpr int kPort = 4711;

// nokkel and kjort are declared before bro because members are initialised in that order, and bro
// takes the key and a function that uses the counter.
struct BroFixture : ::testing::Test {
    std::string nokkel = nyInvokeNokkel();
    std::atomic<int> kjort{0};
    // The stub echoes the command and arguments it was given, which lets a test see exactly what
    // Bro passed on. The name "feiler" makes it answer with an error instead.
    Bro bro{kPort, nokkel, Ressurstabell::innebygd(), [this](std::string_view cmd, const nlohmann::json& args) {
                ++kjort;
                if (cmd == "feiler") return Utfall{false, R"({"feil":"Det gikk galt.","kode":"x"})"};
                return Utfall{true, nlohmann::json({{"cmd", cmd}, {"args", args}}).dump()};
            }};

    // A request that passes every check. The refusal tests start from it and spoil one thing, so
    // the answer can be tied to that change.
    Foresporsel ipc(std::string kropp = R"({"cmd":"database_info","args":{}})") {
        return {"POST", "/ipc", "127.0.0.1:4711", "http://127.0.0.1:4711", nokkel, std::move(kropp)};
    }
    // Gives the first header with exactly this name, upper and lower case included. A missing
    // header reads as empty.
    static std::string hode(const BroSvar& s, const std::string& navn) {
        for (const auto& [n, v] : s.hoder)
            if (n == navn) return v;
        return "";
    }
};

}  // namespace

TEST(InvokeNokkel, ThirtyTwoRandomBytesInHexComparedWhole) {
    std::string a = nyInvokeNokkel(), b = nyInvokeNokkel();
    // Two hex digits for each of the 32 bytes.
    EXPECT_EQ(a.size(), 64u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
    EXPECT_TRUE(nokkelStemmer(a, a));
    EXPECT_FALSE(nokkelStemmer(a, b));
    // A key cut to 63 characters and one with a character added are both refused, so a matching
    // beginning is not enough.
    EXPECT_FALSE(nokkelStemmer(a, a.substr(0, 63)));
    EXPECT_FALSE(nokkelStemmer(a, a + "0"));
    EXPECT_FALSE(nokkelStemmer("", ""));
}

TEST_F(BroFixture, AGoodRequestRunsTheCommandWithItsArguments) {
    BroSvar s = bro.behandle(ipc(R"({"cmd":"plugin:path|join","args":{"paths":["a"]}})"));
    EXPECT_EQ(s.status, 200);
    EXPECT_EQ(s.innholdstype, "application/json");
    EXPECT_EQ(nlohmann::json::parse(s.kropp), nlohmann::json::parse(R"({"cmd":"plugin:path|join","args":{"paths":["a"]}})"));
    EXPECT_EQ(kjort, 1);

    // Absent or null args are an empty object; a request without Origin (no page) is let through.
    Foresporsel utenOrigin = ipc(R"({"cmd":"x","args":null})");
    utenOrigin.origin.reset();
    EXPECT_EQ(nlohmann::json::parse(bro.behandle(utenOrigin).kropp)["args"], nlohmann::json::object());
}

TEST_F(BroFixture, ACommandErrorIsAnErrorStatusWithFeilAndKode) {
    // The dispatcher's failure becomes status 400, with its JSON passed on unchanged so the page
    // can read both feil and kode.
    BroSvar s = bro.behandle(ipc(R"({"cmd":"feiler"})"));
    EXPECT_EQ(s.status, 400);
    EXPECT_EQ(nlohmann::json::parse(s.kropp), nlohmann::json::parse(R"({"feil":"Det gikk galt.","kode":"x"})"));
}

TEST_F(BroFixture, EveryRefusalRunsNoCommand) {
    // Each case changes one field of a good request. The key that is one byte off swaps its last
    // character for "1" if it was "0" and for "0" otherwise, so it always differs. The oversize
    // body is one byte above the limit. "localhost" is refused although it usually names the same
    // machine, because Host is compared as text.
    struct Tilfelle {
        const char* hva;
        std::function<void(Foresporsel&)> endre;
        int status;
        const char* kode;
    } tilfeller[] = {
        {"no key", [](Foresporsel& f) { f.nokkel.reset(); }, 401, "ugyldig_nokkel"},
        {"empty key", [](Foresporsel& f) { f.nokkel = ""; }, 401, "ugyldig_nokkel"},
        {"wrong key", [](Foresporsel& f) { f.nokkel = nyInvokeNokkel(); }, 401, "ugyldig_nokkel"},
        {"key of one byte off", [](Foresporsel& f) { (*f.nokkel)[63] = (*f.nokkel)[63] == '0' ? '1' : '0'; }, 401, "ugyldig_nokkel"},
        {"foreign Host (DNS rebinding)", [](Foresporsel& f) { f.host = "evil.example:4711"; }, 403, "ugyldig_vert"},
        {"localhost instead of the address", [](Foresporsel& f) { f.host = "localhost:4711"; }, 403, "ugyldig_vert"},
        {"other port in Host", [](Foresporsel& f) { f.host = "127.0.0.1:4712"; }, 403, "ugyldig_vert"},
        {"no Host", [](Foresporsel& f) { f.host.reset(); }, 403, "ugyldig_vert"},
        {"foreign Origin", [](Foresporsel& f) { f.origin = "http://evil.example"; }, 403, "ugyldig_opprinnelse"},
        {"null Origin", [](Foresporsel& f) { f.origin = "null"; }, 403, "ugyldig_opprinnelse"},
        {"https Origin of the same host", [](Foresporsel& f) { f.origin = "https://127.0.0.1:4711"; }, 403, "ugyldig_opprinnelse"},
        {"oversize body", [](Foresporsel& f) { f.kropp = std::string(kMaksForesporsel + 1, ' '); }, 413, "for_stor"},
        {"GET /ipc", [](Foresporsel& f) { f.metode = "GET"; }, 405, "ugyldig_metode"},
        {"body not JSON", [](Foresporsel& f) { f.kropp = "cmd=database_info"; }, 400, "ugyldig_foresporsel"},
        {"cmd not text", [](Foresporsel& f) { f.kropp = R"({"cmd":7})"; }, 400, "ugyldig_foresporsel"},
        {"no cmd", [](Foresporsel& f) { f.kropp = R"({"args":{}})"; }, 400, "ugyldig_foresporsel"},
    };
    for (const auto& t : tilfeller) {
        Foresporsel f = ipc();
        t.endre(f);
        BroSvar s = bro.behandle(f);
        EXPECT_EQ(s.status, t.status) << t.hva;
        EXPECT_EQ(nlohmann::json::parse(s.kropp)["kode"], t.kode) << t.hva;
        // Without this header a browser keeps the answer from a page of another origin.
        EXPECT_EQ(hode(s, "Access-Control-Allow-Origin"), "") << t.hva;
    }
    // Checked after the loop, so one count covers all the cases.
    EXPECT_EQ(kjort, 0);
}

TEST_F(BroFixture, AssetsNeedNoKeyButTheRightHostAndCarryThePolicy) {
    // The two nullopt values are Origin and the key: a browser opening the page sends neither.
    BroSvar s = bro.behandle({"GET", "/", "127.0.0.1:4711", std::nullopt, std::nullopt, ""});
    EXPECT_EQ(s.status, 200);
    EXPECT_EQ(s.innholdstype, "text/html; charset=utf-8");
    EXPECT_NE(s.kropp.find("<div id=\"root\">"), std::string::npos);
    // rfind from position 0 tests the beginning only, which leaves room for more sources and
    // directives after it.
    EXPECT_EQ(hode(s, "Content-Security-Policy").rfind("default-src 'self'; script-src 'self'", 0), 0u);
    EXPECT_EQ(hode(s, "X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(hode(s, "Access-Control-Allow-Origin"), "");

    EXPECT_EQ(bro.behandle({"GET", "/", "evil.example:4711", std::nullopt, std::nullopt, ""}).status, 403);
    EXPECT_EQ(bro.behandle({"DELETE", "/index.html", "127.0.0.1:4711", std::nullopt, std::nullopt, ""}).status, 405);
    EXPECT_EQ(kjort, 0);
}

TEST(BroTjener, ServesOnLoopbackAndRefusesOversizeBodiesBeforeAnyCommand) {
    std::string nokkel = nyInvokeNokkel();
    std::atomic<int> kjort{0};
    // Port 0 lets the system choose a free one. Bro compares Host with its port, so it is made by
    // a function that receives the number once it is known. nokkel and kjort are captured by
    // reference and are declared first, so they outlive the server.
    BroTjener tjener(0, [&](int port) {
        return std::make_unique<Bro>(port, nokkel, Ressurstabell::innebygd(), [&](std::string_view, const nlohmann::json&) {
            ++kjort;
            return Utfall{true, "42"};
        });
    });
    tjener.start();
    ASSERT_GT(tjener.port(), 0);
    httplib::Client klient("127.0.0.1", tjener.port());
    httplib::Headers hoder{{"X-Brakvo-Key", nokkel}};

    auto ok = klient.Post("/ipc", hoder, R"({"cmd":"a.b"})", "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "42");

    // The server may close the connection while the client is still sending, and then there is no
    // response to read. The status is therefore checked only if one arrived; the count at the end
    // holds in both cases.
    auto stor = klient.Post("/ipc", hoder, std::string(kMaksForesporsel + 10, 'x'), "application/json");
    if (stor) {
        EXPECT_EQ(stor->status, 413);
    }
    // A new client without the key, so the page is fetched on a connection the refused body has
    // not touched.
    auto side = httplib::Client("127.0.0.1", tjener.port()).Get("/");
    ASSERT_TRUE(side);
    EXPECT_EQ(side->status, 200);
    // Only the first post ran a command; the oversize body and the page did not.
    EXPECT_EQ(kjort, 1);
    tjener.stopp();
}
