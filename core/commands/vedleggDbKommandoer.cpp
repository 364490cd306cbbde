// The attachment store's commands (bytes cross as base64) and its daily integrity check.
#include "commands/Kommandoregister.h"
#include "grunn/LokalLagring.h"
#include "data/VedleggDb.h"
#include "data/VedleggHelse.h"

namespace brakvo::commands {
namespace {

// The store needs both the database and the clock, so handlers go through this helper instead of
// building it themselves.
data::VedleggDb repo(Okt& o) { return data::VedleggDb(o.db(), o.klokke()); }

}  // namespace

void vedleggDb(Register& r) {
    r.leggTil("vedleggDb.forBilag", "[Vedlegg]",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).forBilag(a.heltall("bilagId")); });
    r.leggTil("vedleggDb.hentData", "tekst", [](Okt& o, const Argumenter& a) -> Json {
        // Verification is on unless the caller sends false: leaving the argument out must not skip
        // the check.
        const bool verifiser = a.valgfrittFlagg("verifiser").value_or(true);
        return data::bytesJson(repo(o).hentData(a.heltall("id"), verifiser));
    });
    r.leggTil("vedleggDb.opprett", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        return repo(o).opprett(a.post<data::NyttVedlegg>("vedlegg"));
    });
    r.leggTil("vedleggDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).slett(a.heltall("id"));
        return nullptr;
    });
    r.leggTil("vedleggDb.antallForBilag", "heltall",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).antallForBilag(a.heltall("bilagId")); });
    // The counts are sent as an object keyed by voucher id, so 3 attachments on voucher 17 come as
    // "17": 3. JSON keys are text, hence the `*` in the declared shape.
    r.leggTil("vedleggDb.antallPerBilag", "{*: heltall}",
              [](Okt& o, const Argumenter&) { return perId(repo(o).antallPerBilag()); });
    // Runs the check at once and returns its result; this handler does not put the result in the
    // store, so the schedule below does not learn of it from here.
    r.leggTil("vedleggDb.helsekontroll", "Helseresultat",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).helsekontroll(); });
    // The schedule: at most once a day, and at every start while the last run found damage.
    r.leggTil("vedleggDb.sisteHelsekontroll", "Helseresultat?", [](Okt& o, const Argumenter&) {
        return somValgfri(data::sisteHelsekontroll(o.kontekst().lager().hent(data::kVedleggHelseNokkel)));
    });
    // `tving` defaults to false, which leaves it to the schedule whether a check runs. The last
    // result is read from the store under one key, and the new one is written back under the same
    // key through the callback. sisteHelsekontroll reads that key too, so the three uses must
    // change together. The callback captures by reference and must not be kept beyond this call.
    r.leggTil("vedleggDb.kjorVedleggHelsekontroll", "Helseresultat?", [](Okt& o, const Argumenter& a) {
        const bool tving = a.valgfrittFlagg("tving").value_or(false);
        auto& lager = o.kontekst().lager();
        // The repository is held in a named variable so that it lives through the whole check.
        auto vedlegg = repo(o);
        return somValgfri(data::kjorVedleggHelsekontroll(
            vedlegg, o.klokke(), lager.hent(data::kVedleggHelseNokkel),
            [&](const std::string& json) { lager.sett(data::kVedleggHelseNokkel, json); }, tving));
    });
}
}  // namespace brakvo::commands
