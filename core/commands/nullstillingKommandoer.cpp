// The reset actions of the settings screen. Each destroys data for good, so each command takes
// the word the owner typed and compares it exactly (case and blanks included) before anything runs.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/Nullstilling.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::kommandoer {
namespace {

using data::Nullstilling;

// Registers a reset command guarded by its confirmation word.
void registrerNullstilling(const std::string& navn, const std::string& ord,
                           std::function<Json(Nullstilling&)> handling) {
    registrer("nullstilling." + navn, [ord, handling = std::move(handling)](const Argumenter& a) {
        if (a.tekst("bekreftelse") != ord)
            throw BrakvoFeil("Skriv «" + ord + "» for å bekrefte.", "ikke_bekreftet");
        Nullstilling n(data::getDb());
        return handling(n);
    });
}

Json bilagJson(const data::BilagSlettet& b) { return Json{{"bilag", b.bilag}, {"vedlegg", b.vedlegg}}; }

const bool registrert = [] {
    registrerNullstilling("nullstillIngåendeSaldoer", "NULLSTILL IB",
                          [](Nullstilling& n) -> Json { return n.nullstillIngåendeSaldoer(); });
    registrerNullstilling("slettAlleBilag", "SLETT BILAG", [](Nullstilling& n) { return bilagJson(n.slettAlleBilag()); });
    registrerNullstilling("slettAlleFakturaer", "SLETT FAKTURAER",
                          [](Nullstilling& n) -> Json { return n.slettAlleFakturaer(); });
    registrerNullstilling("slettAlleKunder", "SLETT KUNDER", [](Nullstilling& n) -> Json { return n.slettAlleKunder(); });
    registrerNullstilling("nullstillKontoaktivering", "TILBAKESTILL", [](Nullstilling& n) -> Json {
        n.nullstillKontoaktivering();
        return nullptr;
    });
    registrerNullstilling("nullstillAlt", "NULLSTILL ALT", [](Nullstilling& n) {
        auto r = n.nullstillAlt();
        return Json{{"ib", r.ib},
                    {"bilag", r.bilag.bilag},
                    {"vedlegg", r.bilag.vedlegg},
                    {"fakturaer", r.fakturaer},
                    {"kunder", r.kunder}};
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
