/*
 * Tests the bridge at two levels. Through BroFixture, requests are handed directly to
 * Bro::behandle, which checks key, host, origin, method, size and nesting before the command
 * handler runs. The BroTjener tests go over real loopback sockets and cover what only a server
 * shows: holding the port, parallel calls, compression, deadlines and an orderly stop. Handlers
 * count their runs where a test must prove that a refused request had no effect. Port 0 lets the
 * system choose a free port, which the server passes to the function that builds its Bro.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "bridge/Bro.h"
#include "bridge/BroTjener.h"
#include "bridge/InvokeNokkel.h"

using namespace brakvo::host;

namespace {

// No socket is opened on this port in the fixture's tests; it is only the number that Host and
// Origin are compared with.
constexpr int kPort = 4711;

struct BroFixture : ::testing::Test {
    // The key and the counter are declared before bro because bro is built from the key and its
    // handler reaches the counter through this.
    std::string nokkel = nyInvokeNokkel();
    std::atomic<int> kjort{0};
    Bro bro{kPort, nokkel, Ressurstabell::innebygd(), [this](std::string_view cmd, const nlohmann::json& args) {
                ++kjort;
                if (cmd == "feiler") return Utfall{false, R"({"feil":"Det gikk galt.","kode":"x"})"};
                // Echoes the command and its arguments, so a test can read from the reply what the
                // handler was actually given.
                return Utfall{true, nlohmann::json({{"cmd", cmd}, {"args", args}}).dump()};
            }};

    // A request that passes every check, in field order: method, path, Host, Origin, key, body.
    // Tests change one field at a time from here.
    Foresporsel ipc(std::string kropp = R"({"cmd":"database_info","args":{}})") {
        return {"POST", "/ipc", "127.0.0.1:4711", "http://127.0.0.1:4711", nokkel, std::move(kropp)};
    }
    static std::string hode(const BroSvar& s, const std::string& navn) {
        for (const auto& [n, v] : s.hoder)
            if (n == navn) return v;
        // A missing header and an empty one look the same here, so comparing with "" checks that a
        // header was not sent with a value.
        return "";
    }
};

}  // namespace

TEST(InvokeNokkel, ThirtyTwoRandomBytesInHexComparedWhole) {
    std::string a = nyInvokeNokkel(), b = nyInvokeNokkel();
    // 32 bytes at two hex digits each make 64 characters.
    EXPECT_EQ(a.size(), 64u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
    EXPECT_TRUE(nokkelStemmer(a, a));
    EXPECT_FALSE(nokkelStemmer(a, b));
    // A correct beginning is not enough, and neither is the whole key with something after it.
    EXPECT_FALSE(nokkelStemmer(a, a.substr(0, 63)));
    EXPECT_FALSE(nokkelStemmer(a, a + "0"));
    // Two empty texts are equal but still refused, so an unset key cannot be matched by sending
    // none.
    EXPECT_FALSE(nokkelStemmer("", ""));
}

TEST_F(BroFixture, AGoodRequestRunsTheCommandWithItsArguments) {
    BroSvar s = bro.behandle(ipc(R"({"cmd":"plugin:path|join","args":{"paths":["a"]}})"));
    EXPECT_EQ(s.status, 200);
    EXPECT_EQ(s.innholdstype, "application/json");
    EXPECT_EQ(nlohmann::json::parse(s.kropp),
              nlohmann::json::parse(R"({"cmd":"plugin:path|join","args":{"paths":["a"]}})"));
    EXPECT_EQ(kjort, 1);

    // Absent or null args are an empty object; a request without Origin (no page) is let through.
    Foresporsel utenOrigin = ipc(R"({"cmd":"x","args":null})");
    utenOrigin.origin.reset();
    EXPECT_EQ(nlohmann::json::parse(bro.behandle(utenOrigin).kropp)["args"], nlohmann::json::object());

    // Nesting up to the limit, counted over the whole request, passes; brackets in texts are no nesting.
    std::string dyp = "[]";
    // Starts at one pair of brackets and adds kMaksNesting - 3 more, giving kMaksNesting - 2. The
    // request's own object and args supply the last two, which lands exactly on the limit: 62 + 2
    // = 64.
    for (int i = 1; i < kMaksNesting - 2; ++i) dyp.insert(0, "[").append("]");
    const std::string klammer(1000, '[');
    // The text t begins with an escaped quote followed by 1000 brackets. A depth count that took
    // that quote for the end of the text would count the brackets and refuse the request.
    BroSvar grense = bro.behandle(ipc(R"({"cmd":"x","args":{"a":)" + dyp + R"(,"t":"\")" + klammer + R"("}})"));
    EXPECT_EQ(grense.status, 200) << grense.kropp;
    EXPECT_EQ(nlohmann::json::parse(grense.kropp)["args"]["t"], "\"" + klammer);
}

TEST_F(BroFixture, ADeepRequestIsRefusedWithAClearMessage) {
    // The brackets balance, so the request is well-formed and its depth is the only thing wrong
    // with it.
    BroSvar s = bro.behandle(ipc(R"({"cmd":"x","args":)" + std::string(100000, '[') + std::string(100000, ']') + "}"));
    EXPECT_EQ(s.status, 400);
    EXPECT_EQ(nlohmann::json::parse(s.kropp)["feil"], "Forespørselen er nestet for dypt (mer enn 64 nivåer).");
    EXPECT_EQ(kjort, 0);
}

TEST_F(BroFixture, ACommandErrorIsAnErrorStatusWithFeilAndKode) {
    // The request has no args at all, and the handler still runs. Its false becomes status 400,
    // and its JSON goes out as the body unchanged.
    BroSvar s = bro.behandle(ipc(R"({"cmd":"feiler"})"));
    EXPECT_EQ(s.status, 400);
    EXPECT_EQ(nlohmann::json::parse(s.kropp), nlohmann::json::parse(R"({"feil":"Det gikk galt.","kode":"x"})"));
}

TEST_F(BroFixture, EveryRefusalRunsNoCommand) {
    // Each case breaks one thing in a good request, so the status and code show which check
    // answered. The one-byte case changes the last character of the key, which a comparison that
    // stops early would miss. The oversize body is only spaces and thus not JSON either; the
    // answer 413 shows that size is judged before parsing.
    struct Tilfelle {
        const char* hva;
        std::function<void(Foresporsel&)> endre;
        int status;
        const char* kode;
    } tilfeller[] = {
        {"no key", [](Foresporsel& f) { f.nokkel.reset(); }, 401, "ugyldig_nokkel"},
        {"empty key", [](Foresporsel& f) { f.nokkel = ""; }, 401, "ugyldig_nokkel"},
        {"wrong key", [](Foresporsel& f) { f.nokkel = nyInvokeNokkel(); }, 401, "ugyldig_nokkel"},
        {"key of one byte off", [](Foresporsel& f) { (*f.nokkel)[63] = (*f.nokkel)[63] == '0' ? '1' : '0'; }, 401,
         "ugyldig_nokkel"},
        {"foreign Host (DNS rebinding)", [](Foresporsel& f) { f.host = "evil.example:4711"; }, 403, "ugyldig_vert"},
        {"localhost instead of the address", [](Foresporsel& f) { f.host = "localhost:4711"; }, 403, "ugyldig_vert"},
        {"other port in Host", [](Foresporsel& f) { f.host = "127.0.0.1:4712"; }, 403, "ugyldig_vert"},
        {"no Host", [](Foresporsel& f) { f.host.reset(); }, 403, "ugyldig_vert"},
        {"foreign Origin", [](Foresporsel& f) { f.origin = "http://evil.example"; }, 403, "ugyldig_opprinnelse"},
        {"null Origin", [](Foresporsel& f) { f.origin = "null"; }, 403, "ugyldig_opprinnelse"},
        {"https Origin of the same host", [](Foresporsel& f) { f.origin = "https://127.0.0.1:4711"; }, 403,
         "ugyldig_opprinnelse"},
        {"oversize body", [](Foresporsel& f) { f.kropp = std::string(kMaksForesporsel + 1, ' '); }, 413, "for_stor"},
        {"GET /ipc", [](Foresporsel& f) { f.metode = "GET"; }, 405, "ugyldig_metode"},
        {"body not JSON", [](Foresporsel& f) { f.kropp = "cmd=database_info"; }, 400, "ugyldig_foresporsel"},
        {"cmd not text", [](Foresporsel& f) { f.kropp = R"({"cmd":7})"; }, 400, "ugyldig_foresporsel"},
        {"no cmd", [](Foresporsel& f) { f.kropp = R"({"args":{}})"; }, 400, "ugyldig_foresporsel"},
        {"objects nested one level past the limit",
         [](Foresporsel& f) {
             std::string dyp = "1";
             // kMaksNesting objects inside args, plus the request's own object, make one level
             // more than the limit.
             for (int i = 0; i < kMaksNesting; ++i) dyp.insert(0, R"({"a":)").append("}");
             f.kropp = R"({"cmd":"x","args":)" + dyp + "}";
         },
         400, "for_dyp"},
    };
    for (const auto& t : tilfeller) {
        Foresporsel f = ipc();
        t.endre(f);
        BroSvar s = bro.behandle(f);
        EXPECT_EQ(s.status, t.status) << t.hva;
        EXPECT_EQ(nlohmann::json::parse(s.kropp)["kode"], t.kode) << t.hva;
        // A refusal must not carry a header that would let a page from another origin read it.
        EXPECT_EQ(hode(s, "Access-Control-Allow-Origin"), "") << t.hva;
    }
    // Checked once after the loop: one run in any of the cases would leave the count above zero.
    EXPECT_EQ(kjort, 0);
}

TEST_F(BroFixture, AssetsNeedNoKeyButTheRightHostAndCarryThePolicy) {
    // The two empty values are Origin and key: a browser's first page load has neither, so assets
    // are served without them.
    BroSvar s = bro.behandle({"GET", "/", "127.0.0.1:4711", std::nullopt, std::nullopt, ""});
    EXPECT_EQ(s.status, 200);
    EXPECT_EQ(s.innholdstype, "text/html; charset=utf-8");
    EXPECT_NE(s.kropp.find("<div id=\"root\">"), std::string::npos);
    EXPECT_EQ(hode(s, "Content-Security-Policy").rfind("default-src 'self'; script-src 'self'", 0), 0u);
    EXPECT_EQ(hode(s, "X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(hode(s, "Access-Control-Allow-Origin"), "");

    // The optional last field, whether the client takes Brotli, was left out above, so the page
    // came unpacked and without an encoding header.
    EXPECT_EQ(hode(s, "Content-Encoding"), "");

    // A client that takes Brotli gets the stored bytes as they are.
    const auto lagret = Ressurstabell::innebygd().hent("/index.html");
    BroSvar br = bro.behandle({"GET", "/", "127.0.0.1:4711", std::nullopt, std::nullopt, "", true});
    EXPECT_EQ(hode(br, "Content-Encoding"), "br");
    // Tells caches that the reply depends on Accept-Encoding, so a packed copy is not handed to a
    // client that cannot unpack it.
    EXPECT_EQ(hode(br, "Vary"), "Accept-Encoding");
    EXPECT_EQ(br.kropp, lagret->komprimert);
    EXPECT_EQ(s.kropp, lagret->innhold);

    // Assets are free of the key but not of the Host check.
    EXPECT_EQ(bro.behandle({"GET", "/", "evil.example:4711", std::nullopt, std::nullopt, ""}).status, 403);
    EXPECT_EQ(bro.behandle({"DELETE", "/index.html", "127.0.0.1:4711", std::nullopt, std::nullopt, ""}).status, 405);
    EXPECT_EQ(kjort, 0);
}

TEST(BroTjener, ServesOnLoopbackAndRefusesOversizeBodiesBeforeAnyCommand) {
    std::string nokkel = nyInvokeNokkel();
    std::atomic<int> kjort{0};
    // The port is known only once the socket is bound, and Bro needs it to judge Host. The server
    // therefore takes a function that builds the Bro instead of a finished one.
    BroTjener tjener(0, [&](int port) {
        return std::make_unique<Bro>(port, nokkel, Ressurstabell::innebygd(),
                                     [&](std::string_view, const nlohmann::json&) {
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

    auto stor = klient.Post("/ipc", hoder, std::string(kMaksForesporsel + 10, 'x'), "application/json");
    // The server may answer 413 or close the connection while the client is still sending, in
    // which case the client sees no reply. Both are accepted here; the count below is what must
    // hold.
    if (stor) {
        EXPECT_EQ(stor->status, 413);
    }
    auto side = httplib::Client("127.0.0.1", tjener.port()).Get("/");
    ASSERT_TRUE(side);
    EXPECT_EQ(side->status, 200);
    // Only the first call ran a command: neither the oversize body nor the page load reached the
    // handler.
    EXPECT_EQ(kjort, 1);
    tjener.stopp();
}

// A long command (an export, a restore) holds one of the server's threads; the window's other
// calls, the progress polls among them, are answered meanwhile.
TEST(BroTjener, AnswersOtherCommandsWhileALongOneRuns) {
    const std::string nokkel = nyInvokeNokkel();
    // langStartet tells the test that the handler is running, and slippLang lets it finish.
    // Together they fix the order of events without sleeping.
    std::promise<void> langStartet, slippLang;
    std::shared_future<void> slipp = slippLang.get_future().share();
    BroTjener tjener(0, [&](int port) {
        return std::make_unique<Bro>(port, nokkel, Ressurstabell::innebygd(),
                                     [&](std::string_view cmd, const nlohmann::json&) {
                                         if (cmd == "lang.jobb") {
                                             langStartet.set_value();
                                             slipp.wait();
                                             return Utfall{true, "\"ferdig\""};
                                         }
                                         return Utfall{true, "\"kort\""};
                                     });
    });
    tjener.start();
    const httplib::Headers hoder{{"X-Brakvo-Key", nokkel}};
    auto lang = std::async(std::launch::async, [&] {
        return httplib::Client("127.0.0.1", tjener.port())
            .Post("/ipc", hoder, R"({"cmd":"lang.jobb"})", "application/json");
    });
    // Without this wait the short calls could be answered before the long command had taken its
    // thread, and the test would prove nothing.
    langStartet.get_future().wait();
    for (int i = 0; i < 3; ++i) {
        auto kort = httplib::Client("127.0.0.1", tjener.port())
                        .Post("/ipc", hoder, R"({"cmd":"fremdrift.stand"})", "application/json");
        ASSERT_TRUE(kort);
        EXPECT_EQ(kort->body, "\"kort\"");
    }
    // Released only after the three short replies have been read, so they cannot have been waiting
    // for the long one.
    slippLang.set_value();
    auto svar = lang.get();
    ASSERT_TRUE(svar);
    EXPECT_EQ(svar->body, "\"ferdig\"");
    tjener.stopp();
}

namespace {

BroTjener::BroLager svarer42(const std::string& nokkel) {
    // The key is copied into both functions, because callers pass temporaries and the server uses
    // the function after this call has returned.
    return [nokkel](int port) {
        return std::make_unique<Bro>(port, nokkel, Ressurstabell::innebygd(),
                                     [](std::string_view, const nlohmann::json&) {
                                         return Utfall{true, "[42]"};
                                     });
    };
}

// What a second process would try: bind the same loopback port, with either reuse option.
int bindSamme(int port, int valg) {
    // Tries the address with the given option set and closes the socket again. The result is that
    // of bind: 0 means the port could be shared.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    int ja = 1;
    ::setsockopt(s, SOL_SOCKET, valg, &ja, sizeof ja);
    sockaddr_in adr{};
    adr.sin_family = AF_INET;
    adr.sin_port = htons(static_cast<std::uint16_t>(port));
    adr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int rc = ::bind(s, reinterpret_cast<sockaddr*>(&adr), sizeof adr);
    ::close(s);
    return rc;
}

}  // namespace

TEST(BroTjener, NoOtherSocketCanBindTheBridgesPort) {
    BroTjener tjener(0, svarer42(nyInvokeNokkel()));
    // Linux lets sockets share a port through SO_REUSEPORT only if each of them has set it, so a
    // successful bind would mean that the server's own socket has. The server is not started here:
    // the port is held from construction.
    EXPECT_NE(bindSamme(tjener.port(), SO_REUSEPORT), 0) << "a second listener would receive requests and their key";
    EXPECT_NE(bindSamme(tjener.port(), SO_REUSEADDR), 0);

    // A taken --port is a start-up error that names it.
    const int port = tjener.port();
    try {
        // The constructor itself must throw. If the error waited until start, the program would
        // get further with a port it does not have.
        BroTjener andre(port, svarer42(nyInvokeNokkel()));
        ADD_FAILURE() << "the port was bound twice";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Porten " + std::to_string(port) +
                                             " er opptatt: kunne ikke lytte på 127.0.0.1:" + std::to_string(port) +
                                             ".");
    }
}

TEST(BroTjener, AssetsGoOutAsStoredAndRepliesUncompressed) {
    const std::string nokkel = nyInvokeNokkel();
    BroTjener tjener(0, svarer42(nokkel));
    tjener.start();
    httplib::Client klient("127.0.0.1", tjener.port());
    // Otherwise the client would unpack the body itself, and the stored bytes could not be
    // compared.
    klient.set_decompress(false);
    const auto index = Ressurstabell::innebygd().hent("/index.html");
    // The client's wish decides between the packed and the plain form. "br;q=0" names Brotli only
    // to refuse it, so looking for "br" in the header is not enough; "br;q=1.0" must be accepted.
    struct {
        const char* godtar;
        std::string_view kropp;
        const char* koding;
    } tilfeller[] = {
        {"gzip, deflate, br", index->komprimert, "br"},
        {"br;q=1.0", index->komprimert, "br"},
        {"gzip, deflate", index->innhold, ""},
        {"br;q=0, gzip", index->innhold, ""},
        {"", index->innhold, ""},
    };
    for (const auto& t : tilfeller) {
        auto svar = klient.Get("/", {{"Accept-Encoding", t.godtar}});
        ASSERT_TRUE(svar) << t.godtar;
        EXPECT_EQ(svar->get_header_value("Content-Encoding"), t.koding) << t.godtar;
        EXPECT_EQ(svar->body, t.kropp) << t.godtar;
    }
    // A command's reply is never compressed by the server.
    auto ipc = klient.Post("/ipc", {{"X-Brakvo-Key", nokkel}, {"Accept-Encoding", "gzip, deflate, br"}},
                           R"({"cmd":"a.b"})", "application/json");
    ASSERT_TRUE(ipc);
    // The client offers every encoding here too, so the plain reply is the server's own choice.
    EXPECT_EQ(ipc->get_header_value("Content-Encoding"), "");
    EXPECT_EQ(ipc->body, "[42]");
    tjener.stopp();
}

namespace {

// The port of this end, or of the other end when motpart is set, in host byte order. A descriptor
// that is closed, not a socket, not connected or not IPv4 gives 0, so the caller can try arbitrary
// numbers.
std::uint16_t portAv(int s, bool motpart) {
    sockaddr_in adr{};
    socklen_t lengde = sizeof adr;
    const int rc = motpart ? ::getpeername(s, reinterpret_cast<sockaddr*>(&adr), &lengde)
                           : ::getsockname(s, reinterpret_cast<sockaddr*>(&adr), &lengde);
    return rc == 0 && adr.sin_family == AF_INET ? ntohs(adr.sin_port) : 0;
}

}  // namespace

// A reply leaves in several writes; with the segments held back for the page's acknowledgement
// (Nagle), a reply of more than one write waits for the page's delayed acknowledgement.
TEST(BroTjener, TheBridgesConnectionsSendEachWriteAtOnce) {
    BroTjener tjener(0, svarer42(nyInvokeNokkel()));
    tjener.start();
    const int klient = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adr{};
    adr.sin_family = AF_INET;
    adr.sin_port = htons(static_cast<std::uint16_t>(tjener.port()));
    adr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(klient, reinterpret_cast<sockaddr*>(&adr), sizeof adr), 0);
    // HTTP/1.1 without "Connection: close" keeps the connection open after the reply, so the
    // server's socket still exists when it is looked for below.
    const std::string foresporsel = "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(tjener.port()) + "\r\n\r\n";
    ASSERT_EQ(::send(klient, foresporsel.data(), foresporsel.size(), 0), static_cast<ssize_t>(foresporsel.size()));
    char svar[64];
    ASSERT_GT(::recv(klient, svar, sizeof svar, 0), 0);  // the connection is taken and answered

    // The server's end of this connection, among this process's sockets.
    int naboer = 0;
    // Client and server share one process, so the server's socket is among its own descriptors.
    // The search starts at 3, after the standard streams.
    for (int fd = 3; fd < 4096; ++fd) {
        // The match is on both ends: the server's port here and the client's port there. The
        // listening socket has the same local port but no peer, so it drops out.
        if (fd == klient || portAv(fd, false) != tjener.port() || portAv(fd, true) != portAv(klient, false)) continue;
        int paa = 0;
        socklen_t lengde = sizeof paa;
        ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &paa, &lengde), 0);
        EXPECT_NE(paa, 0);
        ++naboer;
    }
    // Exactly one match is required; with none, the loop would have checked nothing and the test
    // would pass empty.
    EXPECT_EQ(naboer, 1);
    ::close(klient);
    tjener.stopp();
}

namespace {

// A raw loopback connection to the bridge, as any local process can open one: no key needed.
int kobleTil(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adr{};
    adr.sin_family = AF_INET;
    adr.sin_port = htons(static_cast<std::uint16_t>(port));
    adr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Connecting can succeed before the server has accepted, since the system completes it for a
    // listening socket.
    EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&adr), sizeof adr), 0);
    return s;
}

// Connections that send a request a byte at a time, one byte every 100 ms, for as long as they run.
class Dryppere {
public:
    Dryppere(int port, int antall) {
        // The list is filled before the thread starts and not changed afterwards, so both threads
        // can read it without the lock.
        for (int i = 0; i < antall; ++i) sokler_.push_back(kobleTil(port));
        traad_ = std::thread([this] {
            // The headers announce 100000 bytes of body. Once they are sent, the text starts over
            // and its bytes count as body; at ten a second that takes close to three hours, so no
            // test sees the request completed.
            const std::string tekst = "POST /ipc HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n\r\n";
            for (std::size_t i = 0; !stopp_; ++i) {
                // A closed connection gives an error here, which is ignored. Without MSG_NOSIGNAL
                // the write could raise SIGPIPE and end the whole test program.
                for (int s : sokler_) ::send(s, &tekst[i % tekst.size()], 1, MSG_NOSIGNAL);
                std::unique_lock vakt(laas_);
                // A wait on the condition instead of a plain sleep lets the destructor cut the
                // pause short.
                vekk_.wait_for(vakt, std::chrono::milliseconds(100), [this] { return stopp_.load(); });
            }
        });
    }
    ~Dryppere() {
        stopp_ = true;
        vekk_.notify_all();
        // The thread must have ended before the sockets are closed; otherwise it could write to a
        // descriptor number that has since been given to another connection.
        traad_.join();
        for (int s : sokler_) ::close(s);
    }
    const std::vector<int>& sokler() const { return sokler_; }

private:
    std::vector<int> sokler_;
    std::atomic<bool> stopp_{false};
    std::mutex laas_;
    std::condition_variable vekk_;
    std::thread traad_;
};

// True once the server has closed its end: the next read gives end of file (or a reset).
bool stengtAvTjeneren(int s, std::chrono::seconds vent) {
    pollfd p{s, POLLIN, 0};
    // Nothing to read within the time means that the connection is still open. With a wait of zero
    // this is a check of the present moment.
    if (::poll(&p, 1, static_cast<int>(std::chrono::milliseconds(vent).count())) <= 0) return false;
    char c;
    // The socket is readable, so this does not block: 0 is end of file and -1 a reset, while a
    // byte of data means that it is not closed.
    return ::recv(s, &c, 1, MSG_DONTWAIT) <= 0;
}

}  // namespace

// Any local process can connect to the port: connections that send nothing, or a byte now and
// then, must not take the page's turn. The page's call is answered while they are all still open.
TEST(BroTjener, ThePageIsAnsweredWhileOtherConnectionsHangOrTrickle) {
    const std::string nokkel = nyInvokeNokkel();
    BroTjener tjener(0, svarer42(nokkel), std::chrono::minutes(10));  // no deadline falls during the test
    tjener.start();
    std::vector<int> stumme;
    // With the 16 trickling ones below, 24 connections are open before the page makes its call.
    for (int i = 0; i < 8; ++i) stumme.push_back(kobleTil(tjener.port()));
    Dryppere dryppere(tjener.port(), 16);

    httplib::Client side("127.0.0.1", tjener.port());
    // Far shorter than the ten-minute deadline, so a page that had to wait for the others to be
    // cut off would fail here.
    side.set_read_timeout(std::chrono::seconds(60));
    auto svar = side.Post("/ipc", {{"X-Brakvo-Key", nokkel}}, R"({"cmd":"a.b"})", "application/json");
    ASSERT_TRUE(svar);
    EXPECT_EQ(svar->body, "[42]");
    // Shows that the reply did not come because the server had dropped the others first.
    for (int s : stumme) EXPECT_FALSE(stengtAvTjeneren(s, std::chrono::seconds(0))) << "still open as it answered";
    for (int s : dryppere.sokler()) EXPECT_FALSE(stengtAvTjeneren(s, std::chrono::seconds(0)));
    for (int s : stumme) ::close(s);
}

// The deadline is for the whole request: a connection that keeps sending a byte now and then, or
// nothing at all, is closed once it has had its time, and the page is answered after as before.
TEST(BroTjener, AConnectionThatNeverCompletesItsRequestIsClosedAtTheDeadline) {
    const std::string nokkel = nyInvokeNokkel();
    // At one byte every 100 ms the trickling connection sends about five bytes before the
    // deadline. If each byte restarted the clock, it would not be closed.
    BroTjener tjener(0, svarer42(nokkel), std::chrono::milliseconds(500));
    tjener.start();
    const int stum = kobleTil(tjener.port());
    Dryppere drypper(tjener.port(), 1);
    // The 60 seconds are only an upper bound for a slow machine; the wait ends as soon as the
    // connection closes.
    EXPECT_TRUE(stengtAvTjeneren(stum, std::chrono::seconds(60)));
    EXPECT_TRUE(stengtAvTjeneren(drypper.sokler()[0], std::chrono::seconds(60)));
    ::close(stum);

    auto svar = httplib::Client("127.0.0.1", tjener.port())
                    .Post("/ipc", {{"X-Brakvo-Key", nokkel}}, R"({"cmd":"a.b"})", "application/json");
    ASSERT_TRUE(svar);
    EXPECT_EQ(svar->body, "[42]");
}

namespace {

// Sends one request on a raw connection and reads its reply's body, leaving the connection open.
std::string sporOgLes(int s, const std::string& foresporsel) {
    EXPECT_EQ(::send(s, foresporsel.data(), foresporsel.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(foresporsel.size()));
    std::string lest;
    char buf[4096];
    std::size_t hodeSlutt = std::string::npos;
    std::size_t lengde = 0;
    // The connection stays open, so end of file cannot mark the end of the reply. The length does:
    // header end, plus 4 for the blank line, plus Content-Length. For "[42]" that is 8 bytes past
    // the header end.
    while (hodeSlutt == std::string::npos || lest.size() < hodeSlutt + 4 + lengde) {
        const ssize_t n = ::recv(s, buf, sizeof buf, 0);
        if (n <= 0) break;
        lest.append(buf, static_cast<std::size_t>(n));
        // The search covers everything read so far, because the blank line may be split between
        // two reads.
        if (hodeSlutt == std::string::npos && (hodeSlutt = lest.find("\r\n\r\n")) != std::string::npos) {
            const std::size_t felt = lest.find("Content-Length: ");
            // The comparison also handles a missing field: npos is not less than hodeSlutt, so the
            // length stays 0. The 16 skips "Content-Length: ", and stoul stops at the line's end.
            if (felt < hodeSlutt) lengde = std::stoul(lest.substr(felt + 16));
        }
    }
    return hodeSlutt == std::string::npos ? std::string() : lest.substr(hodeSlutt + 4);
}

}  // namespace

// The window closing or a SIGTERM stops the bridge while the page still holds a connection open
// for its next call: that connection ends at once (the library would otherwise wait out its
// keep-alive), a reply under way still goes out whole, and a call that comes meanwhile is refused
// without running.
TEST(BroTjener, AStopEndsIdleConnectionsAtOnceAndLetsTheReplyUnderWayFinish) {
    const std::string nokkel = nyInvokeNokkel();
    // 4 194 304 characters and two quotes, far more than one write passes on, so a stop that cut
    // the connection would leave the reply short.
    const std::string stortSvar = "\"" + std::string(std::size_t{4} << 20, 'x') + "\"";  // many writes
    std::promise<void> langStartet, slippLang;
    std::shared_future<void> slipp = slippLang.get_future().share();
    std::atomic<int> skrevet{0};
    // No deadline falls during the test: only the stop can end the idle connection.
    BroTjener tjener(
        0,
        [&](int port) {
            return std::make_unique<Bro>(port, nokkel, Ressurstabell::innebygd(),
                                         [&](std::string_view cmd, const nlohmann::json&) {
                                             if (cmd == "lang.jobb") {
                                                 langStartet.set_value();
                                                 slipp.wait();
                                                 return Utfall{true, stortSvar};
                                             }
                                             // Counts the command sent after the stop has begun;
                                             // it must remain at zero.
                                             if (cmd == "bilagDb.opprett") ++skrevet;
                                             return Utfall{true, "[42]"};
                                         });
        },
        std::chrono::minutes(10));
    tjener.start();
    const std::string vert = "127.0.0.1:" + std::to_string(tjener.port());
    const httplib::Headers hoder{{"X-Brakvo-Key", nokkel}};

    const int ledig = kobleTil(tjener.port());
    const std::string kropp = R"({"cmd":"a.b"})";
    // A full exchange comes first, so this is a kept-alive connection between two requests and not
    // one that has yet to send anything.
    ASSERT_EQ(sporOgLes(ledig, "POST /ipc HTTP/1.1\r\nHost: " + vert + "\r\nX-Brakvo-Key: " + nokkel +
                                   "\r\nContent-Type: application/json\r\nContent-Length: " +
                                   std::to_string(kropp.size()) + "\r\n\r\n" + kropp),
              "[42]");
    auto lang = std::async(std::launch::async, [&] {
        httplib::Client klient("127.0.0.1", tjener.port());
        klient.set_read_timeout(std::chrono::minutes(5));
        return klient.Post("/ipc", hoder, R"({"cmd":"lang.jobb"})", "application/json");
    });
    // From here on both kinds exist at once: one idle connection and one reply under way.
    langStartet.get_future().wait();

    // stopp waits for the long command, which this test releases further down, so it has to run on
    // a thread of its own.
    auto stopp = std::async(std::launch::async, [&] { tjener.stopp(); });
    // This also fixes the order: once the idle connection has closed, the stop is known to have
    // begun and the next call comes after it.
    EXPECT_TRUE(stengtAvTjeneren(ledig, std::chrono::seconds(60))) << "the idle connection outlived the stop";
    ::close(ledig);
    auto sen = httplib::Client("127.0.0.1", tjener.port())
                   .Post("/ipc", hoder, R"({"cmd":"bilagDb.opprett"})", "application/json");
    ASSERT_TRUE(sen);  // the port still listens: the stop waits for the reply under way
    // The client gets a proper answer with a code instead of a broken connection, so it can tell
    // that the program is closing.
    EXPECT_EQ(sen->status, 503);
    EXPECT_EQ(sen->body, R"({"feil":"Programmet avsluttes.","kode":"avsluttes"})");
    EXPECT_EQ(skrevet, 0);

    // Only now may the command finish, so the whole of its large reply is written while the stop
    // is waiting.
    slippLang.set_value();
    auto svar = lang.get();
    ASSERT_TRUE(svar) << httplib::to_string(svar.error());
    EXPECT_EQ(svar->status, 200);
    EXPECT_EQ(svar->body.size(), stortSvar.size());
    // A plain comparison keeps a failure from printing two texts of 4 MiB each.
    EXPECT_TRUE(svar->body == stortSvar);
    // Waits until the stop has returned, which it can do now that the last reply is out.
    stopp.get();
}
