// The full ZIP backup on real files: a book archived and restored into a fresh data folder with
// every row and attachment byte equal, the archive's entries and texts, every read refusal, the
// check against the schema, and restores that fail leaving the live file's bytes as they were.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <zip.h>

#include <atomic>
#include <fstream>
#include <random>
#include <thread>

#include "app/DatabaseKopier.h"
#include "app/backup/BackupArkiv.h"
#include "app/backup/BackupGjenoppretting.h"
#include "app/backup/BackupInnlasting.h"
#include "app/backup/BackupSjekk.h"
#include "db/Migrasjoner.h"
#include "data/poster/Bytekonvertering.h"
#include "data/VedleggDb.h"
#include "formats/zip/Zip.h"
#include "support/Backuparkiv.h"
#include "support/Filer.h"
#include "support/KommandoTest.h"
#include "support/Rapportbok.h"
#include "support/Salgsdata.h"

namespace brakvo::test {
namespace {

namespace fs = std::filesystem;
using namespace brakvo::app;
using namespace brakvo::backup;

std::string bytesAv(const db::Blob& b) { return std::string(b.begin(), b.end()); }

std::string tilfeldig(std::size_t n, unsigned frø) {
    std::mt19937 g(frø);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(g());
    return s;
}

// A book with a row in every table the restore must carry: vouchers (one in the trash with an
// attachment), invoices with lines, a quote, a project with hours (REAL columns), a logo (a BLOB),
// and attachments, one named with a slash and a double blank, one damaged (its bytes no longer
// those of its hash).
struct Bok {
    std::int64_t vedleggA = 0, vedleggB = 0, vedleggSlettet = 0, vedleggSkadet = 0;
    std::string bytesA, bytesB;
};

Bok fyllBok(db::Tilkobling& db, const grunn::Klokke& klokke) {
    fyllRapportbok(db);
    db.kjorSkript(R"(
        INSERT INTO konfigurasjon (logo_data, siste_endret) VALUES (X'00FF10EE', '2026-01-01T00:00:00.000Z');
        INSERT INTO faktura (nummer, kunde_id, fakturadato, forfallsdato, status, opprettet)
          VALUES (1001, 1, '2025-01-10', '2025-01-24', 'sendt', '2025-01-10T09:00:00.000Z'),
                 (1002, NULL, '2025-02-15', '2025-03-01', 'kladd', '2025-02-15T09:00:00.000Z');
        INSERT INTO fakturalinje (faktura_id, beskrivelse, antall, pris_per_enhet, mva_sats)
          VALUES (1, 'Konsulenttimer', '10', '1000', '25'), (2, 'Kurs', '1', '200', '25');
        INSERT INTO prosjekter (navn, kunde_id, estimert_pris_kr, standard_timepris_kr) VALUES ('Nytt tak', 1, 0.1, 950.5);
        INSERT INTO timeregistrering (prosjekt_id, dato, timer, timepris_kr) VALUES (1, '2025-03-01', 7.25, 950.5);
        INSERT INTO tilbud (nummer, kunde_id, prosjekt_id, tittel, dato, gyldig_til)
          VALUES (1, 1, 1, 'Tilbud tak', '2025-02-01', '2025-03-01');
        INSERT INTO tilbudslinje (tilbud_id, beskrivelse, antall, pris_per_enhet, mva_sats) VALUES (1, 'Takstein', 1.5, 333.33, 25);
        INSERT INTO kjorebok (dato, opprettet) VALUES ('2025-03-02', 'x');
        INSERT INTO kjorebok_lagrede_adresser (adresse, sist_brukt) VALUES ('Storgata 1', 'x');
        INSERT INTO kjorebok_rute_cache (fra, til, km, sist_oppdatert) VALUES ('a', 'b', '12.5', 'x');
        INSERT INTO eiendel (navn, kjop_dato, opprettet) VALUES ('Bil', '2025-01-01', 'x');
        INSERT INTO avskrivning (eiendel_id, periode_aar, periode_maaned, beloep, opprettet) VALUES (1, 2025, 1, '100', 'x');
        INSERT INTO periodisering (navn, konto_kostnad, start_dato, opprettet) VALUES ('Forsikring', 6300, '2025-01-01', 'x');
        INSERT INTO periodisering_postering (periodisering_id, periode_aar, periode_maaned, beloep, opprettet)
          VALUES (1, 2025, 1, '50', 'x');
        INSERT INTO gjentakende_faktura (kunde_id, navn, frekvens, start_dato, neste_dato, opprettet, oppdatert)
          VALUES (1, 'Leie', 'manedlig', '2025-01-01', '2025-02-01', 'x', 'x');
        INSERT INTO gjentakende_faktura_linje (gjentakende_faktura_id, beskrivelse) VALUES (1, 'Leie');
        INSERT INTO ai_aktivitet (type, tittel, opprettet) VALUES ('bilag', 'Utkast', 'x');
        INSERT INTO fast_kostnad (navn, konto_nr, neste_forfall, opprettet) VALUES ('Husleie', 6300, '2025-02-01', 'x');
        INSERT INTO inngaaende_saldo_per_aar (konto_id, aar, beloep) VALUES (1, 2025, '10');
    )");
    data::VedleggDb vedlegg(db, klokke);
    Bok b;
    b.bytesA = tilfeldig(300'000, 1);
    b.bytesB = "%PDF-1.4 kvittering";
    auto bilagId = [&](const char* nr) {
        return db.hentEn("SELECT id FROM bilag WHERE nummer = $1", {nr})->heltall("id");
    };
    auto legg = [&](const char* nr, const std::string& navn, const std::string& bytes) {
        return vedlegg.opprett({bilagId(nr), navn, db::Blob(bytes.begin(), bytes.end()), "application/pdf", ""});
    };
    b.vedleggA = legg("1-2025", "kvittering.pdf", b.bytesA);
    b.vedleggB = legg("2-2025", "mars/april  leie.pdf", b.bytesB);
    b.vedleggSlettet = legg("8-2025", "slettet.pdf", "i papirkurven");
    b.vedleggSkadet = legg("3-2025", "skadet.pdf", "hele filen");
    db.kjor("UPDATE vedlegg SET data = $1 WHERE id = $2", {data::uint8ToBase64({'h', 'a', 'l', 'v'}), b.vedleggSkadet});
    return b;
}

// Every table's rows as the dump reads them, the attachments with their bytes.
std::map<std::string, std::string> alleRader(db::Tilkobling& db) {
    std::map<std::string, std::string> ut;
    for (const auto& t : hentSkjemaInfo(db).tabeller) {
        std::string rader;
        for (const auto& rad : db.hent("SELECT * FROM \"" + t + "\" ORDER BY rowid")) {
            for (std::size_t i = 0; i < rad.antall(); ++i) {
                const auto& v = rad.verdi(i);
                rader += rad.kolonner()[i] + "=";
                if (rad.kolonner()[i] == "data" && t == "vedlegg")
                    rader += bytesAv(data::decodeRawBlob(v));
                else if (auto* s = std::get_if<std::string>(&v))
                    rader += "'" + *s;
                else if (auto* n = std::get_if<std::int64_t>(&v))
                    rader += std::to_string(*n);
                else if (auto* d = std::get_if<double>(&v))
                    rader += "r" + std::to_string(*d);
                else if (auto* bl = std::get_if<db::Blob>(&v))
                    rader += "x" + bytesAv(*bl);
                else
                    rader += "NULL";
                rader += ";";
            }
            rader += "\n";
        }
        ut[t] = rader;
    }
    return ut;
}

// An archive of the given entries, written straight with libzip (names it lets through unchecked).
void skrivArkiv(const fs::path& sti, const std::vector<std::pair<std::string, std::string>>& oppforinger) {
    std::vector<zip::ZipOppforing> o;
    for (const auto& [n, d] : oppforinger) o.push_back({n, d});
    zip::skrivZip(sti, o);
}

std::string dumpMed(const OJson& tillegg = OJson::object()) {
    OJson d = {{"konto", OJson::array()}};
    d.update(tillegg);
    return d.dump();
}

class BackupZip : public KommandoTest {
protected:
    fs::path arkiv() const { return mappe.sti() / "brakvo-backup.zip"; }
    fs::path live() const { return kontekst.dataMappe().databaseSti(); }
    std::string feilmelding(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(ingen feil)";
    }
    // The live file's bytes with the log folded in, so the comparison sees every change.
    std::string liveBytes() {
        db()->kjorSkript("PRAGMA wal_checkpoint(TRUNCATE)");
        return lesFil(live());
    }
};

TEST_F(BackupZip, ABookRestoredIntoAFreshDataFolderHasEveryRowAndAttachmentByteEqual) {
    Bok bok = fyllBok(*db(), kontekst.klokke());
    const auto foer = alleRader(*db());
    for (const auto& [tabell, rader] : foer) EXPECT_FALSE(rader.empty()) << tabell << " has no row to carry";
    const auto laget = lagFullBackup(*db(), kontekst.klokke(), "3.7.0", arkiv());
    ASSERT_EQ(laget.metadata.korrupteVedlegg.size(), 1u);
    EXPECT_EQ(laget.metadata.korrupteVedlegg[0].id, bok.vedleggSkadet);
    EXPECT_EQ(laget.metadata.antallVedlegg, 4) << "the trash's and the damaged one included";

    TempMappe annen;
    Kontekst ny(testOppsett(annen.sti(), annen.sti(), kontekst.klokke().naa()));
    ny.database().leie()->kjor("INSERT INTO kunde (nummer, navn, opprettet) VALUES (5000, 'Skal bort', 'x')");
    const auto lest = lesBackupZip(arkiv());
    const auto sjekk = sjekkBackup(lest, hentSkjemaInfo(*ny.database().leie()));
    EXPECT_TRUE(sjekk.ok);
    ASSERT_EQ(sjekk.advarsler.size(), 1u);
    EXPECT_TRUE(sjekk.advarsler[0].starts_with("Vedlegg «skadet.pdf» (bilag 3-2025) var skadet da backupen ble laget"))
        << sjekk.advarsler[0];
    const auto res = gjenopprettFraBackup(ny, lest);
    EXPECT_TRUE(res.advarsler.empty()) << res.advarsler.front();
    EXPECT_TRUE(fs::exists(res.sikkerhetskopiSti));
    for (const auto& e : fs::directory_iterator(ny.dataMappe().sti()))
        EXPECT_EQ(e.path().filename().string().find(".restore-tmp"), std::string::npos) << e.path();

    const auto etter = alleRader(*ny.database().leie());
    ASSERT_EQ(etter.size(), foer.size());
    for (const auto& [tabell, rader] : foer) EXPECT_EQ(etter.at(tabell), rader) << tabell;
    data::VedleggDb vedlegg(*ny.database().leie(), ny.klokke());
    EXPECT_EQ(bytesAv(vedlegg.hentData(bok.vedleggA)), bok.bytesA);
    EXPECT_EQ(bytesAv(vedlegg.hentData(bok.vedleggB)), bok.bytesB);
    EXPECT_EQ(bytesAv(vedlegg.hentData(bok.vedleggSlettet)), "i papirkurven");
    EXPECT_THROW(vedlegg.hentData(bok.vedleggSkadet), data::VedleggKorruptError) << "still damaged, as it was";
    EXPECT_EQ(bytesAv(vedlegg.hentData(bok.vedleggSkadet, false)), "halv");
}

TEST_F(BackupZip, TextsThatAreNotUtf8AreKeptByteForByteNamedAndRestored) {
    Bok bok = fyllBok(*db(), kontekst.klokke());
    // Another program's rows, written beside the program: a draft's description, an AI row's title
    // and an attachment's file name that are not UTF-8.
    sqlite3* annen = nullptr;
    ASSERT_EQ(sqlite3_open(live().c_str(), &annen), SQLITE_OK);
    const std::string sql =
        "UPDATE ai_aktivitet SET tittel = CAST(X'5574FF6B617374' AS TEXT);"
        "UPDATE bilag SET beskrivelse = CAST(X'4B6A7AC3' AS TEXT) WHERE nummer = '2-2025';"
        "UPDATE vedlegg SET filnavn = CAST(X'6B76FE2E706466' AS TEXT) WHERE id = " +
        std::to_string(bok.vedleggA) + ";";
    ASSERT_EQ(sqlite3_exec(annen, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(annen);
    const auto foer = alleRader(*db());
    const std::int64_t bilag2 = db()->hentEn("SELECT id FROM bilag WHERE nummer = '2-2025'")->heltall("id");

    const Json laget = ok("backupZip.lagFullBackup", {{"sti", arkiv().string()}});
    EXPECT_EQ(laget["metadata"]["ugyldigeTekster"],
              Json::parse(R"([{"tabell": "ai_aktivitet", "kolonne": "tittel", "rad": 1},
                              {"tabell": "bilag", "kolonne": "beskrivelse", "rad": )" +
                          std::to_string(bilag2) + R"(},
                              {"tabell": "vedlegg", "kolonne": "filnavn", "rad": )" +
                          std::to_string(bok.vedleggA) + "}]"));

    TempMappe annenMappe;
    Kontekst ny(testOppsett(annenMappe.sti(), annenMappe.sti(), kontekst.klokke().naa()));
    const auto lest = lesBackupZip(arkiv());
    const auto sjekk = kontrollerBackup(ny, lest);
    EXPECT_TRUE(sjekk.ok) << sjekk.feil.front();
    EXPECT_NE(
        std::find(sjekk.advarsler.begin(), sjekk.advarsler.end(),
                  "Teksten i ai_aktivitet.tittel (rad 1) var ikke gyldig UTF-8 og er tatt vare på byte for byte."),
        sjekk.advarsler.end());
    gjenopprettFraBackup(ny, lest);
    const auto etter = alleRader(*ny.database().leie());
    for (const auto& [tabell, rader] : foer) EXPECT_EQ(etter.at(tabell), rader) << tabell;
    EXPECT_EQ(ny.database().leie()->hentEn("SELECT typeof(tittel) AS t FROM ai_aktivitet")->tekst("t"), "text");
    EXPECT_EQ(bytesAv(data::VedleggDb(*ny.database().leie(), ny.klokke()).hentData(bok.vedleggA)), bok.bytesA);
}

TEST_F(BackupZip, ATableTheSchemasTriggersKeepIsNotCopiedButMadeAgainByThemOnRestore) {
    fyllBok(*db(), kontekst.klokke());
    // Sums kept in step with the lines by the schema itself.
    db()->kjorSkript(R"(
        CREATE TABLE kontosum (konto_id INTEGER PRIMARY KEY, debet REAL NOT NULL DEFAULT 0);
        CREATE TRIGGER kontosum_ny AFTER INSERT ON bilagslinje WHEN NEW.konto_id IS NOT NULL BEGIN
          INSERT INTO kontosum (konto_id, debet) VALUES (NEW.konto_id, NEW.debet)
            ON CONFLICT(konto_id) DO UPDATE SET debet = debet + NEW.debet; END;
        CREATE TRIGGER kontosum_borte AFTER DELETE ON bilagslinje BEGIN
          UPDATE kontosum SET debet = debet - OLD.debet WHERE konto_id = OLD.konto_id; END;
        INSERT INTO kontosum SELECT konto_id, SUM(debet) FROM bilagslinje WHERE konto_id IS NOT NULL GROUP BY konto_id;)");
    auto summer = [&] {
        std::string ut;
        for (const auto& r : db()->hent("SELECT konto_id, debet FROM kontosum WHERE debet <> 0 ORDER BY konto_id"))
            ut += r.tekst("konto_id") + "=" + r.tekst("debet") + ";";
        return ut;
    };
    const std::string foer = summer();
    ASSERT_FALSE(foer.empty());
    const auto laget = lagFullBackup(*db(), kontekst.klokke(), "3.7.0", arkiv());
    EXPECT_EQ(std::count(laget.metadata.tabeller.begin(), laget.metadata.tabeller.end(), "kontosum"), 0);

    db()->kjor("UPDATE kontosum SET debet = 99");
    const auto lest = lesBackupZip(arkiv());
    const auto sjekk = kontrollerBackup(kontekst, lest);
    EXPECT_TRUE(sjekk.ok);
    for (const auto& a : sjekk.advarsler) EXPECT_EQ(a.find("kontosum"), std::string::npos) << a;
    gjenopprettFraBackup(kontekst, lest);
    EXPECT_EQ(summer(), foer) << "made again from the restored lines, not copied or left as it was";
}

TEST_F(BackupZip, TheArchiveHoldsItsEntriesInOrderWithTheirTexts) {
    Bok bok = fyllBok(*db(), kontekst.klokke());
    const auto res = lagFullBackup(*db(), kontekst.klokke(), "3.7.0", arkiv());

    const auto oppforinger = zip::lesZip(arkiv());
    std::vector<std::string> navn;
    for (const auto& o : oppforinger) navn.push_back(o.navn);
    const std::vector<std::string> ventet = {
        "saf-t/saf-t-2024.xml", "saf-t/saf-t-2025.xml", "fakturaer/Faktura-1002.pdf", "fakturaer/Faktura-1001.pdf",
        // vouchers newest first, those in the trash after the others
        "kvitteringer/" + std::to_string(bok.vedleggSkadet) + "-3-2025-skadet.pdf",
        "kvitteringer/" + std::to_string(bok.vedleggB) + "-2-2025-mars-april leie.pdf",
        "kvitteringer/" + std::to_string(bok.vedleggA) + "-1-2025-kvittering.pdf",
        "kvitteringer/" + std::to_string(bok.vedleggSlettet) + "-8-2025-slettet.pdf", "database.json",
        "backup-info.json", "README.md"};
    EXPECT_EQ(navn, ventet);
    EXPECT_TRUE(oppforinger[2].data.starts_with("%PDF"));

    const auto info = OJson::parse(oppforinger[9].data);
    EXPECT_EQ(oppforinger[9].data, tilJson(res.metadata).dump(2));
    std::vector<std::string> nokler;
    for (const auto& [k, _] : info.items()) nokler.push_back(k);
    EXPECT_EQ(nokler, (std::vector<std::string>{"generertDato", "appVersjon", "antallBilag", "antallFakturaer",
                                                "antallVedlegg", "regnskapsaar", "tabeller", "migrasjonsnivaa",
                                                "korrupteVedlegg", "ugyldigeTekster", "utelatt"}));
    EXPECT_EQ(info["generertDato"], "2026-03-10T12:00:00.000Z");
    EXPECT_EQ(info["antallBilag"], 9);
    EXPECT_EQ(info["antallVedlegg"], 4);
    EXPECT_EQ(info["korrupteVedlegg"][0]["filnavn"], "skadet.pdf");
    EXPECT_EQ(info["utelatt"], OJson::array());
    EXPECT_EQ(info["regnskapsaar"], OJson({2024, 2025}));
    EXPECT_EQ(info["migrasjonsnivaa"], db::kSisteMigrasjon);
    EXPECT_EQ(info["tabeller"].size(), 25u);

    const auto dump = OJson::parse(oppforinger[8].data);
    EXPECT_EQ(dump["vedlegg"][0].size(), 7u) << "the bytes travel as entries, not in the dump";
    EXPECT_EQ(dump["konfigurasjon"][0]["logo_data"], OJson({0x00, 0xFF, 0x10, 0xEE}));
    EXPECT_EQ(dump["tilbudslinje"][0]["pris_per_enhet"], 333.33);

    const std::string& readme = oppforinger[10].data;
    EXPECT_TRUE(
        readme.starts_with("# Backup fra Brakvo\n\nGenerert: 2026-03-10T12:00:00.000Z\nApp-versjon: 3.7.0\n\n"));
    EXPECT_NE(readme.find("- **saf-t/** — SAF-T-filer (én per regnskapsår: 2024, 2025).\n"), std::string::npos);
    EXPECT_NE(
        readme.find("(4 stk).\n- **database.json** — Full rådump av alle tabeller (25 tabeller:\n  ai_aktivitet, "),
        std::string::npos);
    EXPECT_TRUE(readme.ends_with("\n\nAntall bilag i backupen: 9.\n"));

    // Every entry deflated.
    int kode = 0;
    zip_t* z = zip_open(arkiv().c_str(), ZIP_RDONLY, &kode);
    ASSERT_NE(z, nullptr);
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, i, 0, &st);
        EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << st.name;
    }
    zip_close(z);
}

TEST_F(BackupZip, AnEmptyBookOrOneWithoutACompanyHasNoSaftOrPdfEntriesButCountsTheInvoices) {
    db()->kjorSkript(R"(
        INSERT INTO faktura (nummer, fakturadato, forfallsdato, opprettet) VALUES (1001, '2025-01-10', '2025-01-24', 'x');)");
    const auto res = lagFullBackup(*db(), kontekst.klokke(), "ukjent", arkiv());
    EXPECT_TRUE(res.metadata.regnskapsaar.empty());
    EXPECT_EQ(res.metadata.antallFakturaer, 1);
    const auto b = lesBackupZip(arkiv());
    EXPECT_TRUE(b.safT.empty());
    EXPECT_EQ(b.antallFakturaPdf, 0);
    const std::string readme = zip::lesZip(arkiv()).back().data;
    EXPECT_NE(readme.find("(én per regnskapsår: ingen).\n"), std::string::npos);
}

TEST(TrygtFilnavn, SeparatorsBecomeHyphensWhiteSpaceOneBlankAndNothingIsNeverEmpty) {
    const std::pair<const char*, const char*> tilfeller[] = {{"mars/april  leie.pdf", "mars-april leie.pdf"},
                                                             {"a\\b", "a-b"},
                                                             {"  to \t\n mellom  ", "to mellom"},
                                                             {"", "uten-navn"},
                                                             {" \t ", "uten-navn"},
                                                             {"nul\x01tegn", "nul tegn"},
                                                             {"æ\xC2\xA0ø", "æ ø"}};
    for (auto [inn, ut] : tilfeller) EXPECT_EQ(trygtFilnavn(inn), ut) << inn;
}

TEST_F(BackupZip, EachFormFaultIsRefusedWithItsMessage) {
    const OJson info = {{"migrasjonsnivaa", 24}};
    struct Tilfelle {
        std::vector<std::pair<std::string, std::string>> oppforinger;
        std::string melding;
    };
    const std::string bombe(3u << 20, ' ');  // 3 MB of blanks pack to a few kB
    const std::vector<Tilfelle> tilfeller = {
        {{{"README.md", "x"}}, "Mangler database.json — dette ser ikke ut som en Brakvo-backup."},
        {{{"database.json", dumpMed()}}, "Mangler backup-info.json (metadata)."},
        {{{"database.json", "{ikke json"}, {"backup-info.json", info.dump()}},
         "database.json er ødelagt (ugyldig JSON)."},
        {{{"database.json", "[]"}, {"backup-info.json", info.dump()}}, "database.json har uventet format."},
        {{{"database.json", "null"}, {"backup-info.json", info.dump()}}, "database.json har uventet format."},
        {{{"database.json", dumpMed()}, {"backup-info.json", "{"}}, "backup-info.json er ødelagt (ugyldig JSON)."},
        {{{"database.json", dumpMed()}, {"backup-info.json", info.dump()}, {"kvitteringer/../../.bashrc", "x"}},
         "Backupen har et ugyldig filnavn: «kvitteringer/../../.bashrc» (absolutt sti eller «..»). Filen er avvist."},
        {{{"/etc/cron.d/x", "x"}, {"database.json", dumpMed()}},
         "Backupen har et ugyldig filnavn: «/etc/cron.d/x» (absolutt sti eller «..»). Filen er avvist."},
        {{{"kvitteringer\\..\\x", "x"}, {"database.json", dumpMed()}},
         "Backupen har et ugyldig filnavn: «kvitteringer\\..\\x» (absolutt sti eller «..»). Filen er avvist."},
        {{{"database.json", dumpMed()}, {"backup-info.json", info.dump()}, {"kvitteringer/bombe", bombe}},
         "«kvitteringer/bombe» i backupen pakkes ut til mer enn 200 ganger sin pakkede størrelse. Filen er avvist."},
    };
    for (const auto& t : tilfeller) {
        skrivArkiv(arkiv(), t.oppforinger);
        EXPECT_EQ(feilmelding([&] { lesBackupZip(arkiv()); }), t.melding) << t.oppforinger.front().first;
    }
    std::ofstream(arkiv(), std::ios::binary | std::ios::trunc) << "PK ikke et arkiv";
    EXPECT_EQ(feilmelding([&] { lesBackupZip(arkiv()); }), "Klarte ikke pakke ut filen — er det en gyldig backup-ZIP?");
}

TEST_F(BackupZip, DamagedEntryDataIsRefusedByItsChecksum) {
    const std::string data = tilfeldig(64'000, 7);
    skrivArkiv(arkiv(), {{"database.json", dumpMed()}, {"backup-info.json", "{}"}, {"kvitteringer/1-1-a.pdf", data}});
    std::string arkivbytes = lesFil(arkiv());
    const auto pos = arkivbytes.find("kvitteringer/1-1-a.pdf") + 40'000;  // inside its packed data
    arkivbytes[pos] = static_cast<char>(arkivbytes[pos] ^ 0x5A);
    std::ofstream(arkiv(), std::ios::binary | std::ios::trunc) << arkivbytes;
    EXPECT_EQ(feilmelding([&] { lesBackupZip(arkiv()); }), "Klarte ikke pakke ut filen — er det en gyldig backup-ZIP?");
}

TEST(Zip, EntriesBeyondTheBoundsAreRefusedBeforeTheyAreUnpacked) {
    TempMappe m;
    const fs::path sti = m.sti() / "a.zip";
    zip::skrivZip(sti, {{"a", tilfeldig(5000, 1)}, {"b", tilfeldig(5000, 2)}});
    auto art = [&](zip::Utpakkingsgrenser g) {
        try {
            zip::lesZip(sti, g);
        } catch (const zip::ZipFeil& e) {
            return e.art();
        }
        return zip::ZipFeil::Art::ugyldig;
    };
    EXPECT_EQ(art({.maksPerFil = 4000}), zip::ZipFeil::Art::forStorFil);
    EXPECT_EQ(art({.maksPerFil = 6000, .maksTotalt = 9000}), zip::ZipFeil::Art::forStorTotalt);
    EXPECT_EQ(zip::lesZip(sti, {.maksPerFil = 5000, .maksTotalt = 10000}).size(), 2u);
    // The count is read from the archive's end record, before libzip reads the directory.
    EXPECT_EQ(art({.maksOppforinger = 1}), zip::ZipFeil::Art::forMangeOppforinger);
    for (const char* navn : {"../a", "a/../../b", "/a", "\\a", "C:\\a", "a\\..\\b", ".."})
        EXPECT_FALSE(zip::erTryggtOppforingsnavn(navn)) << navn;
    for (const char* navn : {"a", "kvitteringer/1-2-..pdf", "a/b/c", "..a"})
        EXPECT_TRUE(zip::erTryggtOppforingsnavn(navn)) << navn;
}

TEST_F(BackupZip, TheCheckRefusesUnknownTablesAndANewerSchemaAndWarnsOfTheRest) {
    SkjemaInfo skjema{{"bilag", "konto"}, 24, {}};
    // Each table with its number of rows, as the reading sums them up.
    auto sjekk = [&](std::vector<std::pair<std::string, int>> tabeller, OJson info) {
        LestBackup b;
        for (const auto& [navn, rader] : tabeller) b.tabeller.push_back({navn, rader, {}});
        b.metadata = std::move(info);
        return sjekkBackup(b, skjema);
    };
    auto s = sjekk({{"konto", 2}, {"bilag", 0}}, {{"migrasjonsnivaa", 24}});
    EXPECT_TRUE(s.ok);
    EXPECT_TRUE(s.advarsler.empty());
    EXPECT_EQ(s.sammendrag.totaltRader, 2);
    EXPECT_EQ(s.sammendrag.tabeller.front().navn, "bilag");
    EXPECT_EQ(s.sammendrag.appVersjon, "ukjent");

    s = sjekk({{"konto", 0}, {"bilag", 0}}, {{"migrasjonsnivaa", 25}});
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.feil,
              std::vector<std::string>{
                  "Backupen er fra en nyere app-versjon (skjema 25 > 24). Oppdater appen før du gjenoppretter."});

    s = sjekk({{"konto", 0}, {"bilag", 0}}, {{"migrasjonsnivaa", 23}});
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.advarsler, std::vector<std::string>{"Backupen er fra en eldre skjemaversjon (23 < 24). Den kan trolig "
                                                    "gjenopprettes, men kontroller dataene."});

    s = sjekk({{"konto", 0}, {"gammel", 0}, {"annen", 0}}, OJson::object());
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.feil,
              std::vector<std::string>{"Backupen har tabeller som ikke finnes i denne app-versjonen: gammel, annen."});
    EXPECT_EQ(s.advarsler,
              (std::vector<std::string>{"Disse tabellene finnes ikke i backupen: bilag.",
                                        "Backupen mangler skjemaversjon (laget av en eldre app-versjon). Kontroller "
                                        "dataene nøye etter gjenoppretting."}));
}

TEST_F(BackupZip, ThePlanEmptiesEveryTableChildrenFirstAndInsertsParentsFirstWithQuotedNames) {
    LestBackup b;
    for (const char* t : {"ekstra\"t", "bilag", "vedlegg", "konto"}) b.tabeller.push_back({t, 1, {}});
    b.vedlegg = {{"9-1-2026-a-b.pdf", 2}, {"1-2026-gammel.pdf", 10}};
    const auto plan = byggGjenopprettingsSetninger(b);
    EXPECT_EQ(plan.tabellRekkefolge, (std::vector<std::string>{"konto", "bilag", "vedlegg", "ekstra\"t"}));
    ASSERT_EQ(plan.statements.size(), 26u);
    EXPECT_EQ(plan.statements[0].sql, "DELETE FROM \"ekstra\"\"t\"");
    EXPECT_EQ(plan.statements[1].sql, "DELETE FROM \"tilbudslinje\"");
    EXPECT_EQ(plan.statements[25].sql, "DELETE FROM \"konfigurasjon\"");

    OJson konto = OJson::parse(R"({"id": 1, "nummer": 1920, "navn": null, "saldo": 1.5})");
    konto["logo"] = OJson::binary({0, 255});
    konto["tittel"] = OJson{{"tekstbytes", OJson::binary({'a', 0xFF})}};
    const Setning s = innsetting("konto", konto);
    EXPECT_EQ(
        s.sql,
        "INSERT INTO \"konto\" (\"id\", \"nummer\", \"navn\", \"saldo\", \"logo\", \"tittel\") VALUES ($1, $2, $3, "
        "$4, $5, $6)");
    EXPECT_EQ(s.params, (db::Verdier{std::int64_t{1}, std::int64_t{1920}, db::nullverdi(), 1.5, db::Blob{0, 255},
                                     std::string("a\xFF")}));
    // The bytes stay in the archive until the statement runs; the entry it reads is named.
    const auto a = OJson::parse(R"({"id": 9, "bilag_id": 3, "filnavn": "a/b.pdf"})");
    EXPECT_EQ(vedleggsoppforing(b, a, "1-2026"), "9-1-2026-a-b.pdf");
    EXPECT_EQ(innsetting("vedlegg", a, "9-1-2026-a-b.pdf").sql,
              "INSERT INTO \"vedlegg\" (\"id\", \"bilag_id\", \"filnavn\", \"data\") VALUES ($1, $2, $3, $4)");
    EXPECT_EQ(vedleggsoppforing(b, OJson::parse(R"({"id": 10, "bilag_id": 3, "filnavn": "gammel.pdf"})"), "1-2026"),
              "1-2026-gammel.pdf");
    const auto uten = OJson::parse(R"({"id": 11, "bilag_id": 4})");
    EXPECT_EQ(vedleggsoppforing(b, uten, std::nullopt), std::nullopt);
    EXPECT_EQ(manglerFildata(uten, std::nullopt),
              "Vedlegg «ukjent» (bilag ?) mangler fildata i backupen — hoppet over.");
}

TEST_F(BackupZip, AFailingStatementOrARefusedCheckLeavesTheLiveFileAsItWas) {
    fyllBok(*db(), kontekst.klokke());
    const std::string foer = liveBytes();
    auto laget = [&](const std::function<void(OJson&, OJson&)>& endre) {
        lagFullBackup(*db(), kontekst.klokke(), "3.7.0", arkiv());
        endreArkiv(arkiv(), [&](OJson& dump, OJson& info, auto&) { endre(dump, info); });
        return lesBackupZip(arkiv());
    };

    // A row the table refuses fails its insert half-way through the plan.
    const auto feilende = laget([](OJson& dump, OJson&) { dump["kunde"][0]["navn"] = nullptr; });
    const std::string melding = feilmelding([&] { gjenopprettFraBackup(kontekst, feilende); });
    EXPECT_TRUE(melding.starts_with("Gjenoppretting feilet (databasen er urørt): ")) << melding;
    EXPECT_NE(melding.find("kunde.navn"), std::string::npos) << melding;

    // Rows that point at nothing fail before the commit, after every insert ran.
    const auto foreldreloes = laget([](OJson& dump, OJson&) { dump["bilagslinje"][0]["bilag_id"] = 999; });
    EXPECT_TRUE(
        feilmelding([&] { gjenopprettFraBackup(kontekst, foreldreloes); }).starts_with("Gjenoppretting feilet"));

    // A newer schema is refused by the restore itself, whatever the caller checked before.
    const auto nyere = laget([](OJson&, OJson& info) { info["migrasjonsnivaa"] = db::kSisteMigrasjon + 1; });
    EXPECT_EQ(feilmelding([&] { gjenopprettFraBackup(kontekst, nyere); }),
              "Backupen kan ikke gjenopprettes trygt i denne app-versjonen. Backupen er fra en nyere app-versjon "
              "(skjema " +
                  std::to_string(db::kSisteMigrasjon + 1) + " > " + std::to_string(db::kSisteMigrasjon) +
                  "). Oppdater appen før du gjenoppretter.");

    EXPECT_EQ(liveBytes(), foer);
    EXPECT_FALSE(fs::exists(fs::path(live().string() + ".restore-tmp")));
    EXPECT_FALSE(fs::exists(fs::path(live().string() + ".restore-tmp-wal")));
}

TEST_F(BackupZip, AnOlderBackupIsRestoredIntoTheCurrentSchemaWithTheWarnings) {
    Bok bok = fyllBok(*db(), kontekst.klokke());
    lagFullBackup(*db(), kontekst.klokke(), "3.6.0", arkiv());
    // As an older level dumped it: without a column a later migration added, and without a table.
    endreArkiv(arkiv(), [](OJson& dump, OJson& info, auto&) {
        info["migrasjonsnivaa"] = 23;
        for (auto& rad : dump["kunde"]) rad.erase("er_demo");
        dump.erase("kjorebok_rute_cache");
        OJson tabeller = OJson::array();
        for (const auto& t : info["tabeller"])
            if (t != "kjorebok_rute_cache") tabeller.push_back(t);
        info["tabeller"] = tabeller;
    });
    const auto backup = lesBackupZip(arkiv());
    db()->kjor("INSERT INTO kjorebok_rute_cache (fra, til, km, sist_oppdatert) VALUES ('c', 'd', '1', 'x')");
    const auto sjekk = sjekkBackup(backup, hentSkjemaInfo(*db()));
    ASSERT_TRUE(sjekk.ok);
    EXPECT_EQ(sjekk.advarsler.size(), 3u) << "the table, the level and the damaged attachment";

    gjenopprettFraBackup(kontekst, backup);
    EXPECT_EQ(antallRader(*db(), "kjorebok_rute_cache"), 0) << "a table the backup lacks is emptied";
    EXPECT_EQ(antallRader(*db(), "bilag"), 10);
    EXPECT_EQ(db()->hentEn("SELECT SUM(er_demo) AS n, COUNT(*) AS k FROM kunde")->tekst("k"), "2");
    EXPECT_EQ(bytesAv(data::VedleggDb(*db(), kontekst.klokke()).hentData(bok.vedleggA)), bok.bytesA);
}

TEST_F(BackupZip, AnAttachmentWhoseBytesTheArchiveLacksIsSkippedWithAWarning) {
    Bok bok = fyllBok(*db(), kontekst.klokke());
    lagFullBackup(*db(), kontekst.klokke(), "3.7.0", arkiv());
    // An archive from elsewhere that never had the trashed voucher's bytes.
    endreArkiv(arkiv(), [&](OJson&, OJson& info, std::vector<zip::ZipOppforing>& andre) {
        std::erase_if(andre, [&](const auto& o) {
            return o.navn == "kvitteringer/" + std::to_string(bok.vedleggSlettet) + "-8-2025-slettet.pdf";
        });
        info["antallVedlegg"] = 3;
    });
    const auto backup = lesBackupZip(arkiv());
    const auto sjekk = kontrollerBackup(kontekst, backup);
    EXPECT_NE(std::find(sjekk.advarsler.begin(), sjekk.advarsler.end(),
                        "Vedlegg «slettet.pdf» (bilag 8-2025) mangler fildata i backupen — hoppet over."),
              sjekk.advarsler.end())
        << "the check says so before a restore is offered";
    const auto res = gjenopprettFraBackup(kontekst, backup);
    EXPECT_EQ(res.advarsler, std::vector<std::string>{
                                 "Vedlegg «slettet.pdf» (bilag 8-2025) mangler fildata i backupen — hoppet over."});
    EXPECT_EQ(antallRader(*db(), "vedlegg"), 3);
    EXPECT_EQ(antallRader(*db(), "bilag"), 10) << "the trashed voucher itself is restored";
}

TEST_F(BackupZip, TheRestoreWaitsForARunningBackgroundJobAndStartsNoneAfterIt) {
    fyllBok(*db(), kontekst.klokke());
    lagFullBackup(*db(), kontekst.klokke(), "3.7.0", arkiv());
    db()->kjor("DELETE FROM bilag WHERE nummer = '9-2025'");
    // A job that reads the books twice with a pause between, as the attachment check does per item.
    std::atomic<bool> iGang{false};
    std::int64_t forste = 0, andre = 0;
    kontekst.bakgrunnsjobber().start({.databaseKopi = [&]() -> std::optional<std::string> {
        forste = antallRader(*kontekst.database().leie(), "bilag");
        iGang = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        andre = antallRader(*kontekst.database().leie(), "bilag");
        return std::nullopt;
    }});
    while (!iGang) std::this_thread::yield();
    gjenopprettFraBackup(kontekst, lesBackupZip(arkiv()));
    EXPECT_EQ(forste, 9);
    EXPECT_EQ(andre, 9) << "the job saw the same books from start to end";
    EXPECT_EQ(antallRader(*db(), "bilag"), 10);
    EXPECT_FALSE(kontekst.bakgrunnsjobber().start({.databaseKopi = [] { return std::optional<std::string>("x"); }}));
}

class BackupZipKommandoer : public BackupZip {};

TEST_F(BackupZipKommandoer, TheRestoreRunsOnlyWithTheConfirmationWordAndReadsThePickedArchive) {
    fyllBok(*db(), kontekst.klokke());
    EXPECT_EQ(ok("backupZip.filnavn"), "brakvo-backup-2026-03-10.zip");
    const Json laget = ok("backupZip.lagFullBackup", {{"sti", arkiv().string()}});
    EXPECT_EQ(laget["metadata"]["antallVedlegg"], 4);
    const Json stand = ok("fremdrift.stand", {{"jobb", "backup"}});
    EXPECT_EQ(stand["etikett"], "Ferdig");
    EXPECT_EQ(stand["ferdig"], stand["totalt"]);

    const Json sjekk = ok("backupZip.sjekkBackup", {{"sti", arkiv().string()}});
    EXPECT_EQ(sjekk["ok"], true);
    EXPECT_EQ(sjekk["sammendrag"]["antallSafT"], 2);

    db()->kjor("DELETE FROM faktura");
    for (const char* ord : {"OVERSKRIVE", "overskriv!", ""})
        EXPECT_EQ(feil("backupZip.gjenopprettFraBackup", {{"sti", arkiv().string()}, {"bekreftelse", ord}})["feil"],
                  "Skriv OVERSKRIV for å bekrefte at all nåværende data kan slettes og erstattes.")
            << ord;
    EXPECT_EQ(antallRader(*db(), "faktura"), 0);
    const Json res = ok("backupZip.gjenopprettFraBackup", {{"sti", arkiv().string()}, {"bekreftelse", "  overskriv "}});
    EXPECT_EQ(res["antallSetninger"], sjekk["sammendrag"]["totaltRader"].get<int>() + 25);
    EXPECT_EQ(antallRader(*db(), "faktura"), 2);
    EXPECT_TRUE(fs::exists(res["sikkerhetskopiSti"].get<std::string>()));
}

}  // namespace
}  // namespace brakvo::test
