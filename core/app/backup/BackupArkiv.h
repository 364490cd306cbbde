#pragma once
// The full backup: one ZIP with a SAF-T file per accounting year, every invoice as PDF, every
// attachment's bytes, a raw dump of every table ("database.json"), the metadata
// ("backup-info.json") and a README, and the reading of such an archive back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "db/Db.h"
#include "formats/zip/Zip.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"

namespace brakvo::backup {

using OJson = nlohmann::ordered_json;

// Every refusal of an archive's form: its message, under one code.
class BackupFormatFeil : public grunn::BrakvoFeil {
public:
    explicit BackupFormatFeil(const std::string& melding) : grunn::BrakvoFeil(melding, "ugyldig_backup") {}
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

// A table or column name as a quoted SQL identifier: in double quotes, a double quote inside doubled.
std::string sitertNavn(std::string_view navn);

// A text of the books that is not valid UTF-8 (a row another program wrote): kept byte for byte
// in the dump as {"tekstbytes": [...]}, so the backup is made and the restore brings it back as it
// was. `rad` is the row's id, or its place in the table where it has none.
struct UgyldigTekst {
    std::string tabell;
    std::string kolonne;
    std::int64_t rad = 0;
};

// An attachment whose bytes no longer match their stored hash: it goes into the archive as it is,
// and the archive says so, so that a restore brings back exactly what the books held.
struct SkadetVedlegg {
    std::int64_t id = 0;
    std::string bilagsnummer;
    std::string filnavn;
    std::string aarsak;
};

struct BackupMetadata {
    std::string generertDato;
    std::string appVersjon;
    std::int64_t antallBilag = 0;
    std::int64_t antallFakturaer = 0;
    std::int64_t antallVedlegg = 0;
    std::vector<std::int64_t> regnskapsaar;
    std::vector<std::string> tabeller;
    std::optional<std::int64_t> migrasjonsnivaa;
    std::vector<SkadetVedlegg> korrupteVedlegg;
    std::vector<UgyldigTekst> ugyldigeTekster;
    // What could not be made and is not in the archive (a year's SAF-T file, an invoice's PDF).
    std::vector<std::string> utelatt;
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

// Builds the archive and writes it to `sti` (beside it first, then renamed), all of it from one
// state of the books (one read transaction on a reader of its own, so writers go on meanwhile).
// Every attachment row goes in with its bytes, those of the trash's vouchers and damaged ones
// (flagged) included; the attachments are read one at a time while the archive is written, and
// the dump and each year's SAF-T file are written as streams, so memory stays flat in the size of
// the books. A text that is not valid UTF-8 is kept byte for byte and listed in `ugyldigeTekster`.
// A year's SAF-T file or an invoice's PDF that cannot be made is left out, logged and listed in
// `utelatt`.
FullBackup lagFullBackup(db::Tilkobling& db, const grunn::Klokke& klokke, const std::string& appVersjon,
                         const std::filesystem::path& sti, const BackupFremdrift& fremdrift = {});

// A table of "database.json" as the reading found it: its rows counted, the columns they name.
struct Dumptabell {
    std::string navn;
    std::int64_t rader = 0;
    std::set<std::string> kolonner;
};

// What an archive holds, as the check and the restore read it. Neither the rows nor the
// attachments' bytes are kept: the restore reads each from the archive as it writes it.
struct LestBackup {
    std::filesystem::path arkiv;
    OJson metadata;
    std::vector<Dumptabell> tabeller;              // in the order of "database.json"
    std::map<std::string, std::uint64_t> vedlegg;  // name after "kvitteringer/" → its size
    std::map<std::string, std::uint64_t> safT;     // name after "saf-t/" → its size
    std::int64_t antallFakturaPdf = 0;
    const Dumptabell* tabell(std::string_view navn) const;
};

// Reads the rows of the archive's "database.json" once more, one at a time (Dumplesing.h).
void lesDumpRader(const LestBackup& backup, const std::function<void(const std::string& tabell, OJson& rad)>& hver);

// The bounds an archive must keep, on every entry and on the whole.
const zip::Utpakkingsgrenser& backupGrenser();

// Reads the archive at `sti`, unpacking every entry once (so damaged data is found here, not in
// the restore); every fault of its form is a BackupFormatFeil, among them names that climb out of
// the archive, entries or a whole that unpack beyond the bounds or out of proportion, damaged
// data, JSON nested too deep and a "database.json" or "backup-info.json" of another shape than
// this program writes.
LestBackup lesBackupZip(const std::filesystem::path& sti);

}  // namespace brakvo::backup
