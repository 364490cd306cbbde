// Archives and database copies made to hurt: each is refused with its message before anything of
// the live books is touched, and the live file's bytes are the same afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string_view>

#include "app/DatabaseKopier.h"
#include "app/Skjemasammenligning.h"
#include "app/backup/BackupArkiv.h"
#include "app/backup/BackupGjenoppretting.h"
#include "db/Migrasjoner.h"
#include "formats/zip/Zip.h"
#include "support/Backuparkiv.h"
#include "support/Filer.h"
#include "support/Rapportbok.h"
#include "support/KommandoTest.h"
#include "support/Salgsdata.h"

namespace brakvo::test {
namespace {

namespace fs = std::filesystem;
using namespace brakvo::app;
using namespace brakvo::backup;

class Fiendtlig : public KommandoTest {
protected:
    fs::path arkiv() const { return mappe.sti() / "fiendtlig.zip"; }
    fs::path live() const { return kontekst.dataMappe().databaseSti(); }
    fs::path kopimappe() const { return mappe.sti() / "Documents" / "Brakvo-backups"; }
    std::string liveBytes() {
        db()->kjorSkript("PRAGMA wal_checkpoint(TRUNCATE)");
        return lesFil(live());
    }
    void SetUp() override { db()->kjor("INSERT INTO kunde (nummer, navn, opprettet) VALUES (1001, 'Skal stå', 'x')"); }
    // The restore of the archive as the page asks for it: refused with `melding` (or a message
    // beginning with it), the books as they were.
    void avvist(const std::string& melding, const std::string& hva) {
        const std::string foer = liveBytes();
        const Json svar =
            feil("backupZip.gjenopprettFraBackup", {{"sti", arkiv().string()}, {"bekreftelse", "OVERSKRIV"}});
        EXPECT_EQ(svar["feil"].get<std::string>().substr(0, melding.size()), melding) << hva << ": " << svar.dump();
        const Json sjekk = kjor(kontekst, "backupZip.sjekkBackup", {{"sti", arkiv().string()}}).verdi;
        EXPECT_FALSE(sjekk.contains("ok") && sjekk["ok"] == true) << hva << ": the check must refuse it too";
        EXPECT_EQ(liveBytes(), foer) << hva;
    }
};

std::string dypt(std::size_t n) { return std::string(n, '[') + std::string(n, ']'); }

TEST_F(Fiendtlig, EachHostileArchiveIsRefusedWithItsMessageAndTheBooksStayByteIdentical) {
    const std::string info = R"({"migrasjonsnivaa": 24})";
    const std::string dump = R"({"kunde": []})";
    struct Tilfelle {
        const char* hva;
        std::vector<zip::ZipOppforing> oppforinger;
        std::string melding;
    };
    std::vector<zip::ZipOppforing> bombe{{"database.json", dump}, {"backup-info.json", info}};
    // Many entries each below the size where one entry's ratio counts: the whole is the bomb.
    for (int i = 0; i < 64; ++i) bombe.push_back({"kvitteringer/" + std::to_string(i), std::string(64 << 10, ' ')});
    // The same beside 30 MB that do not pack: the whole archive's proportion, but not the bomb, is watered down.
    auto utvannet = bombe;
    std::string tilfeldig(30u << 20, '\0');
    std::uint64_t x = 2463534242ull;
    for (auto& c : tilfeldig) x ^= x << 13, x ^= x >> 7, x ^= x << 17, c = static_cast<char>(x);
    utvannet.push_back({"kvitteringer/stor", std::move(tilfeldig)});
    const std::vector<Tilfelle> tilfeller = {
        {"many small blank entries", bombe,
         "Backupen pakkes ut til mer enn 200 ganger sin pakkede størrelse. Filen er avvist."},
        {"many small blank entries beside one that does not pack", utvannet,
         "Backupen pakkes ut til mer enn 200 ganger sin pakkede størrelse. Filen er avvist."},
        {"tables that are no lists",
         {{"database.json", R"({"konto":5,"bilag":"x","firma":[1,2,3]})"}, {"backup-info.json", info}},
         "database.json har uventet format: «konto» er ikke en liste av rader."},
        {"a row that is no object",
         {{"database.json", R"({"firma":[1,2,3]})"}, {"backup-info.json", info}},
         "database.json har uventet format: en rad i «firma» er ikke et objekt."},
        {"a value no column holds",
         {{"database.json", R"({"kunde":[{"navn":{"a":1}}]})"}, {"backup-info.json", info}},
         "database.json har uventet format: «kunde.navn» har en verdi som ikke kan lagres i en kolonne."},
        {"info as a list",
         {{"database.json", dump}, {"backup-info.json", "[]"}},
         "backup-info.json har uventet format."},
        {"info as null",
         {{"database.json", dump}, {"backup-info.json", "null"}},
         "backup-info.json har uventet format."},
        {"a level as text",
         {{"database.json", dump}, {"backup-info.json", R"({"migrasjonsnivaa": "99"})"}},
         "backup-info.json har uventet format (migrasjonsnivaa)."},
        {"deep info",
         {{"database.json", dump}, {"backup-info.json", dypt(100000)}},
         "backup-info.json er ødelagt (ugyldig JSON)."},
        {"a deep row value",
         {{"database.json", R"({"kunde":[{"navn":)" + dypt(100000) + "}]}"}, {"backup-info.json", info}},
         "database.json er ødelagt (ugyldig JSON)."},
        {"a column this version lacks",
         {{"database.json", R"({"kunde":[{"finnes_ikke":1}]})"}, {"backup-info.json", info}},
         "Backupen kan ikke gjenopprettes trygt i denne app-versjonen. Tabellen «kunde» i backupen har kolonner som "
         "ikke finnes i denne app-versjonen: finnes_ikke."},
        {"a lying attachment count",
         {{"database.json", dump}, {"backup-info.json", R"({"migrasjonsnivaa": 24, "antallVedlegg": 5})"}},
         "Backupen kan ikke gjenopprettes trygt i denne app-versjonen. backup-info.json oppgir 5 vedlegg, men "
         "backupen har 0."},
        {"a lying table list",
         {{"database.json", dump}, {"backup-info.json", R"({"migrasjonsnivaa": 24, "tabeller": ["kunde", "bilag"]})"}},
         "Backupen kan ikke gjenopprettes trygt i denne app-versjonen. backup-info.json stemmer ikke med "
         "database.json: tabellene er ikke de samme."},
    };
    for (const auto& t : tilfeller) {
        zip::skrivZip(arkiv(), t.oppforinger);
        avvist(t.melding, t.hva);
    }

    // A file cut short, as a download or a full disk leaves it.
    lagFullBackup(*db(), kontekst.klokke(), "3.7.0", arkiv());
    const std::string hel = lesFil(arkiv());
    std::ofstream(arkiv(), std::ios::binary | std::ios::trunc) << hel.substr(0, hel.size() / 2);
    avvist("Klarte ikke pakke ut filen — er det en gyldig backup-ZIP?", "truncated");
}

TEST_F(Fiendtlig, AnArchiveWhoseRowsWouldBreakTheBooksIsRefusedByTheCheckAndTheRestore) {
    db()->kjor("DELETE FROM kunde");
    fyllRapportbok(*db());
    lagFullBackup(*db(), kontekst.klokke(), "3.7.0", arkiv());
    const std::string hel = lesFil(arkiv());
    const std::string feilet = "Gjenoppretting feilet (databasen er urørt): ";
    // The first posted voucher's first line, by its place in the dump.
    auto forsteLinje = [](OJson& dump) -> OJson& {
        for (auto& l : dump["bilagslinje"])
            for (const auto& b : dump["bilag"])
                if (b["id"] == l["bilag_id"] && b["postert"] == 1 && b["reversering_av"].is_null()) return l;
        throw std::runtime_error("ingen postert linje");
    };
    const struct {
        const char* hva;
        std::function<void(OJson&)> endre;
        std::string melding;
    } tilfeller[] = {
        {"a line whose voucher does not exist",
         [](OJson& d) {
             d["bilagslinje"][0]["id"] = 424242;
             d["bilagslinje"][0]["bilag_id"] = 99999;
         },
         feilet + "Rad 424242 i «bilagslinje» viser til en rad i «bilag» som ikke finnes i backupen."},
        {"a line holding text for an amount", [&](OJson& d) { forsteLinje(d)["debet"] = "abc"; },
         feilet + "Ugyldig beløp i «bilagslinje.debet»"},
        {"an amount beyond any book", [&](OJson& d) { forsteLinje(d)["kredit"] = "1e999999"; },
         feilet + "Ugyldig beløp i «bilagslinje.kredit»"},
        {"a posted voucher that does not balance",
         [&](OJson& d) {
             auto& l = forsteLinje(d);
             l["debet"] = "12345.67";
             l["kredit"] = "0";
         },
         feilet + "Bilag "},
        {"a customer without a name", [](OJson& d) { d["kunde"][0]["navn"] = nullptr; },
         feilet + "Rad 1 i «kunde» mangler verdi for «kunde.navn»."},
        {"two customers with one number",
         [](OJson& d) {
             OJson kopi = d["kunde"][0];
             kopi["id"] = 777;
             d["kunde"].insert(d["kunde"].begin() + 1, kopi);
         },
         feilet + "Rad 2 i «kunde» har samme verdi i «kunde.nummer» som en annen rad."},
    };
    for (const auto& t : tilfeller) {
        std::ofstream(arkiv(), std::ios::binary | std::ios::trunc) << hel;
        endreArkiv(arkiv(), [&](OJson& dump, OJson&, auto&) { t.endre(dump); });
        avvist(t.melding, t.hva);
        const Json sjekk = kjor(kontekst, "backupZip.sjekkBackup", {{"sti", arkiv().string()}}).verdi;
        ASSERT_FALSE(sjekk["feil"].empty()) << t.hva;
        const std::string forste = sjekk["feil"][0].get<std::string>();
        EXPECT_EQ(forste.substr(0, t.melding.size() - feilet.size()), t.melding.substr(feilet.size())) << t.hva;
        EXPECT_EQ(forste.find("constraint failed"), std::string::npos) << forste;
    }

    // The same archive untouched is valid, and restores.
    std::ofstream(arkiv(), std::ios::binary | std::ios::trunc) << hel;
    EXPECT_EQ(kjor(kontekst, "backupZip.sjekkBackup", {{"sti", arkiv().string()}}).verdi["ok"], true);
}

// How far this process's resident memory rose above where it stood while `f` runs, in MB: the
// suite may run in one process, so what earlier tests left resident is not counted.
double toppveksMb(const std::function<void()>& f) {
    auto status = [](std::string_view felt) {
        std::ifstream inn("/proc/self/status");
        for (std::string linje; std::getline(inn, linje);)
            if (linje.starts_with(felt)) return std::stod(linje.substr(felt.size())) / 1024.0;
        return -1.0;
    };
    std::ofstream("/proc/self/clear_refs") << "5";
    const double for_ = status("VmRSS:");
    f();
    return status("VmHWM:") - for_;
}

TEST_F(Fiendtlig, AQuarterGigabyteOfSmallRowsIsReadAndRefusedInFlatMemory) {
    // 256 MB of small customer rows that differ from each other (so they pack only as rows do),
    // the last naming a column no table has.
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer holds freed memory in quarantine and shadows every byte, so resident
    // size says nothing of the reader here; a smaller dump still runs the whole streamed path.
    constexpr std::uint64_t kBytes = 16ull << 20;
    constexpr bool kMaalMinnet = false;
#else
    constexpr std::uint64_t kBytes = 256ull << 20;
    constexpr bool kMaalMinnet = true;
#endif
    std::int64_t rader = 0;
    zip::skrivZip(arkiv(), {zip::StrommetOppforing::medData("backup-info.json",
                                                            [] { return std::string(R"({"migrasjonsnivaa": 24})"); }),
                            zip::StrommetOppforing::medSkriver("database.json", [&](std::ostream& ut) {
                                ut << R"({"kunde": [)";
                                std::uint64_t skrevet = 0, x = 88172645463325252ull;
                                for (int i = 1; skrevet < kBytes; ++i) {
                                    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
                                    const std::string rad = R"({"id": )" + std::to_string(i) + R"(, "navn": ")" +
                                                            std::to_string(x % 1000000) + R"("},)";
                                    ut << rad;
                                    skrevet += rad.size();
                                    ++rader;
                                }
                                ut << R"({"finnes_ikke": 1}]})";
                                ++rader;
                            })});
    RecordProperty("arkiv_MB", std::to_string(fs::file_size(arkiv()) >> 20));
    Json svar;
    const double topp = toppveksMb([&] {
        svar = kjor(kontekst, "backupZip.sjekkBackup", {{"sti", arkiv().string()}}).verdi;
    });
    std::cout << "Sjekk av " << (fs::file_size(arkiv()) >> 20) << " MB arkiv med " << (kBytes >> 20)
              << " MB database.json: vekst " << topp << " MB\n";
    EXPECT_EQ(svar["ok"], false) << svar.dump();
    EXPECT_EQ(svar["feil"][0],
              "Tabellen «kunde» i backupen har kolonner som ikke finnes i denne app-versjonen: finnes_ikke.");
    EXPECT_EQ(svar["sammendrag"]["totaltRader"].get<std::int64_t>(), rader);
    if constexpr (kMaalMinnet) {
        EXPECT_LT(topp, 200);
    }
}

