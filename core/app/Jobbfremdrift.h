#pragma once
// How far a long job (an export, an import) has come, for the screen to poll while the command
// that runs it is still working. The counters belong to the context, one per kind of job, so two
// contexts (tests, a second book) never share one.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace brakvo::app {

class Jobbfremdrift {
public:
    struct Stand {
        std::int64_t ferdig = 0;
        std::int64_t totalt = 0;
    };
    // Back to nothing done; the job reports through the returned callback (done, of total).
    std::function<void(std::int64_t, std::int64_t)> start();
    Stand stand() const { return {ferdig_.load(), totalt_.load()}; }

private:
    std::atomic<std::int64_t> ferdig_{0}, totalt_{0};
};

class Fremdriftstavle {
public:
    // The counter of one kind of job ("saft", "import"), made on first use.
    Jobbfremdrift& jobb(std::string_view navn);

private:
    std::mutex laas_;
    std::map<std::string, std::unique_ptr<Jobbfremdrift>, std::less<>> jobber_;
};

}  // namespace brakvo::app
