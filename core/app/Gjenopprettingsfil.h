#pragma once
// The two steps every restore shares. A working copy beside the live file under a name no other
// run uses, checked to be this program's books at this program's schema; then its content put
// into the live file through SQLite's online backup, under SQLite's own locking. The live file is
// never renamed over: every process that has it open (a second window, the assistant's connector)
// goes on with the same file and sees the restored books, and no write lands in a file that is gone.
#include <filesystem>

#include "app/Kontekst.h"
#include "db/Db.h"
#include "db/Skrivesperre.h"

namespace brakvo::app {

// True when the file at `fil` cannot be read as an SQLite database at all (not one, or damaged):
// such a file can take no pages, and is replaced whole. A locked or missing file is not damaged.
bool erSkadetDatabasefil(const std::filesystem::path& fil);

// Ends the names of working copies; what a killed run left is removed at the next start.
inline constexpr const char* kArbeidskopiEndelse = ".restore-tmp";
inline const db::Sperregrunn kGjenopprettingPaagaar{"Gjenoppretting pågår. Vent til den er ferdig, og prøv igjen.",
                                                    "gjenoppretting_paagaar"};

// "<live file>.restore-tmp-XXXXXX", created empty for the owner alone; removed, with what SQLite
// put beside it, when it goes.
class Arbeidskopi {
public:
    explicit Arbeidskopi(const std::filesystem::path& live);
    ~Arbeidskopi();
    Arbeidskopi(const Arbeidskopi&) = delete;
    Arbeidskopi& operator=(const Arbeidskopi&) = delete;
    const std::filesystem::path& sti() const { return sti_; }

private:
    std::filesystem::path sti_;
};

// Refuses a database file that is not this program's books, with a message that says why:
// damaged (integrity check), no migration history of ours, a migration newer than this version's
// or one that is not ours, or, once an older schema is brought up to this version's, any table,
// column, index, trigger or view other than this version makes (Skjemasammenligning.h). Only
// `kopi` (a working copy) is changed.
void sjekkOgOppgraderKopi(db::Tilkobling& kopi);

// Gives the working copy the live file's page size when they differ (a file from another machine),
// as a file in write-ahead logging takes pages of its own size only.
void tilpassSidestorrelse(db::Tilkobling& kopi, const std::filesystem::path& live);

// With the live file's write lock held (no process can commit meanwhile): the safety copy of the
// live file, then every page of `arbeid` copied into it. Returns the safety copy's path (a path
// also when there was no live file to copy). Throws with the books as they were.
std::filesystem::path leggInnIDatabasefil(Kontekst& k, const std::filesystem::path& arbeid);

}  // namespace brakvo::app
