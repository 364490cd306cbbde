#pragma once
// The books of another Norwegian system from its SAF-T Financial file, or from an export folder
// that holds the file and the receipts: accounts, opening balances, every transaction as a posted
// voucher, the company data field by field while the company has no organisation number, and the
// receipts as attachments, each on the voucher of its own year and number. The file is read
// twice as a stream: once whole before anything is written (so a broken file writes nothing),
// once to post. The import is one transaction with a savepoint per voucher and per receipt.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Skrivetilgang.h"
#include "app/imports/Fremdrift.h"
#include "app/imports/SaftFirma.h"
#include "db/Db.h"
#include "grunn/Klokke.h"

namespace brakvo::imports {

struct SaftKilde {
    enum class Type { Fil, Mappe } type = Type::Fil;
    std::filesystem::path sti;  // the XML file, or the folder
};

struct SaftAnalyse {
    std::string kildeSti;
    std::string kildeType;  // "fil" or "mappe"
    bool saftFunnet = false;
    std::string firmaNavn;
    std::string organisasjonsnummer;
    std::string periode;
    std::int64_t antallKontoer = 0;
    std::int64_t antallNyeKontoer = 0;
    std::int64_t antallTransaksjoner = 0;
    std::int64_t antallVedlegg = 0;
    std::int64_t vedleggKoblet = 0;  // receipts that match a transaction of their year and number
    std::int64_t vedleggIkkeKoblet = 0;
    std::vector<std::string> vedleggUtenBilag;  // their names
    std::vector<Firmafelt> firmafelt;           // which company fields the import takes, and why not
    std::optional<std::string> annetForetak;    // the file is another company's: the owner confirms first
    std::vector<std::string> feil;
    std::vector<std::string> advarsler;  // unknown VAT codes, opening balances that do not sum to zero
};

struct SaftImportresultat {
    std::int64_t bilagOpprettet = 0;
    std::int64_t bilagFantes = 0;  // already in the books from an earlier run
    std::int64_t kontoerOpprettet = 0;
    std::int64_t vedleggImportert = 0;
    std::vector<std::string> feil;
};

// Every file read goes through `tilgang` (the owner's picked paths), the receipts of a folder too.
// Another company's file is refused before anything is written unless `annetForetakBekreftet`.
SaftAnalyse analyserSaftImport(db::Tilkobling& db, const grunn::Klokke& klokke, const SaftKilde& kilde,
                               const app::Skrivetilgang& tilgang);
SaftImportresultat importerSaft(db::Tilkobling& db, const grunn::Klokke& klokke, const SaftKilde& kilde,
                                const app::Skrivetilgang& tilgang, bool annetForetakBekreftet,
                                const Importfremdrift& fremdrift = {});

}  // namespace brakvo::imports
