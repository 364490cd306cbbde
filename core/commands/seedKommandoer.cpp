// The start-up seeding, which the shell runs before it loads the settings.
#include "commands/Kommandoregister.h"
#include "data/Seeding.h"

namespace brakvo::commands {
namespace {}  // namespace

void seed(Register& r) {
    r.leggTil("seed.seedHvisTom", "ingen", [](Okt& o, const Argumenter&) -> Json {
        data::seedHvisTom(o.db(), o.klokke());
        return nullptr;
    });
}
}  // namespace brakvo::commands
