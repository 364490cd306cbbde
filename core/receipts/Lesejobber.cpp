/*
 * Runs each reading on its own thread, with the shared state guarded by laas_. A job is registered
 * by start, waits in les for a free slot, reads without the lock and then publishes its result,
 * which status copies out. A delivered or cancelled job moves from jobber_ to glemte_, because its
 * thread may still be using it. It stays there until a later start, or the destructor, joins the
 * thread.
 */
#include "receipts/Lesejobber.h"

#include <algorithm>

namespace brakvo::receipts {

// hardware_concurrency may return 0 when the count is unknown; that gives -1 and is raised to 1.
// With 4 cores the result is 3, with 16 it is 4.
int ledigeKjerner() {
    const int kjerner = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(kjerner - 1, 1, 4);
}

// With no slots at all, jobs would wait for a turn that never comes, hence at least 1.
Lesejobber::Lesejobber(Kvitteringsleser leser, std::chrono::milliseconds frist, int samtidige)
    : leser_(std::move(leser)), frist_(frist), samtidige_(std::max(1, samtidige)) {}

Lesejobber::~Lesejobber() {
    // The pointers are copied so the lock can be released before joining: les needs laas_ to
    // finish, and joining while holding it would deadlock.
    std::vector<std::shared_ptr<Jobb>> alle;
    {
        std::lock_guard l(laas_);
        for (auto& [_, j] : jobber_) alle.push_back(j);
        alle.insert(alle.end(), glemte_.begin(), glemte_.end());
    }
    // All threads are told to stop before the first join, so they wind down side by side.
    for (auto& j : alle) j->traad.request_stop();
    for (auto& j : alle)
        if (j->traad.joinable()) j->traad.join();
}

void Lesejobber::les(Jobb& j, const std::string& filnavn, const std::string& mimeType,
                     const std::vector<std::uint8_t>& data, std::stop_token stopp) {
    Lesestatus slutt;
    {
        // Phase 1 — wait for a turn; a cancelled job gives its place up without reading.
        std::unique_lock l(laas_);
        // The wait gives false only when a stop was requested and no slot is free. No slot was
        // taken then, so iGang_ is left alone.
        if (!tur_.wait(l, stopp, [&] { return iGang_ < samtidige_; })) {
            j.traadFerdig = true;
            return;
        }
        ++iGang_;
        // The deadline runs from the job's turn, so time spent in the queue does not count against
        // it.
        j.frist = std::chrono::steady_clock::now() + frist_;
        j.status.fremdrift = {"les", 0, 0, 0};
    }
    // Phase 2 — the reading, stopped by a cancel or at its deadline.
    try {
        slutt.tekst = leser_(
            filnavn, mimeType, data,
            [&](const Lesefremdrift& f) {
                std::lock_guard l(laas_);
                j.status.fremdrift = f;
            },
            Avbrudd(stopp, *j.frist));
    } catch (const std::bad_alloc&) {
        // bad_alloc must be caught before its base class, or its technical what() text would
        // become the owner's message.
        slutt.feil = "Ikke nok minne til å lese kvitteringen.";
    } catch (const std::exception& e) {
        slutt.feil = e.what();
    }
    std::lock_guard l(laas_);
    --iGang_;
    tur_.notify_all();
    slutt.fremdrift = j.status.fremdrift;
    slutt.ferdig = true;
    // If status has already ended the job at its deadline, that outcome stands and a late text is
    // dropped.
    if (!j.status.ferdig) j.status = std::move(slutt);
    j.traadFerdig = true;
}

std::int64_t Lesejobber::start(std::string filnavn, std::string mimeType, std::vector<std::uint8_t> data) {
    std::lock_guard l(laas_);
    // Threads of forgotten jobs that have returned are joined; one still inside a page is left.
    glemte_.remove_if([](const auto& j) {
        // traadFerdig is set under the lock held here, so that thread has already released it and
        // the join waits only for its return.
        if (j->traadFerdig && j->traad.joinable()) j->traad.join();
        return j->traadFerdig;
    });
    // Forgotten jobs with a running thread count too: 5 unfinished and 3 forgotten make 8, and the
    // next is refused.
    const auto uferdige =
        std::count_if(jobber_.begin(), jobber_.end(), [](const auto& j) { return !j.second->status.ferdig; }) +
        static_cast<std::ptrdiff_t>(glemte_.size());
    if (uferdige >= kMaksUferdige)
        throw KvitteringFeil("Det leses allerede flere kvitteringer. Vent til de er ferdige og prøv igjen.");
    const std::int64_t id = nesteId_++;
    auto jobb = std::make_shared<Jobb>();
    jobb->status.fremdrift = {"venter", 0, 0, 0};
    jobber_[id] = jobb;
    // The thread gets a bare pointer, since jobber_ or glemte_ keeps the job alive. les starts by
    // taking laas_, so it cannot touch the job until start has stored the thread and returned.
    jobb->traad = std::jthread(
        [this, j = jobb.get(), filnavn = std::move(filnavn), mimeType = std::move(mimeType),
         data = std::move(data)](std::stop_token stopp) { les(*j, filnavn, mimeType, data, std::move(stopp)); });
    return id;
}

// The caller must hold laas_. The list takes its share before the map gives up its own; dropping
// the last one here would make the jthread's destructor join a thread that may be waiting for
// laas_.
void Lesejobber::glem(std::map<std::int64_t, std::shared_ptr<Jobb>>::iterator it) {
    glemte_.push_back(it->second);
    jobber_.erase(it);
}

std::optional<Lesestatus> Lesejobber::status(std::int64_t id) {
    std::lock_guard l(laas_);
    const auto it = jobber_.find(id);
    if (it == jobber_.end()) return std::nullopt;
    Jobb& j = *it->second;
    // A reader stuck inside one page does not hold the owner up past the deadline.
    if (!j.status.ferdig && j.frist && std::chrono::steady_clock::now() >= *j.frist) {
        // This only asks the reader to stop. Its slot stays taken until the reader returns and les
        // counts iGang_ down.
        j.traad.request_stop();
        j.status.ferdig = true;
        j.status.feil = kForLangTid;
        j.status.tekst.reset();
    }
    Lesestatus s = j.status;
    if (s.ferdig) glem(it);
    return s;
}

void Lesejobber::avbryt(std::int64_t id) {
    std::lock_guard l(laas_);
    const auto it = jobber_.find(id);
    if (it == jobber_.end()) return;
    it->second->traad.request_stop();
    glem(it);
}

}  // namespace brakvo::receipts
