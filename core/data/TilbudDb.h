#pragma once
// Quotes with their lines, and the conversion of a quote into a draft invoice.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/Nummerserie.h"
#include "data/poster/Salg.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

class TilbudDb {
public:
    TilbudDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::vector<Tilbud> alle();  // latest date first, then highest number
    std::optional<Tilbud> hent(std::int64_t id);
    std::vector<Tilbudslinje> linjer(std::int64_t tilbudId);  // by sortering, then id
    std::int64_t nesteTilbudsnummer();                        // MAX + 1, 1 for the first

    // Head and lines in one transaction, the number allocated inside it (tilbud.nummer is
    // ignored), after sjekkTilbud. Each line keeps its `sortering`; callers give the position
    // when they have none.
    Opprettet opprett(const Tilbud& tilbud, const std::vector<Tilbudslinje>& linjer);
    // An edit as the quote editor saves it: the old row goes and a new one takes its number, in
    // one transaction, so a failing insert leaves the old quote in place. Returns the new row.
    Opprettet erstatt(std::int64_t id, const Tilbud& tilbud, const std::vector<Tilbudslinje>& linjer);
    // "sendt" and "akseptert" stamp their time the first time only.
    void oppdaterStatus(std::int64_t id, const std::string& status);
    // Quotes whose status expires, valid until before today, become "utlopt"; returns the count.
    std::int64_t markerUtlopte();
    // A draft invoice from the quote, and the quote marked converted, in one transaction.
    std::int64_t konverterTilFaktura(std::int64_t tilbudId);
    // Refused for a converted quote.
    void slett(std::int64_t id);

private:
    Opprettet settInn(std::int64_t nummer, const Tilbud& tilbud, const std::vector<Tilbudslinje>& linjer);
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

// The quote editor's rules for a quote it saves: a title, a customer, at least one line with a
// description and a price above 0, a real quote date and a real or no valid-until date.
void sjekkTilbud(const Tilbud& tilbud, const std::vector<Tilbudslinje>& linjer);

}  // namespace brakvo::data
