#pragma once
// The check of a read backup against the running schema, which changes nothing: tables the
// program does not know and a newer schema level are errors; missing tables and an older or
// unknown level are warnings.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/backup/BackupArkiv.h"
#include "db/Db.h"

namespace brakvo::backup {

struct SkjemaInfo {
    // Every table but SQLite's own, the migration history and those the schema's own triggers
    // keep (sums kept in step with the lines): those are made again as their rows come back, so
    // they are neither dumped nor restored. By name.
    std::vector<std::string> tabeller;
    // The highest version in the migration history; absent when it cannot be read or is empty.
    std::optional<std::int64_t> migrasjonsnivaa;
    // The columns of each of them.
    std::map<std::string, std::set<std::string>> kolonner;
};
SkjemaInfo hentSkjemaInfo(db::Tilkobling& db);

struct BackupTabell {
    std::string navn;
    std::int64_t rader = 0;
};

struct Backupsammendrag {
    std::vector<BackupTabell> tabeller;  // by name
    std::int64_t totaltRader = 0;
    std::int64_t antallVedlegg = 0;
    std::int64_t antallSafT = 0;
    std::int64_t antallFakturaPdf = 0;
    std::string appVersjon;
    std::string generertDato;
    std::optional<std::int64_t> migrasjonsnivaa;
};

struct Backupsjekk {
    bool ok = false;
    std::vector<std::string> feil;
    std::vector<std::string> advarsler;
    Backupsammendrag sammendrag;
};
OJson tilJson(const Backupsjekk& s);

// The check of the archive's form, which reads nothing but what `lesBackupZip` summed up.
// Refuses, besides tables and a newer level: columns a live table lacks, and a "backup-info.json"
// whose tables or attachment count differ from what the archive holds. Warns, besides missing
// tables and an older or unknown level: attachments that were damaged when the backup was made,
// texts kept byte for byte, and what it left out. Whether the rows make working books is the
// load's to say (BackupInnlasting.h).
Backupsjekk sjekkBackup(const LestBackup& backup, const SkjemaInfo& skjema);

// "Teksten i <tabell>.<kolonne> (rad <rad>) var ikke gyldig UTF-8 og er tatt vare på byte for byte."
std::string ugyldigTekstMelding(const std::string& tabell, const std::string& kolonne, const std::string& rad);

// A field of a dumped row or of the metadata as text: `mangler` when absent or null.
std::string tekstAv(const OJson& rad, const char* nokkel, std::string_view mangler = {});

}  // namespace brakvo::backup
