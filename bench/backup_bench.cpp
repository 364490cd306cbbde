// The full ZIP backup of a book with 10 000 posted vouchers (three lines each), 50 invoices and
// 200 MB of attachments (200 files of 1 MB that do not compress), and its restore, with the peak
// memory of each: the archive and the read backup are held in memory whole, so the peak follows
// the size of the attachments.
#include <benchmark/benchmark.h>

#include <random>

#include "Storbok.h"
#include "app/backup/BackupArkiv.h"
#include "app/backup/BackupGjenoppretting.h"
#include "data/VedleggDb.h"

namespace {

namespace fs = std::filesystem;
using namespace brakvo;

constexpr int kBilag = 10'000;
constexpr int kVedlegg = 200;
constexpr std::size_t kVedleggBytes = 1 << 20;

class Backupbok {
public:
    Backupbok() : mappe_(nyMappe()), kontekst_(oppsett(mappe_)) { fyll(); }
    ~Backupbok() {
        std::error_code ec;
        fs::remove_all(mappe_, ec);
    }
    app::Kontekst& kontekst() { return kontekst_; }
    fs::path arkiv() const { return mappe_ / "brakvo-backup.zip"; }

private:
    void fyll() {
        auto db = kontekst_.database().leie();
        {
            db::Transaksjon tx(*db);
            const std::string bilag = bench::Storbok::bilagFor(2026, kBilag);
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
        for (int i = 0; i < kVedlegg; ++i) {
            db::Blob bytes(kVedleggBytes);
            for (auto& b : bytes) b = static_cast<std::uint8_t>(g());
            vedlegg.opprett({1 + i * (kBilag / kVedlegg), "kvittering-" + std::to_string(i) + ".pdf", std::move(bytes),
                             "application/pdf", ""});
        }
    }

    static fs::path nyMappe() {
        std::random_device rd;
        auto mappe = fs::temp_directory_path() / ("brakvo-backupbok-" + std::to_string(rd()));
        fs::create_directories(mappe);
        return mappe;
    }
    static app::Oppsett oppsett(const fs::path& mappe) {
        app::Oppsett o;
        o.dataMappe = grunn::DataMappe::fra(mappe.string(), std::nullopt);
        o.hjemmeMappe = mappe;
        o.fastTid = grunn::klokke::lesIso("2026-06-15T10:00:00.000Z");
        return o;
    }

    fs::path mappe_;
    app::Kontekst kontekst_;
};

Backupbok& bok() {
    static Backupbok b;
    return b;
}

void BM_Backup10000BilagOg200MbVedlegg(benchmark::State& state) {
    auto& b = bok();
    bench::nullstillToppminne();
    backup::FullBackup res;
    for (auto _ : state)
        res = backup::lagFullBackup(*b.kontekst().database().leie(), b.kontekst().klokke(), "3.7.0", b.arkiv());
    state.counters["bilag"] = static_cast<double>(res.metadata.antallBilag);
    state.counters["vedlegg"] = static_cast<double>(res.metadata.antallVedlegg);
    state.counters["zip_MB"] = static_cast<double>(fs::file_size(b.arkiv())) / (1024.0 * 1024.0);
    state.counters["topp_MB"] = bench::toppminneMb();
}

void BM_Gjenoppretting10000BilagOg200MbVedlegg(benchmark::State& state) {
    auto& b = bok();
    if (!fs::exists(b.arkiv()))
        backup::lagFullBackup(*b.kontekst().database().leie(), b.kontekst().klokke(), "3.7.0", b.arkiv());
    bench::nullstillToppminne();
    backup::Gjenopprettingsresultat res;
    for (auto _ : state) res = backup::gjenopprettFraBackup(b.kontekst(), backup::lesBackupZip(b.arkiv()));
    state.counters["setninger"] = static_cast<double>(res.antallSetninger);
    state.counters["topp_MB"] = bench::toppminneMb();
}

}  // namespace

BENCHMARK(BM_Backup10000BilagOg200MbVedlegg)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_Gjenoppretting10000BilagOg200MbVedlegg)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);
