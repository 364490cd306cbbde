// The receipt reader's learned vendors, for the settings card that lists and forgets them; an
// entry is forgotten by the vendor key the list gives it.
#include "commands/Kommandoregister.h"
#include "receipts/LaerteLeverandorer.h"

namespace brakvo::commands {

void laerteLeverandorer(Register& r) {
    r.leggTilSvarform(
        "LaerteLeverandorerAlle",
        "[{nokkel: tekst, leverandor: tekst, kontoId: heltall, antallGanger: heltall, sistBrukt: tekst}]");
    r.leggTil("laerteLeverandorer.alle", "LaerteLeverandorerAlle", [](Okt& o, const Argumenter&) {
        Json ut = Json::array();
        for (const auto& l : receipts::laerteLeverandorer(o.kontekst().lager()))
            ut.push_back({{"nokkel", l.nokkel},
                          {"leverandor", l.leverandor},
                          {"kontoId", l.kontoId},
                          {"antallGanger", l.antallGanger},
                          {"sistBrukt", l.sistBrukt}});
        return ut;
    });
    r.leggTil("laerteLeverandorer.glem", "ingen", [](Okt& o, const Argumenter& a) {
        receipts::glemLeverandor(o.kontekst().lager(), a.tekst("nokkel"));
        return Json(nullptr);
    });
    r.leggTil("laerteLeverandorer.glemAlle", "ingen", [](Okt& o, const Argumenter&) {
        receipts::glemAlleLeverandorer(o.kontekst().lager());
        return Json(nullptr);
    });
}

}  // namespace brakvo::commands
