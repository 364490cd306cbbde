#pragma once
// Items handed from one thread to a thread of their own in batches, the same few batches used
// again and again, so that reading a long run and writing it overlap while memory stays flat.
// The giver fills each item in place (an item keeps its memory from one round to the next); the
// items are handled in the order given. A failure on either side stops the other: the handler's
// is thrown to the giver at its next item or at `fullfor`, and a giver that unwinds stops the
// thread at its next batch.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace brakvo::app {

template <class T>
class Partioverlevering {
public:
    Partioverlevering(std::size_t partistorrelse, std::function<void(T&)> behandle) : behandle_(std::move(behandle)) {
        for (Parti& p : partier_) {
            p.elementer.resize(partistorrelse);
            ledige_.push_back(&p);
        }
        traad_ = std::thread([this] { kjor(); });
    }
    ~Partioverlevering() {
        {
            const std::lock_guard l(laas_);
            stoppet_ = true;
        }
        endret_.notify_all();
        traad_.join();
    }
    Partioverlevering(const Partioverlevering&) = delete;
    Partioverlevering& operator=(const Partioverlevering&) = delete;

    // The next item to fill, as it was left the last time round.
    T& neste() {
        if (fylles_ && fylles_->antall == fylles_->elementer.size()) lever();
        if (!fylles_) fylles_ = taLedig();
        return fylles_->elementer[fylles_->antall++];
    }

    // Hands over the rest and waits until every item is handled.
    void fullfor() {
        if (fylles_) lever();
        {
            const std::lock_guard l(laas_);
            slutt_ = true;
        }
        endret_.notify_all();
        std::unique_lock l(laas_);
        endret_.wait(l, [&] { return ferdig_; });
        if (feil_) std::rethrow_exception(feil_);
    }

private:
    struct Parti {
        std::vector<T> elementer;
        std::size_t antall = 0;
    };

    Parti* taLedig() {
        std::unique_lock l(laas_);
        endret_.wait(l, [&] { return !ledige_.empty() || feil_; });
        if (feil_) std::rethrow_exception(feil_);
        Parti* p = ledige_.front();
        ledige_.pop_front();
        p->antall = 0;
        return p;
    }

    void lever() {
        {
            const std::lock_guard l(laas_);
            fulle_.push_back(fylles_);
        }
        fylles_ = nullptr;
        endret_.notify_all();
    }

    void kjor() {
        for (;;) {
            Parti* p = nullptr;
            {
                std::unique_lock l(laas_);
                endret_.wait(l, [&] { return !fulle_.empty() || slutt_ || stoppet_; });
                if (stoppet_ || fulle_.empty()) break;
                p = fulle_.front();
                fulle_.pop_front();
            }
            try {
                for (std::size_t i = 0; i < p->antall; ++i) behandle_(p->elementer[i]);
            } catch (...) {
                const std::lock_guard l(laas_);
                feil_ = std::current_exception();
                break;
            }
            {
                const std::lock_guard l(laas_);
                ledige_.push_back(p);
            }
            endret_.notify_all();
        }
        {
            const std::lock_guard l(laas_);
            ferdig_ = true;
        }
        endret_.notify_all();
    }

    std::function<void(T&)> behandle_;
    // One being filled, one being handled, one ready for either.
    Parti partier_[3];
    Parti* fylles_ = nullptr;
    std::mutex laas_;
    std::condition_variable endret_;
    std::deque<Parti*> ledige_, fulle_;
    bool slutt_ = false, stoppet_ = false, ferdig_ = false;
    std::exception_ptr feil_;
    std::thread traad_;  // last: it starts once everything it uses is made
};

}  // namespace brakvo::app
