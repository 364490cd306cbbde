// The reset actions of the settings screen. Each destroys data for good, so each command takes
// the word the owner typed and compares it exactly (case and blanks included) before anything runs.
#include "commands/Kommandoregister.h"
#include "data/Nullstilling.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::commands {
namespace {

using data::Nullstilling;

// Registers a reset command guarded by its confirmation word.
void registrerNullstilling(Register& r, const std::string& navn, const std::string& ord, std::string_view svarform,
                           std::function<Json(Nullstilling&)> handling) {
    // The handler outlives this call, so the word is copied and the action moved into it. Captured
    // by reference, both would dangle once registration returned.
    r.leggTil(navn, svarform, [ord, handling = std::move(handling)](Okt& o, const Argumenter& a) {
        // The throw comes before the Nullstilling object is built, so a wrong word never reaches
        // the action.
        if (a.tekst("bekreftelse") != ord)
            throw grunn::BrakvoFeil("Skriv «" + ord + "» for å bekrefte.", "ikke_bekreftet");
        Nullstilling n(o.db());
        return handling(n);
    });
}

Json bilagJson(const data::BilagSlettet& b) { return Json{{"bilag", b.bilag}, {"vedlegg", b.vedlegg}}; }

}  // namespace

// New resets belong in registrerNullstilling rather than directly in leggTil, since the wrapper is
// what puts the word check in front of the action.
void nullstilling(Register& r) {
    r.leggTilSvarform("NullstillAlt",
                      "{ib: heltall, bilag: heltall, vedlegg: heltall, fakturaer: heltall, kunder: heltall}");
    registrerNullstilling(r, "nullstilling.nullstillIngåendeSaldoer", "NULLSTILL IB", "heltall",
                          [](Nullstilling& n) -> Json { return n.nullstillIngåendeSaldoer(); });
    registrerNullstilling(r, "nullstilling.slettAlleBilag", "SLETT BILAG", "{bilag: heltall, vedlegg: heltall}",
                          [](Nullstilling& n) { return bilagJson(n.slettAlleBilag()); });
    registrerNullstilling(r, "nullstilling.slettAlleFakturaer", "SLETT FAKTURAER", "heltall",
                          [](Nullstilling& n) -> Json { return n.slettAlleFakturaer(); });
    registrerNullstilling(r, "nullstilling.slettAlleKunder", "SLETT KUNDER", "heltall",
                          [](Nullstilling& n) -> Json { return n.slettAlleKunder(); });
    registrerNullstilling(r, "nullstilling.nullstillKontoaktivering", "TILBAKESTILL", "ingen",
                          [](Nullstilling& n) -> Json {
                              // This reset reports no count, so the reply is null, in line with
                              // the declared "ingen".
                              n.nullstillKontoaktivering();
                              return nullptr;
                          });
    // The inner r is the result of the reset, not the register.
    registrerNullstilling(r, "nullstilling.nullstillAlt", "NULLSTILL ALT", "NullstillAlt", [](Nullstilling& n) {
        auto r = n.nullstillAlt();
        // The voucher result holds two counts and is flattened here: 12 vouchers with 7
        // attachments become bilag 12 and vedlegg 7 beside the other counts, not a nested object
        // as in slettAlleBilag.
        return Json{{"ib", r.ib},
                    {"bilag", r.bilag.bilag},
                    {"vedlegg", r.bilag.vedlegg},
                    {"fakturaer", r.fakturaer},
                    {"kunder", r.kunder}};
    });
}
}  // namespace brakvo::commands
