// The liquidity forecast of the next 3, 6 or 12 months, from the books as of today. Amounts cross
// rounded to øre by the money rule.
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"
#include "domain/likviditet/Likviditet.h"

namespace brakvo::commands {

void likviditet(Register& r) {
    r.leggTil("likviditet.prognose", "Prognose", [](Okt& o, const Argumenter& a) -> Json {
        return data::tilJson(likviditet::lagLikviditetsprognose(o.db(), o.klokke(), a.heltall<int>("maaneder")),
                             data::iOre);
    });
}

}  // namespace brakvo::commands
