// The database-file copies for the "Sikkerhet & backup" panel: folder, copies, retention, restore.
// The copy the owner asks for and the restore are jobs the panel follows, and finds again when the
// owner comes back.
#include "app/Stitekst.h"
#include "app/DatabaseKopier.h"
#include "commands/Kommandoregister.h"

namespace brakvo::commands {
namespace {

using namespace brakvo::app;

Json valgfriSti(const std::optional<std::filesystem::path>& sti) { return sti ? Json(sti->string()) : Json(nullptr); }

}  // namespace

void databaseKopier(Register& r) {
    r.leggTilSvarform("ListDatabaseKopier", "[{sti: tekst, navn: tekst, tidspunkt: tekst?, storrelse: heltall}]");
    r.leggTil("databaseKopier.standardBackupMappe", "tekst",
              [](Okt& o, const Argumenter&) { return Json(standardBackupMappe(o.kontekst()).string()); });
    r.leggTil("databaseKopier.backupMappe", "tekst",
              [](Okt& o, const Argumenter&) { return Json(backupMappe(o.kontekst()).string()); });
    r.leggTil("databaseKopier.settBackupMappe", "ingen", [](Okt& o, const Argumenter& a) {
        auto sti = a.valgfriTekst("sti");
        if (sti) app::kontrollerStitekst(*sti);
        settBackupMappe(o.kontekst(), sti);
        return Json(nullptr);
    });
    r.leggTil("databaseKopier.lagDatabaseKopi", "tekst", [](Okt& o, const Argumenter&) {
        auto& kopi = o.kontekst().fremdrift().jobb("databasekopi");
        return kopi.kjor("En databasekopi", [&] {
            kopi.meld("Kopierer databasen", 0, 0);
            return Json(lagDatabaseKopi(o.kontekst()).string());
        });
    });
    r.leggTil("databaseKopier.autoBackup", "tekst?",
              [](Okt& o, const Argumenter&) { return valgfriSti(autoBackup(o.kontekst())); });
    r.leggTil("databaseKopier.sisteBackupTidspunkt", "tekst?",
              [](Okt& o, const Argumenter&) { return somValgfri(sisteBackupTidspunkt(o.kontekst())); });
    r.leggTil("databaseKopier.listDatabaseKopier", "ListDatabaseKopier", [](Okt& o, const Argumenter&) {
        Json ut = Json::array();
        for (const auto& k : listDatabaseKopier(o.kontekst()))
            ut.push_back({{"sti", k.sti.string()},
                          {"navn", k.navn},
                          {"tidspunkt", somValgfri(k.tidspunkt)},
                          {"storrelse", k.storrelse}});
        return ut;
    });
    r.leggTil("databaseKopier.ryddGamleKopier", "[tekst]",
              [](Okt& o, const Argumenter&) { return Json(ryddGamleKopier(o.kontekst())); });
    // Takes no lease of its own: a live file that cannot be opened (the reason to restore, perhaps)
    // must not stop the restore, which refuses the program's writes itself until the copy is in.
    r.leggTil("databaseKopier.gjenopprettDatabaseKopi", "{sikkerhetskopiSti: tekst, databaseSti: tekst}",
              [](Okt& o, const Argumenter& a) {
                  const auto sti = app::gyldigSti(a.tekst("sti"));
                  auto& gjenoppretting = o.kontekst().fremdrift().jobb("kopigjenoppretting");
                  return gjenoppretting.kjor("En gjenoppretting", [&] {
                      const auto g = gjenopprettDatabaseKopi(
                          o.kontekst(), sti, [&](std::string etikett, auto ferdig, auto totalt) {
                              gjenoppretting.meld(std::move(etikett), ferdig, totalt);
                          });
                      return Json{{"sikkerhetskopiSti", g.sikkerhetskopiSti.string()},
                                  {"databaseSti", g.databaseSti.string()}};
                  });
              });
}

}  // namespace brakvo::commands
