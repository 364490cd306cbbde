// The long commands as the screens follow them: a finished run is found again with its reply or
// its error, and a second start of the same job while one runs is refused before it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/HoldtJobb.h"
#include "support/KommandoTest.h"

using namespace brakvo;
namespace fs = std::filesystem;

// Runs long commands and then asks fremdrift.stand what is known about the job they belong to.
// Each kind of job has its own run number, progress, last step label and outcome, where the
// outcome holds the same reply or error the caller got. To test refusals, HoldtJobb occupies a job
// while the real command is tried, and the files and books are inspected afterwards. The helpers
// keep input and output paths under the test's own folder.
class FremdriftKommandoer : public test::KommandoTest {
protected:
    std::string fil(const char* navn) const { return (mappe.sti() / navn).string(); }
    fs::path backupMappe() const { return mappe.sti() / "Documents" / "Brakvo-backups"; }
    Json stand(const char* jobb) { return ok("fremdrift.stand", {{"jobb", jobb}}); }
};

TEST_F(FremdriftKommandoer, AFinishedRunIsFoundAgainWithItsReply) {
    // A known job that has not run is answered with a complete object and a null outcome, not with
    // an error, so callers can read the same fields in every state.
    EXPECT_EQ(stand("excel"),
              (Json{{"nr", 0}, {"kjorer", false}, {"ferdig", 0}, {"totalt", 0}, {"etikett", ""}, {"utfall", nullptr}}))
        << "before any run";
    const Json svar = ok("rapporter.eksporterExcel", {{"aar", 2026}, {"sti", fil("r.xlsx")}});
    // The counter stays at the last step reported, 3 of 4, even though the run succeeded.
    // Completion is therefore read from kjorer and utfall, not from ferdig reaching totalt.
    EXPECT_EQ(stand("excel"), (Json{{"nr", 1},
                                    {"kjorer", false},
                                    {"ferdig", 3},
                                    {"totalt", 4},
                                    {"etikett", "Lagrer filen"},
                                    {"utfall", {{"ok", true}, {"svar", svar}}}}));

    const Json backup = ok("backupZip.lagFullBackup", {{"sti", fil("b.zip")}});
    const Json b = stand("backup");
    EXPECT_EQ(b["utfall"]["svar"], backup);
    EXPECT_EQ(b["etikett"], "Ferdig");
    // This job ends at 100 of 100, unlike the Excel export, so the scale of totalt differs from
    // job to job.
    EXPECT_EQ(b["ferdig"], 100);
    EXPECT_EQ(b["totalt"], 100);
    EXPECT_EQ(stand("excel")["nr"], 1) << "each kind keeps its own";
}

