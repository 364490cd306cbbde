// The warranty-work screen's commands: the list with its figures under the filter in force, and
// the CSV list, either as bytes for a page download or written by the core to a path the owner
// picked (checked against the write scope here again).
#include "app/Stitekst.h"
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"
#include "domain/prosjekt/Garantiarbeid.h"
#include "formats/csv/Garantiliste.h"
#include "grunn/AtomiskSkriving.h"

namespace brakvo::commands {
namespace {

namespace p = brakvo::prosjekt;

data::FakturafriFilter filter(const Argumenter& a) {
    data::FakturafriFilter f;
    if (auto d = a.valgfriDato("fraDato")) f.fraDato = d->tekst();
    if (auto d = a.valgfriDato("tilDato")) f.tilDato = d->tekst();
    f.prosjektId = a.valgfrittHeltall("prosjektId");
    return f;
}

}  // namespace

void garantiarbeid(Register& r) {
    r.leggTil("garantiarbeid.oversikt", "Garantioversikt", [](Okt& o, const Argumenter& a) {
        return data::tilJson(p::garantioversikt(o.db(), o.klokke(), filter(a)));
    });
    r.leggTil("garantiarbeid.fil", "{filnavn: tekst, mimeType: tekst, innholdBase64: tekst}",
              [](Okt& o, const Argumenter& a) {
                  const auto fil = p::garantifil(o.db(), o.klokke(), filter(a));
                  return Json{{"filnavn", fil.filnavn},
                              {"mimeType", csv::kGarantilisteMime},
                              {"innholdBase64", data::uint8ToBase64(db::Blob(fil.innhold.begin(), fil.innhold.end()))}};
              });
    r.leggTil("garantiarbeid.lagre", "tekst", [](Okt& o, const Argumenter& a) -> Json {
        const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), a.tekst("sti"));
        grunn::skrivFilAtomisk(sti, p::garantifil(o.db(), o.klokke(), filter(a)).innhold);
        return sti;
    });
}

}  // namespace brakvo::commands
