#pragma once
// "Highest plus one" for the invoice, customer and quote numbers. Call it inside the write
// transaction that inserts the row, so no other writer can take the same number in between.
#include <cstdint>

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

enum class Nummerserie { Faktura, Kunde, Tilbud };

// MAX(nummer) + 1, or `forste` for an empty table.
std::int64_t nesteNummer(db::Tilkobling& db, Nummerserie serie, std::int64_t forste);

// The number and row id a creating operation wrote; the number shown beforehand was an offer.
struct Opprettet {
    std::int64_t id = 0;
    std::int64_t nummer = 0;
};

}  // namespace brakvo::data
