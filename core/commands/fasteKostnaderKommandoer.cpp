// The fixed-cost screen's commands: its list with the due costs and their sum, saving a cost
// with its standard receipt (base64), and posting every due period of every cost (today from the core's clock).
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"
#include "domain/periodisk/FastKostnadBokforing.h"
#include "domain/periodisk/FasteKostnader.h"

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
    r.leggTil("fasteKostnader.oversikt", "Kostnadsoversikt",
              [](Okt& o, const Argumenter&) { return data::tilJson(periodisk::kostnadsoversikt(o.db(), o.klokke())); });
    r.leggTil("fasteKostnader.lagre", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        return periodisk::lagreFastKostnad(o.db(), o.klokke(), a.post<data::FastKostnad>("kostnad"), kvitteringFra(a));
    });
    r.leggTil("fasteKostnader.bokfor", "Bokforingskjoring", [](Okt& o, const Argumenter&) {
        return data::tilJson(periodisk::FastKostnadBokforing(o.db(), o.klokke()).bokforForfalteKostnader());
    });
}

}  // namespace brakvo::commands
