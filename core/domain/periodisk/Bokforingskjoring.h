#pragma once
// What one run of a periodic posting did: how many vouchers it posted and their sum, the
// owner's summary line, and every message of the run (units passed over and the error that
// stopped it), in the order they arose.
#include <optional>
#include <string>
#include <vector>

#include "grunn/BrakvoFeil.h"
#include "grunn/Desimal.h"

namespace brakvo::periodisk {

struct Bokforingskjoring {
    int antall = 0;
    grunn::Desimal sum;
    std::string melding;            // "✓ Bokført …"
    std::vector<std::string> feil;  // shown beside the summary
    bool stoppet = false;           // an error ended the run before every unit was tried

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("antall", "", s.antall);
        f("sum", "", s.sum);
        f("melding", "", s.melding);
        f("feil", "", s.feil);
        f("stoppet", "", s.stoppet);
    }
};

// The accounts a unit posts to, by number; either missing passes the unit over with
// "Mangler kontoer for <navn> (<a> eller <b>)".
std::string manglerKontoer(const std::string& navn, std::int64_t a, std::int64_t b);

// The refusal of a unit's stored values (another program may have written them), which the run
// says and passes over; none when the check passes.
template <class Kontroll>
std::optional<std::string> avvisning(Kontroll&& kontroll) {
    try {
        kontroll();
        return std::nullopt;
    } catch (const grunn::BrakvoFeil& e) {
        return std::string(e.what());
    }
}

}  // namespace brakvo::periodisk
