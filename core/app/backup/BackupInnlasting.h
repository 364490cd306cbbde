#pragma once
// The rows of an archive put into a working copy and held to every rule the books hold: what the
// table definitions refuse, references to rows that are not there, amounts that are not amounts
// in the books' form, posted vouchers that do not balance. The check of an archive runs it on a
// copy it throws away, the restore on the copy it puts in place, so an archive the check calls
// valid restores into working books. Its messages are the program's own, never SQLite's.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Kontekst.h"
#include "app/backup/BackupArkiv.h"
#include "app/backup/BackupSjekk.h"
#include "db/Db.h"

namespace brakvo::backup {

struct Innlasting {
    std::vector<std::string> feil;
    std::vector<std::string> advarsler;
    std::int64_t antallSetninger = 0;  // deletes and inserts, as the plan counts them
};

// An empty database at `sti` with the schema of the live file `live` (its page size, header
// fields, tables, indexes, triggers and views) and its migration history: the books of this
// version, without rows. Read on a connection of its own, beside any refusal of the program's writes.
void lagTomArbeidskopi(const std::filesystem::path& live, const std::filesystem::path& sti);

// Into `kopi`, made by lagTomArbeidskopi: the plan's statements in one transaction, the rows read
// from the archive as they are written (each table set down in the run's private folder first, so
// parents go in before children whatever the file's order), then the rules. Committed only when
// `feil` is empty; otherwise nothing of it stays.
Innlasting lastInn(db::Tilkobling& kopi, const LestBackup& backup);

// What a restore of `backup` would meet, on a working copy beside the live file that is removed
// afterwards. The live books are not touched.
Innlasting provInnlasting(app::Kontekst& k, const LestBackup& backup);

// The whole check the verify card shows: the form (BackupSjekk.h) and, when that holds, the load
// on a throwaway copy, whose errors and warnings are added.
Backupsjekk kontrollerBackup(app::Kontekst& k, const LestBackup& backup);

// The rules, on books already written (the working copy before its commit): references, amounts
// and the balance of posted vouchers; at most a few messages of each kind.
std::vector<std::string> bokregelbrudd(db::Tilkobling& kopi);

}  // namespace brakvo::backup
