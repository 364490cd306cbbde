// Posting a trip of the driving log.
#include "commands/Kommandoregister.h"
#include "domain/kjorebok/KjoringBokforing.h"

namespace brakvo::commands {

void kjoringBokforing(Register& r) {
    r.leggTil("kjoringBokforing.bokforKjoring", "tekst", [](Okt& o, const Argumenter& a) {
        return Json(kjorebok::KjoringBokforing(o.db(), o.klokke()).bokforKjoring(a.heltall("kjoringId")));
    });
}

}  // namespace brakvo::commands
