#pragma once
// Text search in the books: "contains, ignoring case" with the Norwegian letters folded too
// (SQLite's own LIKE folds only ASCII), and with the owner's % and _ taken literally.
#include <string>
#include <string_view>

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data::sok {

// Lower case for ASCII and the Latin-1 letters (Æ → æ, Ø → ø, Å → å, É → é …).
std::string fold(std::string_view tekst);

// A LIKE pattern that finds `tekst` anywhere, folded, with %, _ and \ escaped by \.
// Use it as `sok_fold(kolonne) LIKE $n ESCAPE '\'`.
std::string inneholder(std::string_view tekst);

// Makes the SQL function sok_fold(x) available on the connection (idempotent).
void registrer(db::Tilkobling& db);

}  // namespace brakvo::data::sok
