#pragma once
// The restore from a read backup: a plan of statements (every known table emptied, every dumped
// row inserted with its own id, parents before children) run in one transaction on a working copy
// with the live file's schema, and held to the books' rules there (BackupInnlasting.h). Only when every statement has
// succeeded are the working copy's pages copied into the live file, under its write lock (Gjenopprettingsfil.h); the
// file itself stays, so every process that has it open sees the restored books. Any failure leaves the live books as
// they were.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Kontekst.h"
#include "app/backup/BackupArkiv.h"
#include "db/Db.h"

namespace brakvo::backup {

// Parents before children.
inline const std::vector<std::string> GJENOPPRETTING_REKKEFOLGE = {"konfigurasjon",
                                                                   "firma",
                                                                   "fast_kostnad",
                                                                   "konto",
                                                                   "kunde",
                                                                   "eiendel",
                                                                   "prosjekter",
                                                                   "bilag",
                                                                   "faktura",
                                                                   "bilagslinje",
                                                                   "kjorebok",
                                                                   "kjorebok_lagrede_adresser",
                                                                   "kjorebok_rute_cache",
                                                                   "vedlegg",
                                                                   "inngaaende_saldo_per_aar",
                                                                   "avskrivning",
                                                                   "periodisering",
                                                                   "periodisering_postering",
                                                                   "gjentakende_faktura",
                                                                   "gjentakende_faktura_linje",
                                                                   "fakturalinje",
                                                                   "ai_aktivitet",
                                                                   "timeregistrering",
                                                                   "tilbud",
                                                                   "tilbudslinje"};

struct Setning {
    std::string sql;
    db::Verdier params;
    // For an attachment row: the entry (after "kvitteringer/") whose bytes, as base64 text, are
    // the last parameter. They are read from the archive only when the statement runs.
    std::optional<std::string> vedlegg;
};

struct Gjenopprettingsplan {
    std::vector<Setning> statements;  // the deletes: every known table emptied, children first
    std::vector<std::string> advarsler;
    std::vector<std::string> tabellRekkefolge;  // the insert order
};

// Reads nothing from the database nor the archive's rows: the deletes and the order the tables'
// rows go in, parents before children.
Gjenopprettingsplan byggGjenopprettingsSetninger(const LestBackup& backup);

// The insert of one dumped row, its columns in its own order. A value goes back as it was read:
// text, number, null, a BLOB; a text kept byte for byte as those bytes. For an attachment row
// `vedlegg` names the entry whose bytes, as base64 text, are added as the column `data` when it runs.
Setning innsetting(const std::string& tabell, const OJson& rad, const std::optional<std::string>& vedlegg = {});

// The entry (after "kvitteringer/") that holds the bytes of a dumped attachment row whose voucher
// has `bilagsnummer`: the name made of its id, voucher number and file name, else the voucher
// number and file name (the naming of earlier archives); none when the archive has neither.
std::optional<std::string> vedleggsoppforing(const LestBackup& backup, const OJson& rad,
                                             const std::optional<std::string>& bilagsnummer);
// "Vedlegg «<filnavn>» (bilag <nummer>) mangler fildata i backupen — hoppet over."
std::string manglerFildata(const OJson& rad, const std::optional<std::string>& bilagsnummer);

struct Gjenopprettingsresultat {
    std::filesystem::path sikkerhetskopiSti;
    std::int64_t antallSetninger = 0;
    std::vector<std::string> advarsler;
};

// Checks the backup against the live schema again and refuses one that is not ok; stops the
// background jobs; refuses this process's writes ("Gjenoppretting pågår") until it is done; loads
// the rows into a working copy and refuses them unless the books' rules hold; then, with the live file's write lock
// held, writes the safety copy and copies the working copy into the live file (see Gjenopprettingsfil.h). The program
// should restart before it works on the restored books.
Gjenopprettingsresultat gjenopprettFraBackup(app::Kontekst& k, const LestBackup& backup);

// The word the owner types to confirm, compared trimmed and in upper case.
inline constexpr const char* kBekreftelsesord = "OVERSKRIV";
bool erBekreftet(const std::string& skrevet);

}  // namespace brakvo::backup
