// The database-file copies for the "Sikkerhet & backup" panel: folder, copies, retention, restore.
#include "app/DatabaseKopier.h"
#include "commands/Kommandoregister.h"

namespace brakvo::kommandoer {
namespace {

using namespace brakvo::app;

Json valgfriSti(const std::optional<std::filesystem::path>& sti) { return sti ? Json(sti->string()) : Json(nullptr); }

Registrering standardMappe("databaseKopier.standardBackupMappe", [](const Json& a) {
    Argumenter arg(a, "databaseKopier.standardBackupMappe");
    return Json(standardBackupMappe().string());
});

Registrering mappe("databaseKopier.backupMappe", [](const Json& a) {
    Argumenter arg(a, "databaseKopier.backupMappe");
    return Json(backupMappe().string());
});

Registrering settMappe("databaseKopier.settBackupMappe", [](const Json& a) {
    Argumenter arg(a, "databaseKopier.settBackupMappe");
    settBackupMappe(arg.valgfriTekst("sti"));
    return Json(nullptr);
});

Registrering lag("databaseKopier.lagDatabaseKopi", [](const Json& a) {
    Argumenter arg(a, "databaseKopier.lagDatabaseKopi");
    return Json(lagDatabaseKopi().string());
});

Registrering auto_("databaseKopier.autoBackup", [](const Json& a) {
    Argumenter arg(a, "databaseKopier.autoBackup");
    return valgfriSti(autoBackup());
});

Registrering siste("databaseKopier.sisteBackupTidspunkt", [](const Json& a) {
    Argumenter arg(a, "databaseKopier.sisteBackupTidspunkt");
    auto t = sisteBackupTidspunkt();
    return t ? Json(*t) : Json(nullptr);
});

Registrering liste("databaseKopier.listDatabaseKopier", [](const Json& a) {
    Argumenter arg(a, "databaseKopier.listDatabaseKopier");
    Json ut = Json::array();
    for (const auto& k : listDatabaseKopier())
        ut.push_back({{"sti", k.sti.string()},
                      {"navn", k.navn},
                      {"tidspunkt", k.tidspunkt ? Json(*k.tidspunkt) : Json(nullptr)},
                      {"storrelse", k.storrelse}});
    return ut;
});

Registrering rydd("databaseKopier.ryddGamleKopier", [](const Json& a) {
    Argumenter arg(a, "databaseKopier.ryddGamleKopier");
    return Json(ryddGamleKopier());
});

Registrering gjenopprett("databaseKopier.gjenopprettDatabaseKopi", [](const Json& a) {
    Argumenter arg(a, "databaseKopier.gjenopprettDatabaseKopi");
    const auto g = gjenopprettDatabaseKopi(arg.tekst("sti"));
    return Json{{"sikkerhetskopiSti", g.sikkerhetskopiSti.string()}, {"databaseSti", g.databaseSti.string()}};
});

}  // namespace
}  // namespace brakvo::kommandoer