TEST_F(Fiendtlig, AnEntryLongerThanItsHeadersSayIsRefused) {
    const std::string data(5000, 'A');
    zip::skrivZip(arkiv(), {{"database.json", R"({"kunde": []})"},
                            {"backup-info.json", R"({"migrasjonsnivaa": 24})"},
                            {"kvitteringer/1-1-2026-x.pdf", data}});
    std::string b = lesFil(arkiv());
    // Both headers of the entry say 10 bytes unpacked.
    const std::string navn = "kvitteringer/1-1-2026-x.pdf";
    auto settStorrelse = [&](std::size_t pos) {
        const std::uint32_t ti = 10;
        std::memcpy(b.data() + pos, &ti, 4);
    };
    for (std::size_t p = b.find(navn); p != std::string::npos; p = b.find(navn, p + 1)) {
        if (b.compare(p - 30, 4, "PK\x03\x04") == 0) settStorrelse(p - 30 + 22);
        if (p >= 46 && b.compare(p - 46, 4, "PK\x01\x02") == 0) settStorrelse(p - 46 + 24);
    }
    std::ofstream(arkiv(), std::ios::binary | std::ios::trunc) << b;
    const std::string foer = liveBytes();
    EXPECT_THROW(lesBackupZip(arkiv()), BackupFormatFeil);
    EXPECT_EQ(liveBytes(), foer);
}

