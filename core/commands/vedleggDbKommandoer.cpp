// The attachment store's commands (bytes cross as base64) and its daily integrity check.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/VedleggDb.h"
#include "data/VedleggHelse.h"
#include "grunn/LokalLagring.h"

namespace brakvo::kommandoer {
namespace {

data::VedleggDb repo() { return data::VedleggDb(data::getDb()); }

const bool registrert = [] {
    registrer("vedleggDb.forBilag", [](const Argumenter& a) -> Json { return repo().forBilag(a.heltall("bilagId")); });
    registrer("vedleggDb.hentData", [](const Argumenter& a) -> Json {
        const bool verifiser = a.raa().contains("verifiser") ? a.flagg("verifiser") : true;
        return data::bytesJson(repo().hentData(a.heltall("id"), verifiser));
    });
    registrer("vedleggDb.opprett",
              [](const Argumenter& a) -> Json { return repo().opprett(post<data::NyttVedlegg>(a, "vedlegg")); });
    registrer("vedleggDb.slett", [](const Argumenter& a) -> Json {
        repo().slett(a.heltall("id"));
        return nullptr;
    });
    registrer("vedleggDb.antallForBilag",
              [](const Argumenter& a) -> Json { return repo().antallForBilag(a.heltall("bilagId")); });
    registrer("vedleggDb.antallPerBilag", [](const Argumenter&) { return perId(repo().antallPerBilag()); });
    registrer("vedleggDb.helsekontroll", [](const Argumenter&) -> Json { return repo().helsekontroll(); });
    // The schedule: at most once a day, and at every start while the last run found damage.
    registrer("vedleggDb.sisteHelsekontroll", [](const Argumenter&) {
        return somValgfri(data::sisteHelsekontroll(data::LokalLagring::standard().hent(data::kVedleggHelseNokkel)));
    });
    registrer("vedleggDb.kjorVedleggHelsekontroll", [](const Argumenter& a) {
        const bool tving = a.raa().contains("tving") ? a.flagg("tving") : false;
        auto lager = data::LokalLagring::standard();
        auto vedlegg = repo();
        return somValgfri(data::kjorVedleggHelsekontroll(
            vedlegg, lager.hent(data::kVedleggHelseNokkel),
            [&](const std::string& json) { lager.sett(data::kVedleggHelseNokkel, json); }, tving));
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
