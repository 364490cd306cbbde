#pragma once
// What a database file's schema is beside the schema this version makes: every table with its
// columns, every index, trigger and view. The expected side is made by running this version's
// migrations and the core's own read indexes on an empty database, so a migration added later is
// part of it without anyone keeping a list. A file carrying an object of its own (a trigger that
// rewrites every new line) or lacking one (a column a form writes) is not our books.
#include <string>
#include <vector>

#include "db/Db.h"

namespace brakvo::app {

// The differences, each one Norwegian sentence ("kopien har en trigger denne app-versjonen ikke
// har: nullstill_debet."); empty when the schemas are the same. SQL texts are compared with
// blanks, line ends, comments and the case of keywords set aside.
std::vector<std::string> skjemaavvik(db::Tilkobling& fil);

// The SQL text as it is compared: comments dropped, every run of white space one blank, no
// blank beside ( ) , ; = and everything outside quotes in lower case.
std::string normalisertSql(std::string_view sql);

}  // namespace brakvo::app
