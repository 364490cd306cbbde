#pragma once
// Self-update: the manifest from the configured endpoint, this build's version compared with the
// one offered, the package downloaded with progress and its minisign signature checked against
// the public key of the program's configuration before it is handed on. Installing is the host's
// (it runs the configured installer); nothing reaches it that has not been verified here.
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "grunn/Klokke.h"
#include "grunn/LokalLagring.h"

namespace brakvo::app {

using Json = nlohmann::json;

struct Oppdateringsoppsett {
    std::string endepunkt;        // the manifest's address
    std::string offentligNokkel;  // the minisign key file, base64-encoded as one line
    std::string versjon;          // this build's
    std::string plattform = "linux-x86_64";
};

// The time of the last start-up check, in milliseconds since 1970, as decimal text.
inline constexpr const char* kSisteOppdateringSjekk = "siste-oppdatering-sjekk";
inline constexpr long long kOppdateringIntervallMs = 86'400'000;

class Oppdaterer {
public:
    explicit Oppdaterer(Oppdateringsoppsett oppsett) : oppsett_(std::move(oppsett)) {}

    // {tilgjengelig, nyVersjon, navaerendeVersjon, notater, dato} for a newer version,
    // {tilgjengelig: false} for none, {tilgjengelig: false, feil} when the check failed. Never throws.
    Json sjekk();
    // At most once per 24 hours per machine; the time stamp is written before the check, so a
    // failing check waits too. The status only when a newer version is offered.
    std::optional<Json> dagligSjekk(grunn::LokalLagring& lager, const grunn::Klokke& klokke);

    // Downloads the package the last check offered and verifies it; the verified file lies in the
    // run's private folder. Throws with the owner's message; nothing is kept of a refused package.
    std::filesystem::path lastNed();
    // {aktiv, mottatt, totalt (null while unknown)} of the download under way or last run.
    Json fremdrift() const;

    const Oppdateringsoppsett& oppsett() const { return oppsett_; }

private:
    struct Tilbud {
        std::string versjon, url, signatur;
    };

    Oppdateringsoppsett oppsett_;
    mutable std::mutex laas_;
    std::optional<Tilbud> tilbud_;
    bool aktiv_ = false;
    std::size_t mottatt_ = 0;
    std::optional<std::size_t> totalt_;
};

}  // namespace brakvo::app
