/*
 * Exercises the HTTP client against a server on the loopback address, with a small helper that
 * turns an expected failure into its message. A reply with any ordinary status, including 404,
 * comes back as a result. Disallowed addresses, redirects, oversize replies, timeouts and lost
 * connections are thrown as NettverkFeil instead. In each test the routes are registered before
 * the server starts, and only then are requests sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/HttpKlient.h"
#include "support/LoopbackTjener.h"

using namespace brakvo::net;
using namespace std::chrono_literals;

namespace {

// Returns the message of the expected error and checks its code on the way. Without explicit
// limits the client's defaults apply. If nothing is thrown, the failure is recorded and an empty
// text returned.
std::string feilVed(const HttpForesporsel& f, const HttpGrenser& g = {}) {
    try {
        utforHttp(f, g);
    } catch (const NettverkFeil& e) {
        EXPECT_EQ(e.kode(), "nettverk");
        return e.what();
    }
    ADD_FAILURE() << "no error for " << f.url;
    return "";
}

}  // namespace

TEST(HttpKlient, OnlyHttpsOrTheLoopbackAddress) {
    struct {
        const char* url;
        bool tillatt;
    } tilfeller[] = {
        {"https://api.example.org/x", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.0.0.1/x", true},
        {"http://example.org/x", false},
        {"http://localhost:8080/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"ikke en adresse", false},
        {"http://127.0.0.1.example.org/", false},
    };
    // The host is compared as a whole: 127.0.0.1.example.org begins like the loopback address but
    // is refused. The name localhost is refused as well, so only the numeric form may use plain
    // http.
    for (const auto& t : tilfeller) EXPECT_EQ(tillattAdresse(t.url), t.tillatt) << t.url;
    std::string feil = feilVed({"GET", "http://example.org/?token=hemmelig", {}, {}});
    EXPECT_EQ(feil.find("hemmelig"), std::string::npos) << "the address carries the token: never in an error";
}

TEST(HttpKlient, SendsAndReturnsAnyStatusAsItCame) {
    LoopbackTjener t;
    t.tjener.Post("/ekko", [](const httplib::Request& r, httplib::Response& s) {
        // The status depends on the header, so the 201 below proves that the header arrived. The
        // body is echoed to show that it travels unchanged both ways.
        s.status = r.get_header_value("X-Prov") == "1" ? 201 : 500;
        s.set_content(r.body, "application/json");
    });
    t.tjener.Get("/mangler", [](const httplib::Request&, httplib::Response& s) { s.status = 404; });
    t.start();
    HttpSvar svar = utforHttp({"POST", t.url("/ekko"), {{"X-Prov", "1"}}, R"({"a":1})"});
    EXPECT_EQ(svar.status, 201);
    EXPECT_EQ(svar.kropp, R"({"a":1})");
    EXPECT_EQ(svar.innholdstype, "application/json");
    EXPECT_EQ(utforHttp({"GET", t.url("/mangler"), {}, {}}).status, 404);
}

TEST(HttpKlient, RefusesRedirectsOversizeRepliesAndSlowServices) {
    LoopbackTjener t;
    t.tjener.Get("/flytt",
                 [](const httplib::Request&, httplib::Response& s) { s.set_redirect("https://example.org/"); });
    t.tjener.Get("/stor", [](const httplib::Request&, httplib::Response& s) {
        s.set_content(std::string(5000, 'x'), "text/plain");
    });
    t.tjener.Get("/treg", [](const httplib::Request&, httplib::Response& s) {
        std::this_thread::sleep_for(1500ms);
        s.set_content("sent", "text/plain");
    });
    t.start();
    EXPECT_NE(feilVed({"GET", t.url("/flytt"), {}, {}}).find("omdirigering"), std::string::npos);
    EXPECT_EQ(feilVed({"GET", t.url("/stor"), {}, {}}, {10s, 10s, 1000}), "Svaret fra tjenesten var for stort.");
    // The limit is inclusive: a body of exactly 5000 bytes passes with a limit of 5000, while the
    // limit of 1000 above stops it.
    EXPECT_EQ(utforHttp({"GET", t.url("/stor"), {}, {}}, {10s, 10s, 5000}).kropp.size(), 5000u);
    // The handler sleeps for 1500 ms, well past the 300 ms allowed for the answer.
    EXPECT_EQ(feilVed({"GET", t.url("/treg"), {}, {}}, {10s, 300ms, 1000}), "Tjenesten svarte ikke i tide.");
}

TEST(HttpKlient, ANetworkFailureIsANettverkFeil) {
    int port;
    {
        // The server lives only in this inner block. Its port number outlives it, which gives the
        // request below an address where the server no longer answers.
        LoopbackTjener t;
        t.start();
        port = t.port;
    }
    auto feil = feilVed({"GET", "http://127.0.0.1:" + std::to_string(port) + "/", {}, {}});
    EXPECT_EQ(feil.rfind("Fikk ikke kontakt med tjenesten", 0), 0u) << feil;
}
