/*
 * Runs the start-up jobs once, each on its own thread, and keeps what they find until the page
 * asks. The results and harStartet_ are shared under laas_, while igjen_ counts the jobs not yet
 * ended. start() and stopp() use the same once flag, so whichever comes first decides whether the
 * jobs ever run.
 */
#include "app/Bakgrunnsjobber.h"

#include <exception>

#include "grunn/Logg.h"

namespace brakvo::app {

using grunn::logg;

// The jobs use laas_ and igjen_, which are destroyed before traader_, so the threads must be
// joined before the members go.
Bakgrunnsjobber::~Bakgrunnsjobber() { vent(); }

bool Bakgrunnsjobber::start(Oppstartsjobber jobber) {
    bool denne = false;
    std::call_once(startet_, [&] {
        denne = true;
        // Set before harStartet_, or status() could see the jobs as started with none left and
        // call them finished.
        igjen_ = 3;
        {
            std::lock_guard l(laas_);
            harStartet_ = true;
        }
        traader_.emplace_back([this, kopi = std::move(jobber.databaseKopi)] {
            kjor("Auto-backup feilet:", [&] {
                if (!kopi) return logg("Database-kopi ved oppstart er ikke tilgjengelig i denne versjonen");
                if (auto sti = kopi()) logg("Backup laget: " + *sti);
            });
        });
        traader_.emplace_back([this, sjekk = std::move(jobber.vedleggHelsekontroll)] {
            kjor("Helsekontroll feilet ved oppstart:", [&] {
                Json resultat = sjekk ? sjekk() : Json(nullptr);
                std::lock_guard l(laas_);
                helsekontroll_ = std::move(resultat);
            });
        });
        traader_.emplace_back([this, sjekk = std::move(jobber.oppdateringssjekk)] {
            if (!sjekk) {
                logg("Oppdateringssjekk ved oppstart er ikke tilgjengelig i denne versjonen");
                --igjen_;
                return;
            }
            // A failed update check is dropped without a word: it is retried at a later start.
            try {
                if (auto status = sjekk()) {
                    logg("Oppdatering tilgjengelig: " + status->value("nyVersjon", std::string()));
                    std::lock_guard l(laas_);
                    oppdatering_ = std::move(*status);
                }
            } catch (...) {
            }
            --igjen_;
        });
    });
    return denne;
}

void Bakgrunnsjobber::kjor(const char* feilprefiks, const std::function<void()>& jobb) {
    try {
        jobb();
    } catch (const std::exception& e) {
        logg(std::string(feilprefiks) + " " + e.what());
    } catch (...) {
        logg(std::string(feilprefiks) + " ukjent feil");
    }
    // Counted down after success and failure alike, and after any result is stored, so ferdig
    // means the results are final.
    --igjen_;
}

Json Bakgrunnsjobber::status() const {
    std::lock_guard l(laas_);
    return {{"ferdig", harStartet_ && igjen_ == 0}, {"helsekontroll", helsekontroll_}, {"oppdatering", oppdatering_}};
}

void Bakgrunnsjobber::vent() {
    std::lock_guard l(ventLaas_);
    for (auto& t : traader_)
        if (t.joinable()) t.join();
}

void Bakgrunnsjobber::stopp() {
    // Taking the once flag here keeps a later start() from running; one under way finishes first.
    std::call_once(startet_, [this] {
        std::lock_guard l(laas_);
        // With no jobs started igjen_ is 0, so status() then reports ferdig with null results.
        harStartet_ = true;
    });
    vent();
}

}  // namespace brakvo::app
