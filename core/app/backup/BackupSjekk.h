#pragma once
// The check of a read backup against the running schema, which changes nothing: tables the
// program does not know and a newer schema level are errors; missing tables and an older or
// unknown level are warnings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/backup/BackupArkiv.h"
#include "db/Db.h"

namespace brakvo::backup {

struct SkjemaInfo {
    // Every table but SQLite's own and the migration history, by name.
    std::vector<std::string> tabeller;
    // The highest version in the migration history; absent when it cannot be read or is empty.
    std::optional<std::int64_t> migrasjonsnivaa;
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

Backupsjekk sjekkBackup(const LestBackup& backup, const SkjemaInfo& skjema);

}  // namespace brakvo::backup
