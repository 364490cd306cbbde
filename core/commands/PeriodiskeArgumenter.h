#pragma once
// The whole-number fields of the periodic-posting editors, read with the editor's own message.
#include "commands/Kommandoregister.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::commands {

// A count typed into the editor: a whole number, or the message (a blank field or 2.5 is none).
inline void kreverHeltall(const Json& post, const char* felt, const char* melding) {
    const auto it = post.find(felt);
    if (it == post.end() || !it->is_number_integer())
        throw grunn::BrakvoFeil(melding, "ugyldig_heltall", {{"felt", felt}});
}

}  // namespace brakvo::commands