// A file with a copy's name in the backup folder that is not this program's books.
class FremmedKopi : public Fiendtlig {
protected:
    fs::path kopi() {
        fs::create_directories(kopimappe());
        return kopimappe() / "brakvo-2026-01-01-00-00-00.db";
    }
    // A copy of our own books, changed by `endre` on a connection of its own.
    void vaareBoker(const std::function<void(db::Tilkobling&)>& endre) {
        fs::remove(kopi());
        const fs::path k = lagDatabaseKopi(kontekst);
        fs::rename(k, kopi());
        endre(*db::Tilkobling::aapneEksisterende(kopi()));
    }
    void avvistKopi(const std::string& melding, const std::string& hva) {
        const std::string foer = liveBytes();
        const Json svar = feil("databaseKopier.gjenopprettDatabaseKopi", {{"sti", kopi().string()}});
        EXPECT_EQ(svar["feil"].get<std::string>().substr(0, melding.size()), melding) << hva << ": " << svar.dump();
        EXPECT_EQ(liveBytes(), foer) << hva;
        EXPECT_EQ(antallRader(*db(), "kunde"), 1) << hva;
    }
};

TEST_F(FremmedKopi, EachForeignCopyIsRefusedWithItsMessageAndTheBooksStayByteIdentical) {
    std::ofstream(kopi(), std::ios::binary) << std::string(8192, 'x');
    avvistKopi("Kunne ikke lese backup-fila " + kopi().string(), "not a database");

    fs::remove(kopi());
    db::Tilkobling::aapne(kopi())->kjorSkript("CREATE TABLE kunder (id INTEGER PRIMARY KEY, navn TEXT);");
    avvistKopi("Kopien kan ikke gjenopprettes: filen er ikke en Brakvo-database", "another program's database");

    const std::string historikk = std::string("\"") + db::kMigrasjonsTabell + "\"";
    vaareBoker([&](db::Tilkobling& k) {
        k.kjor("INSERT INTO " + historikk +
                   " (version, description, success, checksum, execution_time) VALUES ($1, 'fremtid', 1, x'00', 0)",
               {db::kSisteMigrasjon + 1});
    });
    avvistKopi("Kopien kan ikke gjenopprettes: kopien er fra en nyere app-versjon (skjema " +
                   std::to_string(db::kSisteMigrasjon + 1) + " > " + std::to_string(db::kSisteMigrasjon) + ").",
               "newer migration");

    vaareBoker([&](db::Tilkobling& k) { k.kjor("UPDATE " + historikk + " SET checksum = x'00' WHERE version = 5"); });
    avvistKopi("Kopien kan ikke gjenopprettes: migreringshistorikken er ikke denne app-versjonens",
               "changed migration");

    vaareBoker([](db::Tilkobling& k) { k.kjorSkript("DROP TABLE tilbudslinje;"); });
    avvistKopi("Kopien kan ikke gjenopprettes: kopien mangler tabellene tilbudslinje.", "a missing table");

    // Damage inside the pages: SQLite finds it reading the copy, or the integrity check does.
    vaareBoker([](db::Tilkobling& k) { k.kjorSkript("PRAGMA journal_mode = DELETE;"); });
    std::string bytes = lesFil(kopi());
    for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    std::ofstream(kopi(), std::ios::binary | std::ios::trunc) << bytes;
    const std::string foer = liveBytes();
    const Json svar = feil("databaseKopier.gjenopprettDatabaseKopi", {{"sti", kopi().string()}});
    EXPECT_TRUE(svar["feil"].get<std::string>().starts_with("Kopien kan ikke gjenopprettes") ||
                svar["feil"].get<std::string>().starts_with("Kunne ikke lese backup-fila"))
        << svar;
    EXPECT_EQ(liveBytes(), foer);

    // A path outside the backup folder is not a listed copy.
    EXPECT_EQ(feil("databaseKopier.gjenopprettDatabaseKopi", {{"sti", (mappe.sti() / "brakvo-x.db").string()}})["kode"],
              "ikke_tillatt");
}

