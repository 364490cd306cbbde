// The full ZIP backup for the "Data & Backup" tab: the proposed name, the archive written to the
// path the owner picked with its progress for the screen to poll, the check of a picked archive,
// and the restore from it.
#include <mutex>

#include "app/Stitekst.h"
#include "app/Opprydding.h"
#include "app/backup/BackupArkiv.h"
#include "app/backup/BackupGjenoppretting.h"
#include "app/backup/BackupSjekk.h"
#include "commands/Kommandoregister.h"

namespace brakvo::commands {
namespace {

using namespace brakvo::backup;

// One backup runs at a time from the one window; the screen asks how far it has come.
struct Fremdrift {
    std::mutex laas;
    std::string etikett;
    double andel = 0;
} fremdrift;

void settFremdrift(const std::string& etikett, double andel) {
    std::lock_guard l(fremdrift.laas);
    fremdrift.etikett = etikett;
    fremdrift.andel = andel;
}

// The metadata as the reply carries it (read with the backup reader's depth limit).
Json somJson(const OJson& j) { return Json(j); }

}  // namespace

void backupZip(Register& r) {
    r.leggTilSvarform(
        "LagFullBackup",
        "{sti: tekst, metadata: {generertDato: tekst, appVersjon: tekst, antallBilag: heltall, antallFakturaer: "
        "heltall, antallVedlegg: heltall, regnskapsaar: [heltall], tabeller: [tekst], migrasjonsnivaa?: heltall, "
        "korrupteVedlegg?: [{id: heltall, bilagsnummer: tekst, filnavn: tekst, aarsak: tekst}], utelatt?: [tekst]}}");
    r.leggTilSvarform("SjekkBackup",
                      "{ok: flagg, feil: [tekst], advarsler: [tekst], sammendrag: {tabeller: [{navn: tekst, rader: "
                      "heltall}], totaltRader: heltall, antallVedlegg: heltall, antallSafT: heltall, antallFakturaPdf: "
                      "heltall, appVersjon: tekst, generertDato: tekst, migrasjonsnivaa: heltall?}}");
    r.leggTilSvarform("GjenopprettFraBackup",
                      "{sikkerhetskopiSti: tekst, antallSetninger: heltall, advarsler: [tekst]}");
    r.leggTil("backupZip.filnavn", "tekst",
              [](Okt& o, const Argumenter&) -> Json { return backupFilnavn(o.klokke()); });
    r.leggTil("backupZip.lagFullBackup", "LagFullBackup", [](Okt& o, const Argumenter& a) -> Json {
        const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), a.tekst("sti"));
        settFremdrift("Henter database", 0);
        const app::BackupUnderveis underveis(o.kontekst(), sti);
        const auto res = lagFullBackup(o.db(), o.klokke(), BRAKVO_VERSION, sti, settFremdrift);
        return Json{{"sti", res.sti.string()}, {"metadata", somJson(tilJson(res.metadata))}};
    });
    r.leggTil("backupZip.fremdrift", "{etikett: tekst, andel: tall}", [](Okt&, const Argumenter&) -> Json {
        std::lock_guard l(fremdrift.laas);
        return Json{{"etikett", fremdrift.etikett}, {"andel", fremdrift.andel}};
    });
    r.leggTil("backupZip.sjekkBackup", "SjekkBackup", [](Okt& o, const Argumenter& a) -> Json {
        // Only an archive the owner picked, like every other file the page names.
        const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), a.tekst("sti"));
        const LestBackup backup = lesBackupZip(sti);
        return somJson(tilJson(sjekkBackup(backup, hentSkjemaInfo(o.db()))));
    });
    // Reads and checks the archive itself again; the restore takes the program's connection itself
    // and refuses its writes until the restored books are in place.
    r.leggTil("backupZip.gjenopprettFraBackup", "GjenopprettFraBackup", [](Okt& o, const Argumenter& a) -> Json {
        const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), a.tekst("sti"));
        if (!erBekreftet(a.tekst("bekreftelse")))
            throw grunn::BrakvoFeil(std::string("Skriv ") + kBekreftelsesord +
                                    " for å bekrefte at all nåværende data kan slettes og erstattes.");
        const auto res = gjenopprettFraBackup(o.kontekst(), lesBackupZip(sti));
        return Json{{"sikkerhetskopiSti", res.sikkerhetskopiSti.string()},
                    {"antallSetninger", res.antallSetninger},
                    {"advarsler", res.advarsler}};
    });
}

}  // namespace brakvo::commands
