/*
 * Lines gathered on the calling thread go in batches of 2048 through a queue of at most four to
 * one worker thread, which passes them to the callback in order. One mutex and one condition
 * variable cover the queue, the two end flags and the worker's stored exception. A normal run ends
 * with `fullfor`; destruction without it drops the batches still queued.
 */
#include "app/Hovedbokskriver.h"

namespace brakvo::app {

namespace {
constexpr std::size_t kLinjerPerBunke = 2048, kBunkerForan = 4;
}  // namespace

Hovedbokskriver::Hovedbokskriver(std::function<void(const Hovedbokslinje&)> skriv) : skriv_(std::move(skriv)) {
    bunke_.reserve(kLinjerPerBunke);
    traad_ = std::thread([this] { skrivAlt(); });
}

Hovedbokskriver::~Hovedbokskriver() {
    if (!traad_.joinable()) return;
    {
        std::lock_guard lk(laas_);
        stopp_ = true;
    }
    endret_.notify_all();
    traad_.join();
}

void Hovedbokskriver::legg(Hovedbokslinje linje) {
    bunke_.push_back(std::move(linje));
    if (bunke_.size() == kLinjerPerBunke) send();
}

void Hovedbokskriver::send() {
    std::unique_lock lk(laas_);
    // Wakes on a failure too: a writer that has ended empties no queue, so waiting for room alone
    // would never return.
    endret_.wait(lk, [&] { return koe_.size() < kBunkerForan || feil_; });
    if (feil_) std::rethrow_exception(feil_);
    koe_.push_back(std::move(bunke_));
    lk.unlock();
    endret_.notify_all();
    bunke_ = {};
    bunke_.reserve(kLinjerPerBunke);
}

void Hovedbokskriver::fullfor() {
    if (!bunke_.empty()) send();
    {
        std::lock_guard lk(laas_);
        slutt_ = true;
    }
    endret_.notify_all();
    traad_.join();
    // Read without the lock, as the joined writer can no longer set it.
    if (feil_) std::rethrow_exception(feil_);
}

void Hovedbokskriver::skrivAlt() {
    for (;;) {
        std::vector<Hovedbokslinje> bunke;
        {
            std::unique_lock lk(laas_);
            endret_.wait(lk, [&] { return !koe_.empty() || slutt_ || stopp_; });
            // After `slutt_` the queue is emptied first; `stopp_` leaves what is queued unwritten.
            if (stopp_ || koe_.empty()) return;
            bunke = std::move(koe_.front());
            koe_.pop_front();
        }
        endret_.notify_all();
        try {
            for (const Hovedbokslinje& l : bunke) skriv_(l);
        } catch (...) {
            {
                std::lock_guard lk(laas_);
                feil_ = std::current_exception();
            }
            endret_.notify_all();
            return;
        }
    }
}

}  // namespace brakvo::app
