#pragma once
// A run of a long job on a thread of its own, held until the test lets it go: how a test has a
// job "still running" without depending on how fast the machine is.
#include <future>
#include <string>
#include <thread>

#include "app/Jobbfremdrift.h"

namespace brakvo::test {

class HoldtJobb {
public:
    explicit HoldtJobb(app::Jobbfremdrift& jobb) {
        traad_ = std::thread([this, &jobb] {
            jobb.kjor("En holdt jobb", [&] {
                jobb.meld("Skriver", 3, 10);
                startet_.set_value();
                slipp_.get_future().wait();
                return app::Jobbfremdrift::Json("ferdig");
            });
        });
        startet_.get_future().wait();
    }
    ~HoldtJobb() {
        if (traad_.joinable()) slipp();
    }
    HoldtJobb(const HoldtJobb&) = delete;
    HoldtJobb& operator=(const HoldtJobb&) = delete;

    void slipp() {
        slipp_.set_value();
        traad_.join();
    }

private:
    std::promise<void> startet_, slipp_;
    std::thread traad_;
};

}  // namespace brakvo::test
