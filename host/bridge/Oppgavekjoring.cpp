/*
 * A job queue served by threads that legg starts and the destructor joins. send wraps a callable
 * in a packaged_task, so its result or exception reaches the caller through the future.
 */
#include "bridge/Oppgavekjoring.h"

namespace brakvo::host {

Oppgavekjoring::~Oppgavekjoring() {
    {
        std::lock_guard vakt(laas_);
        stopp_ = true;
    }
    vent_.notify_all();
    for (auto& t : traader_) t.join();
}

void Oppgavekjoring::legg(std::function<void()> jobb) {
    {
        std::lock_guard vakt(laas_);
        // Checked under the lock, so two first callers cannot both start the pool.
        if (traader_.empty())
            for (unsigned i = 0; i < antall_; ++i) traader_.emplace_back([this] { arbeid(); });
        ko_.push(std::move(jobb));
    }
    vent_.notify_one();
}

void Oppgavekjoring::arbeid() {
    for (;;) {
        std::function<void()> jobb;
        {
            std::unique_lock vakt(laas_);
            vent_.wait(vakt, [this] { return stopp_ || !ko_.empty(); });
            // Empty here means stopping; queued jobs are finished before a thread leaves.
            if (ko_.empty()) return;
            jobb = std::move(ko_.front());
            ko_.pop();
        }
        jobb();
    }
}

}  // namespace brakvo::host
