#pragma once
// The three jobs the start-up leaves running in the background: the database-file copy, the
// attachment integrity check and the update check. Each runs on a thread of its own so none waits
// for another or for the reply to the page; none ever reports an error to the page — failures go
// to the log with the prefix "[Brakvo] ". The page asks for what they found with `status()`.
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace brakvo::app {

using Json = nlohmann::json;

// Each job decides for itself whether it is due (its time stamp in the per-machine store).
struct Oppstartsjobber {
    // Copies the database file when due; the copy's path, or nullopt when no copy was made.
    std::function<std::optional<std::string>()> databaseKopi = {};
    // The attachment check's result (kjort, totalt, ok, backfilt, korrupte), or null.
    std::function<Json()> vedleggHelsekontroll = {};
    // The update check when due: the status when a newer version is offered, else nullopt.
    std::function<std::optional<Json>()> oppdateringssjekk = {};
};

class Bakgrunnsjobber {
public:
    Bakgrunnsjobber() = default;
    ~Bakgrunnsjobber();  // waits for running jobs
    Bakgrunnsjobber(const Bakgrunnsjobber&) = delete;
    Bakgrunnsjobber& operator=(const Bakgrunnsjobber&) = delete;

    // Starts the jobs, the first time only; true when this call started them.
    bool start(Oppstartsjobber jobber);

    // {ferdig, helsekontroll, oppdatering}: each value is null until its job has answered.
    Json status() const;
    // Waits until every started job has ended (tests, shutdown).
    void vent();
    // Lets no job start from now on and waits for those running. A restore calls it first, so no
    // job is left working on the books while they are replaced, nor starts on them halfway.
    void stopp();

private:
    void kjor(const char* navn, const std::function<void()>& jobb);

    std::once_flag startet_;
    std::vector<std::jthread> traader_;
    std::mutex ventLaas_;  // one joiner at a time
    mutable std::mutex laas_;
    Json helsekontroll_ = nullptr;
    Json oppdatering_ = nullptr;
    std::atomic<int> igjen_{0};
    bool harStartet_ = false;
};

}  // namespace brakvo::app
