#include "bridge/BroTjener.h"

#include <httplib.h>

#include <stdexcept>

namespace brakvo::host {

namespace {

std::optional<std::string> hode(const httplib::Request& r, const char* navn) {
    if (!r.has_header(navn)) return std::nullopt;
    return r.get_header_value(navn);
}

}  // namespace

BroTjener::BroTjener(int onsketPort, const BroLager& lagBro) : tjener_(std::make_unique<httplib::Server>()) {
    tjener_->set_payload_max_length(kMaksForesporsel);
    port_ = onsketPort > 0 ? (tjener_->bind_to_port("127.0.0.1", onsketPort) ? onsketPort : -1)
                           : tjener_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("kunne ikke lytte på 127.0.0.1:" + std::to_string(onsketPort));
    bro_ = lagBro(port_);

    auto svar = [this](const httplib::Request& r, httplib::Response& res) {
        Foresporsel f{r.method, r.path, hode(r, "Host"), hode(r, "Origin"), hode(r, "X-Brakvo-Key"), r.body};
        BroSvar s = bro_->behandle(f);
        res.status = s.status;
        for (const auto& [navn, verdi] : s.hoder) res.set_header(navn, verdi);
        res.set_content(std::move(s.kropp), s.innholdstype);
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

void BroTjener::stopp() {
    tjener_->stop();
    if (traad_.joinable()) traad_.join();
}

}  // namespace brakvo::host
