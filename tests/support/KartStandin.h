#pragma once
// A stand-in for Google's Distance Matrix and Place Autocomplete services on 127.0.0.1 that
// replays replies recorded after Google's published format (tests/net/google/):
//   key "nokkel-avvist" → the key refused, "nokkel-kvote" → the quota spent; to "Longyearbyen" → no route,
//   to "Ingensteds" → not found, any other route → Oslo–Bergen, 463 249 m; input beginning
//   "Storg" → three suggestions, any other → none.
// `fast` replaces every reply; `pause` delays each one; `hold()` keeps every reply back until
// `slipp()`, a hung service. Each request's target is kept.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/Filer.h"
#include "support/LoopbackTjener.h"

namespace brakvo::test {

struct KartStandin {
    struct Fast {
        int status = 200;
        std::string kropp;
    };

    std::optional<Fast> fast;
    std::chrono::milliseconds pause{0};

    KartStandin() {
        t.tjener.Get("/maps/api/distancematrix/json", [this](const httplib::Request& r, httplib::Response& s) {
            std::string fil = "avstand-oslo-bergen.json";
            if (r.get_param_value("destinations") == "Longyearbyen") fil = "avstand-ingen-rute.json";
            if (r.get_param_value("destinations") == "Ingensteds") fil = "avstand-ikke-funnet.json";
            svar(r, s, fil);
        });
        t.tjener.Get("/maps/api/place/autocomplete/json", [this](const httplib::Request& r, httplib::Response& s) {
            svar(r, s,
                 r.get_param_value("input").rfind("Storg", 0) == 0 ? "forslag-storgata.json" : "forslag-ingen.json");
        });
        t.start();
    }

    ~KartStandin() { slipp(); }

    std::string url() const { return t.url(); }
    void hold() {
        std::lock_guard l(laas);
        holdt = true;
    }
    void slipp() {
        {
            std::lock_guard l(laas);
            holdt = false;
        }
        endret.notify_all();
    }
    // Returns once `antall` requests have come in.
    void ventPaaKall(std::size_t antall) {
        std::unique_lock l(laas);
        endret.wait(l, [&] { return mottatt.size() >= antall; });
    }
    std::vector<std::string> kall() {
        std::lock_guard l(laas);
        return mottatt;
    }

private:
    void svar(const httplib::Request& r, httplib::Response& s, std::string fil) {
        {
            std::unique_lock l(laas);
            mottatt.push_back(r.target);
            endret.notify_all();
            endret.wait(l, [this] { return !holdt; });
        }
        if (pause.count()) std::this_thread::sleep_for(pause);
        if (fast) {
            s.status = fast->status;
            s.set_content(fast->kropp, "application/json");
            return;
        }
        const std::string nokkel = r.get_param_value("key");
        if (nokkel == "nokkel-avvist") fil = "nokkel-avvist.json";
        if (nokkel == "nokkel-kvote") fil = "kvote-brukt-opp.json";
        s.set_content(lesFil(std::string(BRAKVO_SOURCE_DIR) + "/tests/net/google/" + fil),
                      "application/json; charset=UTF-8");
    }

    std::mutex laas;
    std::condition_variable endret;
    bool holdt = false;
    std::vector<std::string> mottatt;
    LoopbackTjener t;  // last: stopped before the rest goes
};

}  // namespace brakvo::test
