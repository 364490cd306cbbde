#pragma once
// A general ledger exported from another program as CSV: a dry run that says what the import
// would do, and the import itself, which creates missing accounts, the posted vouchers and the
// opening balances. The whole import is one transaction and each voucher a savepoint in it: a
// voucher that fails is reported and left out, a failure outside the vouchers leaves the books as
// they were, and a voucher the books already hold is not written again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/imports/Fremdrift.h"
#include "db/Db.h"
#include "grunn/Klokke.h"

namespace brakvo::imports {

struct HovedbokAnalyse {
    std::int64_t antallRader = 0;
    std::int64_t antallBilag = 0;
    std::int64_t antallNyeKontoer = 0;
    std::int64_t antallIBLinjer = 0;
    std::vector<std::string> feil;
    std::vector<std::string> advarsler;
    std::vector<std::string> ubalanserteBilag;
};

struct HovedbokImportresultat {
    std::int64_t antallBilagOpprettet = 0;
    std::int64_t antallBilagFantes = 0;  // already in the books from an earlier run
    std::int64_t antallNyeKontoer = 0;
    std::int64_t antallIBSatt = 0;
    std::vector<std::string> feil;
    std::vector<std::string> advarsler;
};

// Both take the file's decoded text; the analysis writes nothing.
HovedbokAnalyse analyserHovedbokCsv(db::Tilkobling& db, std::string_view tekst);
HovedbokImportresultat importerHovedbokCsv(db::Tilkobling& db, const grunn::Klokke& klokke, std::string_view tekst,
                                           const Importfremdrift& fremdrift = {});

}  // namespace brakvo::imports
