#pragma once
// A long job (an export, an import, a backup, a restore) as the screens see it: how far the running
// one has come, and the outcome of the last one, kept here so a screen the owner left and came back
// to finds it again. One per kind of job in each context, so two contexts (tests, a second book)
// never share one, and a kind runs once at a time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace brakvo::app {

class Jobbfremdrift {
public:
    using Json = nlohmann::json;
    struct Stand {
        std::int64_t nr = 0;  // the latest run; 0 before the first
        bool kjorer = false;
        std::int64_t ferdig = 0;
        std::int64_t totalt = 0;  // 0 while the total is not known
        std::string etikett;      // the step, for a job that names its steps
        // The finished run's reply as {ok: true, svar}, or its failure as {ok: false, feil: <error reply>};
        // null while it runs and before the first.
        Json utfall;
    };

    // Runs `arbeid` as the next run and keeps its reply or failure (rethrown) as the outcome. While
    // a run is going, a second start is refused (kode "kjorer_allerede") and touches nothing;
    // `hva` names the job in that message ("SAF-T-eksporten").
    Json kjor(std::string_view hva, const std::function<Json()>& arbeid);

    // For the running job: done of total, optionally with the step's label.
    void meld(std::int64_t ferdig, std::int64_t totalt);
    void meld(std::string etikett, std::int64_t ferdig, std::int64_t totalt);
    // `meld(done, total)` as a callback, for the writers and readers that report so.
    std::function<void(std::int64_t, std::int64_t)> melder();

    Stand stand() const;

private:
    mutable std::mutex laas_;
    Stand stand_;
};

class Fremdriftstavle {
public:
    // The kinds of job the screens follow; any other name is refused by `jobb`.
    static bool erJobb(std::string_view navn);
    // The job of one kind ("saft", "saftimport"), made on first use. Throws std::logic_error for a name
    // that is no kind (a fault of the program).
    Jobbfremdrift& jobb(std::string_view navn);

private:
    std::mutex laas_;
    std::map<std::string, std::unique_ptr<Jobbfremdrift>, std::less<>> jobber_;
};

}  // namespace brakvo::app