TEST_F(FremmedKopi, ACopyWhoseSchemaIsNotWhatTheMigrationsMakeIsRefused) {
    const std::string start = "Kopien kan ikke gjenopprettes: ";
    const struct {
        const char* hva;
        const char* sql;
        std::string melding;
    } tilfeller[] = {
        {"a trigger that zeroes every new line's debit",
         "CREATE TRIGGER nullstill_debet AFTER INSERT ON bilagslinje BEGIN "
         "UPDATE bilagslinje SET debet = '0' WHERE id = NEW.id; END;",
         start + "kopien har en trigger denne app-versjonen ikke har: nullstill_debet. Databasen er urørt."},
        {"a view of its own", "CREATE VIEW alle_kunder AS SELECT * FROM kunde;",
         start + "kopien har en visning denne app-versjonen ikke har: alle_kunder. Databasen er urørt."},
        {"a table of its own", "CREATE TABLE hemmelig (x TEXT);",
         start + "kopien har en tabell denne app-versjonen ikke har: hemmelig. Databasen er urørt."},
        {"a table missing a column", "ALTER TABLE kunde DROP COLUMN epost;",
         start + "tabellen kunde i kopien mangler kolonnene epost. Databasen er urørt."},
        {"an index dropped", "DROP INDEX idx_kunde_navn;",
         start + "kopien mangler indeksen idx_kunde_navn. Databasen er urørt."},
        {"a unique index of its own", "CREATE UNIQUE INDEX en_per_navn ON kunde(navn);",
         start + "kopien har en indeks denne app-versjonen ikke har: en_per_navn. Databasen er urørt."},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        // Written by another program on the copy, as a hostile file would come.
        vaareBoker([&](db::Tilkobling& k) { k.kjorSkript(t.sql); });
        avvistKopi(t.melding, t.hva);
    }
}

