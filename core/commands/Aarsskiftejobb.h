#pragma once
// The year-end roll-forward as the settings card runs it, under both its command names: one job of
// the context, so a second start from either is refused while one runs, and the card finds the
// outcome again when the owner comes back.
#include "app/Innstillinger.h"
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"

namespace brakvo::commands {

// The year too, for the card that finds the outcome on its return.
inline Json kjorAarsskifteSomJobb(Okt& o, std::int64_t aar, const std::string& bekreftelse) {
    auto& jobb = o.kontekst().fremdrift().jobb("aarsskifte");
    return jobb.kjor("Et årsskifte", [&] {
        jobb.meld("Fører inngående saldoer for " + std::to_string(aar), 0, 0);
        return data::tilJson(app::kjorAarsskifteMedBekreftelse(o.db(), o.klokke(), aar, bekreftelse));
    });
}

}  // namespace brakvo::commands
