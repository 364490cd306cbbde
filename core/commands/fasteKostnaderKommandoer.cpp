// The fixed-cost screen's commands: its list with the due costs and their sum, saving a cost
// with its standard receipt (base64), and posting every due period of every cost (today from the core's clock).
#include "commands/PeriodiskeArgumenter.h"
#include "data/poster/JsonVerdier.h"
#include "domain/periodisk/FastKostnadBokforing.h"
#include "domain/periodisk/FasteKostnader.h"
#include "regler/Forfall.h"

namespace brakvo::commands {
namespace {

// Absent: the receipt stays as stored; {data: null}: removed; {data, filnavn, mimeType}: replaced.
std::optional<periodisk::Kvitteringsendring> kvitteringFra(const Argumenter& a) {
    const auto it = a.raa().find("kvittering");
    if (it == a.raa().end() || it->is_null()) return std::nullopt;
    const Argumenter k(*it, "fasteKostnader.lagre");
    periodisk::Kvitteringsendring endring;
    if (const auto d = it->find("data"); d != it->end() && !d->is_null()) {
        // The size is checked on the base64 text first, so a huge text is refused before it is decoded.
        if (d->is_string() && d->get_ref<const std::string&>().size() / 4 * 3 > periodisk::kMaksKvittering + 3)
            throw grunn::BrakvoFeil("Kvitteringen er for stor (over 10 MB). Velg en mindre fil.",
                                    "ugyldig_fast_kostnad", {{"felt", "standardKvittering"}});
        endring.data = data::bytesFraJson(*d, "data");
        endring.filnavn = k.valgfriTekst("filnavn").value_or("");
        endring.mimeType = k.valgfriTekst("mimeType").value_or("");
    }
    return endring;
}

}  // namespace

void fasteKostnader(Register& r) {
    r.leggTilSvarform(
        "FasteKostnaderOversikt",
        "{kostnader: [{kostnad: FastKostnad, kvitteringStorrelse: heltall, forfalt: flagg, antallForfalte: heltall, "
        "frekvensNavn: tekst, inklMva: tekst}], antallForfalte: heltall, sumForfalte: tekst}");
    r.leggTilSvarform("FasteKostnaderBokfor",
                      "{antall: heltall, sum: tekst, melding: tekst, feil: [tekst], stoppet: flagg}");
    r.leggTil("fasteKostnader.oversikt", "FasteKostnaderOversikt", [](Okt& o, const Argumenter&) -> Json {
        const auto oversikt = periodisk::kostnadsoversikt(o.db(), o.klokke());
        Json kostnader = Json::array();
        for (const auto& v : oversikt.kostnader)
            kostnader.push_back(
                {{"kostnad", v.kostnad},
                 {"kvitteringStorrelse", v.kvitteringStorrelse},
                 {"forfalt", v.forfalt},
                 {"antallForfalte", v.antallForfalte},
                 {"frekvensNavn", regler::FrekvensVisning(v.kostnad.frekvens).value_or(v.kostnad.frekvens)},
                 {"inklMva", v.inklMva.tekst()}});
        return {{"kostnader", kostnader},
                {"antallForfalte", oversikt.antallForfalte},
                {"sumForfalte", oversikt.sumForfalte.tekst()}};
    });
    r.leggTil("fasteKostnader.lagre", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        return periodisk::lagreFastKostnad(o.db(), o.klokke(), a.post<data::FastKostnad>("kostnad"), kvitteringFra(a));
    });
    r.leggTil("fasteKostnader.bokfor", "FasteKostnaderBokfor", [](Okt& o, const Argumenter&) -> Json {
        return kjoringJson(periodisk::FastKostnadBokforing(o.db(), o.klokke()).bokforForfalteKostnader());
    });
}

}  // namespace brakvo::commands