TEST_F(FremdriftKommandoer, TheCopiesTheYearEndAndTheAnalysesAreFoundAgainWithTheirReplies) {
    // The archive, the CSV file and the database copy must exist before the table is built, since
    // its arguments point to them.
    ok("backupZip.lagFullBackup", {{"sti", fil("b.zip")}});
    std::ofstream(fil("h.csv")) << "Konto;Bilag;Dato;Beskrivelse;Beløp (NOK)\n1920;1;2026-01-02;Inn;100\n";
    // Also counts as a run of databasekopi, which therefore starts the loop at run 1. That is why
    // the loop compares with the number read beforehand and not with a fixed 1.
    const std::string kopi = ok("databaseKopier.lagDatabaseKopi");
    struct Tilfelle {
        const char* jobb;
        const char* kommando;
        Json args;
        const char* etikett;  // the last step the run reported
    };
    const Tilfelle tilfeller[] = {
        {"databasekopi", "databaseKopier.lagDatabaseKopi", Json::object(), "Kopierer databasen"},
        {"kopigjenoppretting",
         "databaseKopier.gjenopprettDatabaseKopi",
         {{"sti", kopi}},
         "Tar sikkerhetskopi og legger inn kopien"},
        {"aarsskifte",
         "innstillinger.kjorAarsskifte",
         {{"aar", 2027}, {"bekreftelse", "SETT IB"}},
         "Fører inngående saldoer for 2027"},
        {"hovedbokanalyse", "dataImport.analyserHovedbokCsv", {{"sti", fil("h.csv")}}, "Analyserer"},
        {"saftanalyse",
         "dataImport.analyserSaftImport",
         {{"type", "mappe"}, {"sti", mappe.sti().string()}},
         "Analyserer"},
        {"gjenopprettingssjekk", "backupZip.sjekkForGjenoppretting", {{"sti", fil("b.zip")}}, "Prøver dataene"},
    };
    for (const auto& t : tilfeller) {
        const std::int64_t foer = stand(t.jobb)["nr"];
        const Json svar = ok(t.kommando, t.args);
        const Json s = stand(t.jobb);
        EXPECT_EQ(s["nr"], foer + 1) << t.kommando;
        EXPECT_FALSE(s["kjorer"]) << t.kommando;
        EXPECT_EQ(s["etikett"], t.etikett) << t.kommando;
        // The recorded reply must equal the one returned directly, so a screen that missed the
        // answer loses nothing by asking for it later.
        EXPECT_EQ(s["utfall"], (Json{{"ok", true}, {"svar", svar}})) << t.kommando;
    }
    // What a screen coming back needs to go on from the outcome alone.
    EXPECT_EQ(stand("hovedbokanalyse")["utfall"]["svar"]["sti"], fil("h.csv"));
    EXPECT_EQ(stand("gjenopprettingssjekk")["utfall"]["svar"]["sti"], fil("b.zip"));
    EXPECT_EQ(stand("aarsskifte")["utfall"]["svar"]["aar"], 2027);
}

TEST_F(FremdriftKommandoer, TheRestoreCardsCheckOfAnArchiveIsNotTheVerifyCardsRun) {
    ok("backupZip.lagFullBackup", {{"sti", fil("b.zip")}});
    // Both commands examine the same archive but report under different jobs, gjenopprettingssjekk
    // here and backupsjekk for the verification below.
    const Json sjekk = ok("backupZip.sjekkForGjenoppretting", {{"sti", fil("b.zip")}});
    EXPECT_TRUE(sjekk["ok"]);
    EXPECT_EQ(stand("backupsjekk")["nr"], 0) << "the verify card has no run to show";
    EXPECT_EQ(stand("gjenopprettingssjekk")["utfall"]["svar"], sjekk);

    const Json verifisert = ok("backupZip.sjekkBackup", {{"sti", fil("b.zip")}});
    EXPECT_EQ(stand("backupsjekk")["utfall"]["svar"], verifisert);
    EXPECT_EQ(stand("gjenopprettingssjekk")["nr"], 1) << "nor the other way round";
}

TEST_F(FremdriftKommandoer, AFailedRunIsFoundAgainWithTheErrorItReplied) {
    // Plain text under a .zip name, so the file exists and the failure comes from its content.
    std::ofstream(fil("ikke.zip")) << "ikke et arkiv";
    const Json feilen = feil("backupZip.sjekkBackup", {{"sti", fil("ikke.zip")}});
    const Json s = stand("backupsjekk");
    EXPECT_FALSE(s["kjorer"]);
    // A failed run has feil where a successful one has svar, and it holds the whole error object,
    // code included.
    EXPECT_EQ(s["utfall"], (Json{{"ok", false}, {"feil", feilen}}));
}

