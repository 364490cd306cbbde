/*
 * Keeps the standing of long jobs so that other threads can ask how far one has come and how it
 * ended. `Fremdriftstavle` holds one `Jobbfremdrift` per known name, made at first use; `kjor`
 * does the work on the caller's thread while `meld` updates the counts and `stand` copies them
 * out. The mutex is free while the work runs, so reports and queries get through.
 */
#include "app/Jobbfremdrift.h"

#include <array>
#include <stdexcept>

#include "grunn/BrakvoFeil.h"
#include "grunn/Feilsvar.h"

namespace brakvo::app {
namespace {

// A new job needs its name here and the count raised; a count set too high leaves empty names at
// the end, and `erJobb("")` would then be true.
constexpr std::array<std::string_view, 14> kJobber = {"saft",
                                                      "excel",
                                                      "hovedbokanalyse",
                                                      "hovedbokimport",
                                                      "saftanalyse",
                                                      "saftimport",
                                                      "materialkostimport",
                                                      "backup",
                                                      "backupsjekk",
                                                      "gjenopprettingssjekk",
                                                      "gjenoppretting",
                                                      "databasekopi",
                                                      "kopigjenoppretting",
                                                      "aarsskifte"};

}  // namespace

Jobbfremdrift::Json Jobbfremdrift::kjor(std::string_view hva, const std::function<Json()>& arbeid) {
    {
        std::lock_guard l(laas_);
        const std::int64_t nr = stand_.nr;
        if (stand_.kjorer)
            throw grunn::BrakvoFeil(std::string(hva) + " kjører allerede. Vent til den er ferdig.", "kjorer_allerede");
        // Clears the previous run's counts, label and outcome but carries its number on: after run
        // 3 comes run 4, so a reader can tell a new run from the old one. A refused start changes
        // nothing.
        stand_ = Stand{};
        stand_.nr = nr + 1;
        stand_.kjorer = true;
    }
    try {
        Json svar = arbeid();
        std::lock_guard l(laas_);
        stand_.kjorer = false;
        // Set under the same lock as `kjorer`, so no reader sees a finished run without its
        // outcome.
        stand_.utfall = {{"ok", true}, {"svar", svar}};
        return svar;
    } catch (const std::exception& e) {
        std::lock_guard l(laas_);
        stand_.kjorer = false;
        stand_.utfall = {{"ok", false}, {"feil", grunn::feilsvar(e)}};
        throw;
    }
}

// Leaves the label alone, so the counts go on under the step last named.
void Jobbfremdrift::meld(std::int64_t ferdig, std::int64_t totalt) {
    std::lock_guard l(laas_);
    stand_.ferdig = ferdig;
    stand_.totalt = totalt;
}

void Jobbfremdrift::meld(std::string etikett, std::int64_t ferdig, std::int64_t totalt) {
    std::lock_guard l(laas_);
    stand_.etikett = std::move(etikett);
    stand_.ferdig = ferdig;
    stand_.totalt = totalt;
}

std::function<void(std::int64_t, std::int64_t)> Jobbfremdrift::melder() {
    // Holds a bare `this`: the job must outlive the function handed out.
    return [this](std::int64_t ferdig, std::int64_t totalt) { meld(ferdig, totalt); };
}

Jobbfremdrift::Stand Jobbfremdrift::stand() const {
    std::lock_guard l(laas_);
    return stand_;
}

bool Fremdriftstavle::erJobb(std::string_view navn) {
    for (auto j : kJobber)
        if (j == navn) return true;
    return false;
}

Jobbfremdrift& Fremdriftstavle::jobb(std::string_view navn) {
    if (!erJobb(navn)) throw std::logic_error("Ukjent jobb: " + std::string(navn));
    std::lock_guard laas(laas_);
    auto it = jobber_.find(navn);
    if (it == jobber_.end()) it = jobber_.emplace(std::string(navn), std::make_unique<Jobbfremdrift>()).first;
    // The job sits behind a pointer, so the reference stays valid after the lock is released and
    // as other jobs are added.
    return *it->second;
}

}  // namespace brakvo::app
