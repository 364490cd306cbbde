#pragma once
// Catch-up posting goes back no further than the books: a due or start date before the year
// before the books' first year would post period after period into years these books never held
// (a date of year 1 is thousands of vouchers).
#include <optional>
#include <string>
#include <string_view>

#include "db/Db.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"

namespace brakvo::periodisk {

// The refusal when `dato` lies before the year before the books' first year (the company's
// start; no bound before a company is set up), else none; `hva` names the date
// ("Neste forfall", "Startdato").
std::optional<std::string> foerRegnskapet(db::Tilkobling& db, const grunn::Klokke& klokke, const grunn::Dato& dato,
                                          std::string_view hva);

}  // namespace brakvo::periodisk
