// The full ZIP backup for the "Data & Backup" tab: the proposed name, the archive written to the
// path the owner picked, the check of a picked archive, and the restore from it, each a job the
// screen follows.
#include <cmath>

#include "app/Stitekst.h"
#include "app/Opprydding.h"
#include "app/backup/BackupArkiv.h"
#include "app/backup/BackupGjenoppretting.h"
#include "app/backup/BackupInnlasting.h"
#include "app/backup/BackupSjekk.h"
#include "commands/Kommandoregister.h"

namespace brakvo::commands {
namespace {

using namespace brakvo::backup;

// Each runs once at a time; the screen follows it as a job of the context and finds it again
// when the owner comes back.
app::Jobbfremdrift& jobb(Okt& o, std::string_view navn) { return o.kontekst().fremdrift().jobb(navn); }

// The metadata as the reply carries it (read with the backup reader's depth limit).
Json somJson(const OJson& j) { return Json(j); }

// The check of a picked archive as the job `navn`; the reply names the archive, so a card that
// comes back to the outcome knows which one it was.
Json sjekk(Okt& o, const std::string& sidensSti, std::string_view navn) {
    // Only an archive the owner picked, like every other file the page names.
    const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), sidensSti);
    auto& jobben = jobb(o, navn);
    return jobben.kjor("En verifisering av en backup", [&] {
        jobben.meld("Leser arkivet", 0, 0);
        const LestBackup backup = lesBackupZip(sti);
        jobben.meld("Prøver dataene", 0, 0);
        Json svar = somJson(tilJson(kontrollerBackup(o.kontekst(), backup)));
        svar["sti"] = sidensSti;
        return svar;
    });
}

}  // namespace

void backupZip(Register& r) {
    r.leggTilSvarform(
        "LagFullBackup",
        "{sti: tekst, metadata: {generertDato: tekst, appVersjon: tekst, antallBilag: heltall, antallFakturaer: "
        "heltall, antallVedlegg: heltall, regnskapsaar: [heltall], tabeller: [tekst], migrasjonsnivaa?: heltall, "
        "korrupteVedlegg?: [{id: heltall, bilagsnummer: tekst, filnavn: tekst, aarsak: tekst}], utelatt?: [tekst], "
        "ugyldigeTekster?: [{tabell: tekst, kolonne: tekst, rad: heltall}]}}");
    r.leggTilSvarform(
        "SjekkBackup",
        "{sti: tekst, ok: flagg, feil: [tekst], advarsler: [tekst], sammendrag: {tabeller: [{navn: tekst, rader: "
        "heltall}], totaltRader: heltall, antallVedlegg: heltall, antallSafT: heltall, antallFakturaPdf: "
        "heltall, appVersjon: tekst, generertDato: tekst, migrasjonsnivaa: heltall?}}");
    r.leggTilSvarform("GjenopprettFraBackup",
                      "{sikkerhetskopiSti: tekst, antallSetninger: heltall, advarsler: [tekst]}");
    r.leggTil("backupZip.filnavn", "tekst",
              [](Okt& o, const Argumenter&) -> Json { return backupFilnavn(o.klokke()); });
    r.leggTil("backupZip.lagFullBackup", "LagFullBackup", [](Okt& o, const Argumenter& a) -> Json {
        const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), a.tekst("sti"));
        auto& backup = jobb(o, "backup");
        return backup.kjor("En backup", [&] {
            backup.meld("Henter database", 0, 100);
            const app::BackupUnderveis underveis(o.kontekst(), sti);
            const auto res = lagFullBackup(
                o.db(), o.klokke(), BRAKVO_VERSION, sti,
                [&](const std::string& etikett, double andel) { backup.meld(etikett, std::lround(andel * 100), 100); });
            return Json{{"sti", res.sti.string()}, {"metadata", somJson(tilJson(res.metadata))}};
        });
    });
    r.leggTil("backupZip.sjekkBackup", "SjekkBackup",
              [](Okt& o, const Argumenter& a) { return sjekk(o, a.tekst("sti"), "backupsjekk"); });
    // The restore card's own check, so its run never shows in the verify card.
    r.leggTil("backupZip.sjekkForGjenoppretting", "SjekkBackup",
              [](Okt& o, const Argumenter& a) { return sjekk(o, a.tekst("sti"), "gjenopprettingssjekk"); });
    // Reads and checks the archive itself again; the restore takes the program's connection itself
    // and refuses its writes until the restored books are in place.
    r.leggTil("backupZip.gjenopprettFraBackup", "GjenopprettFraBackup", [](Okt& o, const Argumenter& a) -> Json {
        const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), a.tekst("sti"));
        if (!erBekreftet(a.tekst("bekreftelse")))
            throw grunn::BrakvoFeil(std::string("Skriv ") + kBekreftelsesord +
                                        " for å bekrefte at all nåværende data kan slettes og erstattes.",
                                    "ikke_bekreftet");
        auto& gjenoppretting = jobb(o, "gjenoppretting");
        return gjenoppretting.kjor("En gjenoppretting", [&] {
            gjenoppretting.meld("Leser arkivet", 0, 2);
            const LestBackup backup = lesBackupZip(sti);
            gjenoppretting.meld("Skriver dataene tilbake", 1, 2);
            const auto res = gjenopprettFraBackup(o.kontekst(), backup);
            return Json{{"sikkerhetskopiSti", res.sikkerhetskopiSti.string()},
                        {"antallSetninger", res.antallSetninger},
                        {"advarsler", res.advarsler}};
        });
    });
}

}  // namespace brakvo::commands
