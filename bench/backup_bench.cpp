// The full ZIP backup of a book with 100 000 posted vouchers (three lines each), 50 invoices and
// no attachments, then with 45 MB of them (45 files of 1 MB that do not compress), then of a
// million lines, and its restore, with the peak memory of each: the dump, the SAF-T files and the attachments are
// streamed into the archive, so the peak stays flat in the size of the books. The floor, in the
// same run: the same file copied with `sqlite3 .backup` and packed with `zip`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>

#include "Storbok.h"
#include "app/backup/BackupArkiv.h"
#include "app/backup/BackupGjenoppretting.h"
#include "data/VedleggDb.h"

namespace {

namespace fs = std::filesystem;
using namespace brakvo;

constexpr std::size_t kVedleggBytes = 1 << 20;

class Backupbok {
public:
    Backupbok(int bilag, int vedlegg)
        : bilag_(bilag),
          vedlegg_(vedlegg),
          mappe_(bench::nyTempmappe("brakvo-backupbok-")),
          kontekst_(oppsett(mappe_)) {
        fyll();
    }
    ~Backupbok() {
        std::error_code ec;
        fs::remove_all(mappe_, ec);
    }
    app::Kontekst& kontekst() { return kontekst_; }
    fs::path arkiv() const { return mappe_ / "brakvo-backup.zip"; }
    fs::path mappe() const { return mappe_; }

private:
    void fyll() {
        auto db = kontekst_.database().leie();
        {
            db::Transaksjon tx(*db);
            const std::string bilag = bench::Storbok::bilagFor(2026, bilag_);
            db->kjorSkript(R"(
                DELETE FROM konto;
                INSERT INTO firma (navn, organisasjonsnummer, adresse, postnummer, poststed, regnskapsaar_start)
                  VALUES ('Benk Regnskap ENK', '987654321', 'Storgata 1', '0150', 'Oslo', '2026-01-01');
                INSERT INTO konto (nummer, navn, klasse) VALUES (1920, 'Bank', 1), (2700, 'Utgående MVA', 2),
                  (3000, 'Salgsinntekt', 3);
                INSERT INTO kunde (nummer, navn, opprettet) VALUES (1001, 'Kunde AS', '2026-01-01T00:00:00.000Z');)" +
                           bilag + R"(
                INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse, mva_kode)
                  SELECT b.id, k.id, CASE k.nummer WHEN 1920 THEN '1250' ELSE '0' END,
                         CASE k.nummer WHEN 3000 THEN '1000' WHEN 2700 THEN '250' ELSE '0' END, 'Linje', 0
                  FROM bilag b CROSS JOIN konto k;
                WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
                INSERT INTO faktura (nummer, kunde_id, fakturadato, forfallsdato, status, opprettet)
                  SELECT 1000 + i, 1, '2026-02-01', '2026-02-15', 'sendt', '2026-02-01T00:00:00.000Z' FROM n;
                INSERT INTO fakturalinje (faktura_id, beskrivelse, antall, pris_per_enhet, mva_sats)
                  SELECT id, 'Arbeid', '10', '1000', '25' FROM faktura;)");
            tx.commit();
        }
        std::mt19937 g(7);
        data::VedleggDb vedlegg(*db, kontekst_.klokke());
        for (int i = 0; i < vedlegg_; ++i) {
            db::Blob bytes(kVedleggBytes);
            for (auto& b : bytes) b = static_cast<std::uint8_t>(g());
            vedlegg.opprett({1 + i * (bilag_ / std::max(vedlegg_, 1)), "kvittering-" + std::to_string(i) + ".pdf",
                             std::move(bytes), "application/pdf", ""});
        }
        db->kjorSkript("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    static app::Oppsett oppsett(const fs::path& mappe) {
        app::Oppsett o;
        o.dataMappe = grunn::DataMappe::fra(mappe.string(), std::nullopt);
        o.hjemmeMappe = mappe;
        o.fastTid = grunn::klokke::lesIso("2026-06-15T10:00:00.000Z");
        return o;
    }

    int bilag_;
    int vedlegg_;
    fs::path mappe_;
    app::Kontekst kontekst_;
};

// The arguments: the number of vouchers, then of 1 MB attachments.
Backupbok& bok(const benchmark::State& state) {
    static std::map<std::pair<int, int>, std::unique_ptr<Backupbok>> boker;
    const auto noekkel = std::pair(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto& b = boker[noekkel];
    if (!b) b = std::make_unique<Backupbok>(noekkel.first, noekkel.second);
    return *b;
}

void BM_Backup(benchmark::State& state) {
    auto& b = bok(state);
    bench::nullstillToppminne();
    backup::FullBackup res;
    for (auto _ : state)
        res = backup::lagFullBackup(*b.kontekst().database().leie(), b.kontekst().klokke(), "3.7.0", b.arkiv());
    state.counters["bilag"] = static_cast<double>(res.metadata.antallBilag);
    state.counters["vedlegg"] = static_cast<double>(res.metadata.antallVedlegg);
    state.counters["zip_MB"] = static_cast<double>(fs::file_size(b.arkiv())) / (1024.0 * 1024.0);
    state.counters["topp_MB"] = bench::toppminneMb();
}

void BM_Gjenoppretting(benchmark::State& state) {
    auto& b = bok(state);
    if (!fs::exists(b.arkiv()))
        backup::lagFullBackup(*b.kontekst().database().leie(), b.kontekst().klokke(), "3.7.0", b.arkiv());
    bench::nullstillToppminne();
    backup::Gjenopprettingsresultat res;
    for (auto _ : state) res = backup::gjenopprettFraBackup(b.kontekst(), backup::lesBackupZip(b.arkiv()));
    state.counters["setninger"] = static_cast<double>(res.antallSetninger);
    state.counters["topp_MB"] = bench::toppminneMb();
}

// The floor: `sqlite3 .backup` of the live file, then `zip` of the copy, as child processes (their
// memory is not this process's; the counter gives the copy's size).
void BM_Gulv_Sqlite3BackupOgZip(benchmark::State& state) {
    auto& b = bok(state);
    const fs::path live = b.kontekst().dataMappe().databaseSti();
    const fs::path kopi = b.mappe() / "gulv.db", zip = b.mappe() / "gulv.zip";
    const std::string kommando = "sqlite3 '" + live.string() + "' \".backup '" + kopi.string() + "'\" && zip -q -6 '" +
                                 zip.string() + "' '" + kopi.string() + "'";
    for (auto _ : state) {
        fs::remove(kopi);
        fs::remove(zip);
        if (std::system(kommando.c_str()) != 0) state.SkipWithError("sqlite3 eller zip mangler");
    }
    state.counters["db_MB"] = static_cast<double>(fs::file_size(kopi)) / (1024.0 * 1024.0);
    state.counters["zip_MB"] = static_cast<double>(fs::file_size(zip)) / (1024.0 * 1024.0);
}

}  // namespace

// 100 000 vouchers without and with attachments, and a book of a million lines beside them.
#define BRAKVO_BOKER Args({100'000, 0})->Args({100'000, 45})->Args({333'334, 0})
BENCHMARK(BM_Gulv_Sqlite3BackupOgZip)->BRAKVO_BOKER->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_Backup)->BRAKVO_BOKER->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_Gjenoppretting)->BRAKVO_BOKER->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);
