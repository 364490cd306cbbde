#pragma once
// Plain copies of the database file in the backup folder: one at start-up when the last is a day
// old, one whenever the owner asks; a retention rule thins the folder after every copy, and any
// copy can be put back in place of the live file after a safety copy of it has been taken.
// The folder and the time of the last copy are per-machine settings (lokal-lagring.json).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/Kontekst.h"
#include "grunn/Klokke.h"

namespace brakvo::app {

inline constexpr const char* kBackupMappeNokkel = "brakvo.backup_mappe";
inline constexpr const char* kSisteBackupNokkel = "brakvo.siste_backup";
inline constexpr std::chrono::milliseconds AUTO_BACKUP_INTERVALL_MS{86'400'000};
inline constexpr int BEHOLD_DAGER = 30;
inline constexpr int BEHOLD_MAANEDER = 12;
inline constexpr int BEHOLD_AAR = 5;

struct DatabaseKopiOppforing {
    std::filesystem::path sti;
    std::string navn;
    std::optional<std::string> tidspunkt;  // "YYYY-MM-DDTHH:MM:SS" read from the name (UTC)
    std::uintmax_t storrelse = 0;          // 0 when the size cannot be read
};

struct Gjenoppretting {
    std::filesystem::path sikkerhetskopiSti;
    std::filesystem::path databaseSti;
};

// $HOME/Documents/Brakvo-backups.
std::filesystem::path standardBackupMappe(const Kontekst& k);
// The stored folder, trimmed, when not blank; else the default.
std::filesystem::path backupMappe(Kontekst& k);
// Null or blank: back to the default. Otherwise only an absolute folder the write scope allows (in
// the program, one the owner picked in a dialog this run), created first; when it cannot be, the
// error is thrown and the setting stays as it was.
void settBackupMappe(Kontekst& k, const std::optional<std::string>& sti);

// A copy now ("brakvo-<UTC stamp>.db"), then the retention; the copy's path.
std::filesystem::path lagDatabaseKopi(Kontekst& k);
// A copy when the last one is 24 hours old or more (or its time is missing or unreadable);
// never throws: a failure is logged and gives nullopt.
std::optional<std::filesystem::path> autoBackup(Kontekst& k);
std::optional<std::string> sisteBackupTidspunkt(Kontekst& k);

// Every "brakvo-*.db" in the folder, newest first, those without a time last.
std::vector<DatabaseKopiOppforing> listDatabaseKopier(Kontekst& k);
std::optional<std::string> tidspunktFraKopinavn(std::string_view navn);
// The names to keep: the last 30 days, the newest of each of the 12 most recent months and of the
// 5 most recent years, every copy without a time and every safety copy.
std::set<std::string> velgKopierSomBeholdes(const std::vector<DatabaseKopiOppforing>& kopier,
                                            grunn::klokke::Tidspunkt naa);
// Removes what the rule does not keep, one file at a time; the removed names.
std::vector<std::string> ryddGamleKopier(Kontekst& k);

// The live database file (where `database_info` points).
std::filesystem::path databaseFilSti(const Kontekst& k);
// "brakvo-FOR-RESTORE-<UTC stamp>.db" of the live file in the backup folder (created when missing),
// never replacing an earlier file; its path, also when there is no live file to copy.
std::filesystem::path lagSikkerhetskopi(Kontekst& k);
// Only a copy in the backup folder. Read into a working copy and refused there unless it is our
// books (brought up to this schema when older); then, with this process's writes refused and the
// live file's write lock held, the safety copy of the live file and the copy's pages put into the
// live file (Gjenopprettingsfil.h). The program is meant to restart afterwards. `steg` hears each
// step as it begins (its label, the steps done, all steps).
using Stegmelding = std::function<void(std::string, std::int64_t, std::int64_t)>;
Gjenoppretting gjenopprettDatabaseKopi(Kontekst& k, const std::filesystem::path& sti, const Stegmelding& steg = {});

}  // namespace brakvo::app
