// The central bank's reference rate for a receipt in a foreign currency, and the receipt's total
// converted with it.
#include <chrono>

#include "commands/Kommandoregister.h"
#include "net/Valutakurs.h"

namespace brakvo::commands {

void valutakurs(Register& r) {
    r.leggTilSvarform(
        "ValutakursHent",
        "{valuta: tekst, forespurtDato: tekst, kursDato: tekst, kurs: tekst, kilde: tekst, nokBeloep: tekst?}");
    r.leggTil("valutakurs.hent", "ValutakursHent", [](Okt& o, const Argumenter& a) {
        const std::string valuta = a.tekst("valuta"), dato = a.tekst("dato");
        // The amount is optional and is read before the rate is fetched, so an unreadable amount
        // fails without a request.
        const auto beloep = a.valgfriDesimal("beloep");
        auto& k = o.kontekst();
        const auto naaMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(o.klokke().naa().time_since_epoch()).count();
        // Today's date and the time in milliseconds both come from the session's clock, not the
        // system's, so a fixed clock governs the lookup. The store is passed as a pointer to the
        // context's own and stays owned by it.
        const auto kurs = net::hentValutakurs(
            valuta, dato,
            {net::norgesBankBaseUrl(k.adresser(), k.innstilling()), &k.lager(), o.klokke().iDag(), naaMs});
        // The date asked for and the rate's own date are kept apart, so a caller can see which
        // day's rate was used. `nokBeloep` is null when no amount was sent, not zero.
        return Json{{"valuta", kurs.valuta},
                    {"forespurtDato", kurs.forespurtDato},
                    {"kursDato", kurs.kursDato},
                    {"kurs", kurs.kurs.tekst()},
                    {"kilde", kurs.kilde},
                    {"nokBeloep", beloep ? Json(net::omregnTilNok(*beloep, kurs).tekst()) : Json(nullptr)}};
    });
}

}  // namespace brakvo::commands
