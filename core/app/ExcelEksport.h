#pragma once
// The workbook of one accounting year's statements: income statement, balance sheet, trial
// balance and one general-ledger sheet per account with movements, laid out as the reports
// screen groups them. All from one state of the books; the ledger lines from one sorted read,
// written as they come.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "db/Db.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"

namespace brakvo::app {

// "Regnskap-<year>-<company>-<iDagUtc>.xlsx"; without a company name "Regnskap-<year>-<date>.xlsx".
std::string excelFilnavn(db::Tilkobling& db, std::int64_t aar, const grunn::Dato& iDagUtc);

// The step under way, as a label and its place among the steps (done of total), for the screen.
using Excelfremdrift = std::function<void(const std::string& etikett, std::int64_t ferdig, std::int64_t totalt)>;

// Written beside `sti` and renamed, so a failure leaves nothing half-written.
void eksporterExcel(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar, const std::filesystem::path& sti,
                    const Excelfremdrift& fremdrift = {});

}  // namespace brakvo::app
