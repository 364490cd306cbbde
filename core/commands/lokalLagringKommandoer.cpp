// The page reaches the per-machine store through these commands (its own localStorage changes
// origin with the port each run). It reads what it likes, but sets and removes only its own keys:
// the program's keys (the backup folder, the outside services' addresses, the relay's token,
// learned vendors, the rate cache) are set by the core alone, or a page script could send every
// database copy or the owner's data wherever it names.
#include <algorithm>
#include <string_view>

#include "commands/Kommandoregister.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::commands {

namespace {

constexpr std::string_view kSidensNokler[] = {"brakvo:tema"};
// Every read of the store parses the whole file: a page value has no reason to be large.
constexpr std::size_t kMaksVerdi = 64 * 1024;

std::string sidensNokkel(const Argumenter& a) {
    std::string nokkel = a.tekst("nokkel");
    if (std::find(std::begin(kSidensNokler), std::end(kSidensNokler), nokkel) == std::end(kSidensNokler))
        throw grunn::BrakvoFeil("Nøkkelen «" + nokkel + "» settes av programmet, ikke av siden.", "ikke_tillatt",
                                {{"felt", "nokkel"}});
    return nokkel;
}

}  // namespace

void lokalLagring(Register& r) {
    r.leggTil("lokalLagring.hent", "tekst?",
              [](Okt& o, const Argumenter& a) { return somValgfri(o.kontekst().lager().hent(a.tekst("nokkel"))); });
    r.leggTil("lokalLagring.sett", "ingen", [](Okt& o, const Argumenter& a) {
        const std::string nokkel = sidensNokkel(a);
        const std::string verdi = a.tekst("verdi");
        if (verdi.size() > kMaksVerdi)
            throw grunn::BrakvoFeil("Verdien er for stor (over " + std::to_string(kMaksVerdi / 1024) + " KB).",
                                    "for_stor", {{"felt", "verdi"}});
        o.kontekst().lager().sett(nokkel, verdi);
        return Json(nullptr);
    });
    r.leggTil("lokalLagring.fjern", "ingen", [](Okt& o, const Argumenter& a) {
        o.kontekst().lager().fjern(sidensNokkel(a));
        return Json(nullptr);
    });
}

}  // namespace brakvo::commands
