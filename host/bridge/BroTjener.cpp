#include "bridge/BroTjener.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace brakvo::host {

namespace {

std::optional<std::string> hode(const httplib::Request& r, const char* navn) {
    if (!r.has_header(navn)) return std::nullopt;
    return r.get_header_value(navn);
}

// "br" among the listed codings, unless it is refused with q=0.
bool godtarBrotli(std::string_view hode) {
    while (!hode.empty()) {
        const std::size_t komma = hode.find(',');
        std::string_view del = hode.substr(0, komma);
        hode = komma == std::string_view::npos ? std::string_view() : hode.substr(komma + 1);
        const std::size_t semikolon = del.find(';');
        std::string_view navn = del.substr(0, semikolon);
        navn.remove_prefix(std::min(navn.find_first_not_of(" \t"), navn.size()));
        navn = navn.substr(0, navn.find_last_not_of(" \t") + 1);
        if (navn != "br") continue;
        if (semikolon == std::string_view::npos) return true;
        const std::string parameter(del.substr(semikolon + 1));
        const std::size_t q = parameter.find("q=");
        return q == std::string::npos || std::strtod(parameter.c_str() + q + 2, nullptr) > 0;
    }
    return false;
}

// Without the library's default SO_REUSEPORT, no other process can bind the bridge's port while
// it listens; SO_REUSEADDR only lets a restart take the port back from connections in TIME_WAIT.
void eksklusivtLytt(socket_t sokkel) {
    int ja = 1;
    ::setsockopt(sokkel, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
}

// Each connection holds a worker while it is open: enough of them that a few slow strangers leave
// the page's own connections (a browser opens up to six) room to be served at once.
constexpr std::size_t kArbeidere = 32;

}  // namespace

BroTjener::BroTjener(int onsketPort, const BroLager& lagBro, std::chrono::milliseconds frist)
    : tjener_(std::make_unique<httplib::Server>()) {
    tjener_->new_task_queue = [] { return new httplib::ThreadPool(kArbeidere); };
    tjener_->set_payload_max_length(kMaksForesporsel);
    tjener_->set_socket_options(eksklusivtLytt);
    // A reply goes out in several writes (its head, then its body): without this, each write after
    // the first waits for the page to acknowledge the one before, which it delays by up to 40 ms.
    tjener_->set_tcp_nodelay(true);
    // One deadline for a connection without a request under way, the watch's: the library's own,
    // shorter keep-alive wait would otherwise close the page's idle connections first.
    tjener_->set_keep_alive_timeout(
        std::max<std::chrono::seconds::rep>(1, std::chrono::ceil<std::chrono::seconds>(frist).count()));
    port_ = onsketPort > 0 ? (tjener_->bind_to_port("127.0.0.1", onsketPort) ? onsketPort : -1)
                           : tjener_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error(
            onsketPort > 0 ? "Porten " + std::to_string(onsketPort) +
                                 " er opptatt: kunne ikke lytte på 127.0.0.1:" + std::to_string(onsketPort) + "."
                           : std::string("Fant ingen ledig port på 127.0.0.1."));
    bro_ = lagBro(port_);
    frister_ = std::make_unique<Fristvakt>(port_, frist);

    auto svar = [this](const httplib::Request& r, httplib::Response& res) {
        auto underveis = std::make_shared<Underveis>(*this, r.remote_port);
        Foresporsel f{r.method,
                      r.path,
                      hode(r, "Host"),
                      hode(r, "Origin"),
                      hode(r, "X-Brakvo-Key"),
                      r.body,
                      godtarBrotli(r.get_header_value("Accept-Encoding"))};
        BroSvar s = underveis->slippesInn() ? bro_->behandle(f) : avvist(503, "Programmet avsluttes.", "avsluttes");
        res.status = s.status;
        for (const auto& [navn, verdi] : s.hoder) res.set_header(navn, verdi);
        // A body with a known length goes out through a provider, which the library sends as it is:
        // a plain body would be compressed again on every request that offers br or gzip.
        if (s.kropp.empty()) {
            res.set_content(std::string(), s.innholdstype);
            return;
        }
        auto kropp = std::make_shared<const std::string>(std::move(s.kropp));
        res.set_content_provider(kropp->size(), s.innholdstype,
                                 [kropp, underveis](std::size_t fra, std::size_t lengde, httplib::DataSink& ut) {
                                     return ut.write(kropp->data() + fra, lengde);
                                 });
    };
    tjener_->Get(".*", svar);
    tjener_->Post(".*", svar);
    tjener_->Put(".*", svar);
    tjener_->Delete(".*", svar);
    tjener_->Patch(".*", svar);
    tjener_->Options(".*", svar);
}

BroTjener::~BroTjener() { stopp(); }

void BroTjener::start() {
    traad_ = std::thread([this] { tjener_->listen_after_bind(); });
}

BroTjener::Underveis::Underveis(BroTjener& t, int klientport) : t_(t), klientport_(klientport) {
    t_.frister_->behandles(klientport_);
    std::lock_guard vakt(t_.laas_);
    slippesInn_ = !t_.stopper_;
    if (slippesInn_) ++t_.underveis_;
}

BroTjener::Underveis::~Underveis() {
    t_.frister_->besvart(klientport_);
    if (!slippesInn_) return;
    {
        std::lock_guard vakt(t_.laas_);
        --t_.underveis_;
    }
    t_.ferdig_.notify_all();
}

void BroTjener::stopp() {
    {
        // From here a request either is under way, and is waited for, or is refused: none starts
        // while the library stops, which would cut its reply after its command ran.
        std::lock_guard vakt(laas_);
        stopper_ = true;
    }
    // The library waits out its keep-alive on a connection that sends nothing more; one shut down
    // ends at once. (An empty reply counts as answered before it is written: no command answers
    // with one, so at worst a HEAD reply is lost.)
    frister_->stengLedige();
    {
        // The library cuts a body that is still being written once it stops. No limit on the wait:
        // the stop joins the handlers anyway, and one that ran its command must get its reply out.
        std::unique_lock vakt(laas_);
        ferdig_.wait(vakt, [this] { return underveis_ == 0; });
    }
    tjener_->stop();
    frister_->stengLedige();  // those taken, or done with their reply, since the first round
    if (traad_.joinable()) traad_.join();
}

}  // namespace brakvo::host
