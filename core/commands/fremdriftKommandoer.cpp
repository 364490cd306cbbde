// The long jobs as the screens follow them: the running one's progress, or the last one's outcome,
// by kind ("saft", "excel", the imports and their analyses, the backup, its checks and restores,
// the database copy and its restore, the year-end). It takes no database lease, so it answers
// while a restore has the books closed.
#include "commands/Kommandoregister.h"

namespace brakvo::commands {

void fremdrift(Register& r) {
    r.leggTil("fremdrift.stand",
              "{nr: heltall, kjorer: flagg, ferdig: heltall, totalt: heltall, etikett: tekst, "
              "utfall: {ok: flagg, svar: json} | {ok: flagg, feil: {*: json}} | ingen}",
              [](Okt& o, const Argumenter& a) -> Json {
                  const std::string navn = a.tekst("jobb");
                  if (!app::Fremdriftstavle::erJobb(navn))
                      throw grunn::BrakvoFeil("Ukjent jobb: " + navn + ".", "ugyldig");
                  const auto s = o.kontekst().fremdrift().jobb(navn).stand();
                  return Json{{"nr", s.nr},         {"kjorer", s.kjorer},   {"ferdig", s.ferdig},
                              {"totalt", s.totalt}, {"etikett", s.etikett}, {"utfall", s.utfall}};
              });
}

}  // namespace brakvo::commands
