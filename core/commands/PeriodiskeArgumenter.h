#pragma once
// Shared pieces of the periodic-posting commands: a run's reply, the purchase a card offers, and the whole-number
// fields of an editor read with the editor's own message.
#include "commands/Kommandoregister.h"
#include "commands/Skjemalinjer.h"
#include "domain/periodisk/Bokforingskjoring.h"
#include "domain/periodisk/Kjopskontroll.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::commands {

inline Json kjoringJson(const periodisk::Bokforingskjoring& k) {
    return {
        {"antall", k.antall}, {"sum", k.sum.tekst()}, {"melding", k.melding}, {"feil", k.feil}, {"stoppet", k.stoppet}};
}

// The purchase voucher the card offers to open prefilled, or null when it is booked.
inline Json kjopsforslagJson(const std::optional<periodisk::Kjopsforslag>& k) {
    if (!k) return nullptr;
    return {{"kontoId", k->kontoId}, {"kontonummer", k->kontonummer}, {"beloep", k->beloep.tekst()},
            {"dato", k->dato},       {"beskrivelse", k->beskrivelse}, {"linjer", skjemalinjerJson(k->linjer)}};
}

// A count typed into the editor: a whole number, or the message (a blank field or 2.5 is none).
inline void kreverHeltall(const Json& post, const char* felt, const char* melding) {
    const auto it = post.find(felt);
    if (it == post.end() || !it->is_number_integer())
        throw grunn::BrakvoFeil(melding, "ugyldig_heltall", {{"felt", felt}});
}

}  // namespace brakvo::commands
