#pragma once
// The full backup: one ZIP with a SAF-T file per accounting year, every invoice as PDF, every
// attachment's bytes, a raw dump of every table ("database.json"), the metadata
// ("backup-info.json") and a README, and the reading of such an archive back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"

namespace brakvo::backup {

using OJson = nlohmann::ordered_json;

// Every refusal of an archive's form; it carries only its message.
class BackupFormatFeil : public grunn::BrakvoFeil {
public:
    explicit BackupFormatFeil(const std::string& melding) : grunn::BrakvoFeil(melding) {}
};

inline constexpr std::string_view kSaftMappe = "saf-t/";
inline constexpr std::string_view kFakturaMappe = "fakturaer/";
inline constexpr std::string_view kVedleggMappe = "kvitteringer/";
inline constexpr const char* kDatabaseJson = "database.json";
inline constexpr const char* kBackupInfoJson = "backup-info.json";

// "brakvo-backup-<UTC date>.zip", the name the save dialog offers.
std::string backupFilnavn(const grunn::Klokke& klokke);

// The part of an entry name after its folder: "/" and "\" become "-", every run of white space one
// blank, the ends trimmed; an empty result is "uten-navn". Control characters count as white space,
// so no entry name carries a NUL or a line break.
std::string trygtFilnavn(std::string_view navn);

// The texts joined by `skille`, for the lists the messages and the README name.
std::string sammenfoyd(const std::vector<std::string>& tekster, std::string_view skille = ", ");

// A table or column name as a quoted SQL identifier: in double quotes, a double quote inside doubled.
std::string sitertNavn(std::string_view navn);

struct BackupMetadata {
    std::string generertDato;
    std::string appVersjon;
    std::int64_t antallBilag = 0;
    std::int64_t antallFakturaer = 0;
    std::int64_t antallVedlegg = 0;
    std::vector<std::int64_t> regnskapsaar;
    std::vector<std::string> tabeller;
    std::optional<std::int64_t> migrasjonsnivaa;
};
OJson tilJson(const BackupMetadata& m);

// The README's text, one line break after every line.
std::string lagBackupReadme(const BackupMetadata& m);

// Called with a label and a fraction from 0 to 1 before each step.
using BackupFremdrift = std::function<void(const std::string& etikett, double andel)>;

struct FullBackup {
    std::filesystem::path sti;
    BackupMetadata metadata;
};

// Builds the archive and writes it to `sti` (beside it first, then renamed). A year, invoice or
// attachment that cannot be produced is left out and logged.
FullBackup lagFullBackup(db::Tilkobling& db, const grunn::Klokke& klokke, const std::string& appVersjon,
                         const std::filesystem::path& sti, const BackupFremdrift& fremdrift = {});

// What an archive holds, as the check and the restore read it.
struct LestBackup {
    OJson metadata;
    OJson databaseDump;                          // one key per table, in the archive's order
    std::map<std::string, std::string> vedlegg;  // name after "kvitteringer/" → bytes
    std::map<std::string, std::string> safT;     // name after "saf-t/" → text
    std::int64_t antallFakturaPdf = 0;
};

// Reads the archive at `sti`; every fault of its form is a BackupFormatFeil, among them names that
// climb out of the archive, entries that unpack beyond the bounds and damaged data.
LestBackup lesBackupZip(const std::filesystem::path& sti);

}  // namespace brakvo::backup
