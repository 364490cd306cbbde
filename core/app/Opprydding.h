#pragma once
// What a run killed in the middle of its work leaves behind, removed at the next start (with the
// data folder held by this run alone, see grunn::Enelaas): working copies of a restore, the
// temporary files of database copies and of a ZIP backup being written, and the private
// temporary folders of runs that have ended.
#include <filesystem>
#include <vector>

#include "app/Kontekst.h"

namespace brakvo::app {

// The per-machine key that holds the folder a ZIP backup is being written into, while it is.
inline constexpr const char* kBackupUnderveisNokkel = "brakvo.backup_underveis";

// Records `sti`'s folder until the object goes, so a run killed while writing there has its
// temporary files removed by the next start.
class BackupUnderveis {
public:
    BackupUnderveis(Kontekst& k, const std::filesystem::path& sti);
    ~BackupUnderveis();
    BackupUnderveis(const BackupUnderveis&) = delete;
    BackupUnderveis& operator=(const BackupUnderveis&) = delete;

private:
    Kontekst& k_;
};

// The names it removed. Never throws: what cannot be removed stays for the next start.
std::vector<std::filesystem::path> ryddEtterAvbrutt(Kontekst& k);

}  // namespace brakvo::app
