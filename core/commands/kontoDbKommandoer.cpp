// The chart of accounts.
#include "commands/Kommandoregister.h"
#include "data/KontoDb.h"
#include "regler/Kontoformaal.h"

namespace brakvo::commands {
namespace {

// Offers the chart of accounts as commands over a repository that konto builds from the session's
// database for each call. Besides the plain lists, lookup and writes, one command groups the
// active accounts by purpose, driven by the table in the rules layer.
data::KontoDb konto(Okt& o) { return data::KontoDb(o.db()); }

}  // namespace

void kontoDb(Register& r) {
    r.leggTil("kontoDb.alle", "[Konto]", [](Okt& o, const Argumenter&) -> Json { return konto(o).alle(); });
    r.leggTil("kontoDb.aktive", "[Konto]", [](Okt& o, const Argumenter&) -> Json { return konto(o).aktive(); });
    r.leggTil("kontoDb.etterFormaal",
              "{kostnad: [Konto], eiendel: [Konto], avskrivning: [Konto], periodisering: [Konto], betaling: [Konto]}",
              [](Okt& o, const Argumenter&) {
                  auto kontoer = konto(o);
                  Json svar = Json::object();
                  // The keys come from the names in KONTOFORMAAL, so a purpose added or renamed
                  // there changes the answer, and the five keys declared above must follow. Each
                  // purpose makes its own repository call, and an account that fits several
                  // purposes can appear under each.
                  for (const auto& f : regler::KONTOFORMAAL) svar[std::string(f.navn)] = kontoer.aktiveFor(f);
                  return svar;
              });
    r.leggTil("kontoDb.finn", "Konto?",
              [](Okt& o, const Argumenter& a) { return somValgfri(konto(o).finn(a.heltall("nummer"))); });
    r.leggTil("kontoDb.opprett", "heltall",
              [](Okt& o, const Argumenter& a) -> Json { return konto(o).opprett(a.post<data::Konto>("konto")); });
    r.leggTil("kontoDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        konto(o).oppdater(a.post<data::Konto>("konto"));
        return nullptr;
    });
    r.leggTil("kontoDb.settAktiv", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        // This command takes the account's id, while finn takes its nummer, so a caller must not
        // pass one for the other.
        konto(o).settAktiv(a.heltall("id"), a.flagg("aktiv"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