TEST(Skjemasammenligning, SqlTextsDifferingOnlyInLayoutCaseAndCommentsAreTheSame) {
    const std::pair<const char*, const char*> like[] = {
        {"CREATE TABLE a (\r\n  id INTEGER, -- nøkkel\r\n  navn TEXT\r\n)", "create table a(id integer,navn text)"},
        {"CREATE INDEX i ON a (x) /* delvis */ WHERE y = 1", "create index i on a(x) where y=1"},
        {"CREATE TABLE \"A b\" (x TEXT DEFAULT 'Norge  AS')", "create table \"A b\"(x text default 'Norge  AS')"},
    };
    for (const auto& [a, b] : like) EXPECT_EQ(app::normalisertSql(a), app::normalisertSql(b)) << a;
    EXPECT_NE(app::normalisertSql("CREATE TABLE a (x TEXT DEFAULT 'Norge')"),
              app::normalisertSql("CREATE TABLE a (x TEXT DEFAULT 'norge')"));
    EXPECT_NE(app::normalisertSql("CREATE TABLE a (x TEXT, y INT)"), app::normalisertSql("CREATE TABLE a (xy TEXT)"));
}

TEST_F(FremmedKopi, AnOlderCopyOfOurBooksIsBroughtUpToThisSchemaAsItIsRestored) {
    fs::create_directories(kopimappe());
    byggDatabase(kopi(), 17);
    db::Tilkobling::aapneEksisterende(kopi())->kjor(
        "INSERT INTO kunde (nummer, navn, opprettet) VALUES (2001, 'Fra kopien', 'x')");
    ok("databaseKopier.gjenopprettDatabaseKopi", {{"sti", kopi().string()}});
    EXPECT_EQ(
        db()->hentEn("SELECT MAX(version) AS v FROM \"" + std::string(db::kMigrasjonsTabell) + "\"")->heltall("v"),
        db::kSisteMigrasjon);
    EXPECT_EQ(db()->hentEn("SELECT navn FROM kunde")->tekst("navn"), "Fra kopien");
    // The reports read through indexes the core makes at load; the restored file has them too.
    EXPECT_EQ(db()->hentEn("SELECT count(*) AS n FROM sqlite_master WHERE name = 'idx_bilag_telte'")->heltall("n"), 1);
}

}  // namespace
}  // namespace brakvo::test
