#pragma once
// Text search in the books: "contains, ignoring case" with the Norwegian letters folded too
// (SQLite's own LIKE folds only ASCII), and with the owner's % and _ taken literally.
#include <initializer_list>
#include <string>
#include <string_view>

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data::sok {

// Lower case by the program's one case folding (grunn::minuskler: Æ → æ, Ł → ł …).
std::string fold(std::string_view tekst);

// A LIKE pattern that finds `tekst` anywhere, folded, with %, _ and \ escaped by \.
// Use it as `sok_fold(kolonne) LIKE $n ESCAPE '\'`.
std::string inneholder(std::string_view tekst);

// The search of a list on screen: the trimmed search text is empty, or found in one of the texts
// as the screen shows them. Both sides are folded, and the no-break spaces and the true minus sign
// of the shown numbers count as the plain ones the owner types, so "1 250" finds "1 250,00 kr".
bool finnesI(std::string_view sok, std::initializer_list<std::string_view> visteTekster);

// Makes the SQL function sok_fold(x) available on the connection (idempotent).
void registrer(db::Tilkobling& db);

}  // namespace brakvo::data::sok
