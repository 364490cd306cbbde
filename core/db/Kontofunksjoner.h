#pragma once
// The chart's rule for sub-accounts as an SQL function, so a query that picks accounts by range
// (the VAT report's accounts, a project's costs) groups a five-digit account with its head:
// hovedkonto(19201) = 1920.
#include <sqlite3.h>

namespace brakvo::db {

// Makes `hovedkonto(nummer)` available on a newly opened connection.
void registrerKontofunksjoner(sqlite3* db);

}  // namespace brakvo::db