TEST_F(FremdriftKommandoer, ASecondStartWhileOneRunsIsRefusedAndWritesNothing) {
    struct Tilfelle {
        const char* jobb;
        const char* kommando;
        Json args;
        const char* melding;
    };
    // The two aarsskifte rows are different commands guarded by one job, so either blocks the
    // other. Several input files, such as s.xml and the database copy, do not exist: the refusal
    // has to come before input is opened, or another error would be returned.
    const Tilfelle tilfeller[] = {
        {"saft", "saft.genererSaft", {{"aar", 2026}, {"sti", fil("s.xml")}}, "En SAF-T-eksport"},
        {"excel", "rapporter.eksporterExcel", {{"aar", 2026}, {"sti", fil("r.xlsx")}}, "En Excel-eksport"},
        {"backup", "backupZip.lagFullBackup", {{"sti", fil("b.zip")}}, "En backup"},
        {"hovedbokimport", "dataImport.importerHovedbokCsv", {{"sti", fil("h.csv")}}, "En import"},
        {"hovedbokanalyse", "dataImport.analyserHovedbokCsv", {{"sti", fil("h.csv")}}, "En analyse"},
        {"saftanalyse", "dataImport.analyserSaftImport", {{"type", "fil"}, {"sti", fil("s.xml")}}, "En analyse"},
        {"gjenopprettingssjekk",
         "backupZip.sjekkForGjenoppretting",
         {{"sti", fil("b.zip")}},
         "En verifisering av en backup"},
        {"databasekopi", "databaseKopier.lagDatabaseKopi", Json::object(), "En databasekopi"},
        {"kopigjenoppretting",
         "databaseKopier.gjenopprettDatabaseKopi",
         {{"sti", (backupMappe() / "brakvo-2026-03-10-12-00-00.db").string()}},
         "En gjenoppretting"},
        {"aarsskifte", "innstillinger.kjorAarsskifte", {{"aar", 2027}, {"bekreftelse", "SETT IB"}}, "Et årsskifte"},
        {"aarsskifte", "saldoberegner.kjorAarsskifte", {{"aar", 2027}, {"bekreftelse", "SETT IB"}}, "Et årsskifte"},
    };
    std::ofstream(fil("h.csv")) << "Bilagsnummer;Dato\n1;2026-01-02\n";
    for (const auto& t : tilfeller) {
        // Created anew for each row, so one job is occupied at a time. It stands at progress 3,
        // the value that must survive the refused start.
        test::HoldtJobb holdt(kontekst.fremdrift().jobb(t.jobb));
        const Json svar = feil(t.kommando, t.args);
        EXPECT_EQ(svar["feil"], std::string(t.melding) + " kjører allerede. Vent til den er ferdig.") << t.kommando;
        EXPECT_EQ(svar["kode"], "kjorer_allerede") << t.kommando;
        const Json underveis = stand(t.jobb);
        EXPECT_TRUE(underveis["kjorer"]) << t.kommando;
        EXPECT_EQ(underveis["ferdig"], 3) << t.kommando << ": the running one's progress is untouched";
        // The held run has to end before its outcome can be read. That outcome is its own
        // "ferdig", so the refused command has not replaced it.
        holdt.slipp();
        EXPECT_EQ(stand(t.jobb)["utfall"]["svar"], "ferdig") << t.kommando;
    }
    // These are the output paths of the refused exports and the refused backup. A file here would
    // mean that a command began writing before it checked the job.
    for (const char* f : {"s.xml", "r.xlsx", "b.zip"}) EXPECT_FALSE(fs::exists(fil(f))) << f;
    EXPECT_FALSE(fs::exists(backupMappe())) << "no copy was made";
    EXPECT_EQ(ok("saldoberegner.harInngaaendeBalanse", {{"aar", 2027}}), false) << "no year-end was run";
    EXPECT_EQ(ok("rapporter.eksporterExcel", {{"aar", 2026}, {"sti", fil("r.xlsx")}}), fil("r.xlsx"))
        << "free again once the first ended";
}

TEST_F(FremdriftKommandoer, AnUnknownJobIsRefusedInNorwegian) {
    // Names are matched exactly: a change of case or a trailing space makes saft unknown, and the
    // message repeats the name as it was sent.
    for (const char* navn : {"annet", "SAFT", "saft "})
        EXPECT_EQ(feil("fremdrift.stand", {{"jobb", navn}})["feil"], std::string("Ukjent jobb: ") + navn + ".") << navn;
}
