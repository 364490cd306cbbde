// The database-file copies for the "Sikkerhet & backup" panel: folder, copies, retention, restore.
#include "app/Stitekst.h"
#include "app/DatabaseKopier.h"
#include "commands/Kommandoregister.h"

namespace brakvo::commands {
namespace {

using namespace brakvo::app;

Json valgfriSti(const std::optional<std::filesystem::path>& sti) { return sti ? Json(sti->string()) : Json(nullptr); }

}  // namespace

void databaseKopier(Register& r) {
    r.leggTil("databaseKopier.standardBackupMappe",
              [](Okt& o, const Argumenter&) { return Json(standardBackupMappe(o.kontekst()).string()); });
    r.leggTil("databaseKopier.backupMappe",
              [](Okt& o, const Argumenter&) { return Json(backupMappe(o.kontekst()).string()); });
    r.leggTil("databaseKopier.settBackupMappe", [](Okt& o, const Argumenter& a) {
        auto sti = a.valgfriTekst("sti");
        if (sti) app::kontrollerStitekst(*sti);
        settBackupMappe(o.kontekst(), sti);
        return Json(nullptr);
    });
    r.leggTil("databaseKopier.lagDatabaseKopi",
              [](Okt& o, const Argumenter&) { return Json(lagDatabaseKopi(o.kontekst()).string()); });
    r.leggTil("databaseKopier.autoBackup",
              [](Okt& o, const Argumenter&) { return valgfriSti(autoBackup(o.kontekst())); });
    r.leggTil("databaseKopier.sisteBackupTidspunkt",
              [](Okt& o, const Argumenter&) { return somValgfri(sisteBackupTidspunkt(o.kontekst())); });
    r.leggTil("databaseKopier.listDatabaseKopier", [](Okt& o, const Argumenter&) {
        Json ut = Json::array();
        for (const auto& k : listDatabaseKopier(o.kontekst()))
            ut.push_back({{"sti", k.sti.string()},
                          {"navn", k.navn},
                          {"tidspunkt", somValgfri(k.tidspunkt)},
                          {"storrelse", k.storrelse}});
        return ut;
    });
    r.leggTil("databaseKopier.ryddGamleKopier",
              [](Okt& o, const Argumenter&) { return Json(ryddGamleKopier(o.kontekst())); });
    // Takes no lease of its own: a live file that cannot be opened (the reason to restore, perhaps)
    // must not stop the restore, which refuses the program's writes itself until the copy is in.
    r.leggTil("databaseKopier.gjenopprettDatabaseKopi", [](Okt& o, const Argumenter& a) {
        const auto g = gjenopprettDatabaseKopi(o.kontekst(), app::gyldigSti(a.tekst("sti")));
        return Json{{"sikkerhetskopiSti", g.sikkerhetskopiSti.string()}, {"databaseSti", g.databaseSti.string()}};
    });
}

}  // namespace brakvo::commands
