#pragma once
// Customers. Deleting one follows the schema: invoices and projects lose the customer link,
// invoice templates go with it, and quotes forbid it.
#include <cstdint>
#include <string>
#include <vector>

#include "data/Nummerserie.h"
#include "data/poster/Salg.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

class KundeDb {
public:
    KundeDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::vector<Kunde> alle();  // by name
    std::optional<Kunde> finn(std::int64_t id);
    // The number is allocated inside the insert's transaction (kunde.nummer is only an offer);
    // an empty `opprettet` becomes now. Checked as the customer editor checks.
    Opprettet opprett(const Kunde& kunde);
    // Every field but nummer and opprettet; refused when no customer has the id.
    void oppdater(const Kunde& kunde);
    // Refused with a Norwegian message while quotes name the customer.
    void slett(std::int64_t id);
    // The question put before slett; it names the invoice templates that go with the customer.
    std::string slettSporsmaal(std::int64_t id);
    std::int64_t nesteKundenummer();  // MAX + 1, 1001 for the first

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

// The customer editor's checks: a name, an organisation number of none or nine digits, and
// payment days from 1 to 90.
void sjekkKunde(const Kunde& kunde);

}  // namespace brakvo::data
