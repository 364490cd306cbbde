#pragma once
// Fixed assets and their depreciations (at most one per asset and period).
#include <cstdint>
#include <vector>

#include "data/poster/Drift.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

class EiendelDb {
public:
    EiendelDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::vector<Eiendel> alle();    // by name
    std::vector<Eiendel> aktive();  // by name
    // The asset as the books take it, whoever wrote it: a purchase date, the price in whole øre
    // inside the bound, a life of whole years. opprett and oppdater refuse what it refuses.
    static void kontroller(const Eiendel& eiendel);
    std::int64_t opprett(const Eiendel& eiendel);
    void oppdater(const Eiendel& eiendel);                           // every field but opprettet
    void slett(std::int64_t id);                                     // its depreciations go with it
    std::vector<Avskrivning> avskrivninger(std::int64_t eiendelId);  // by year, then month
    bool harAvskrivning(std::int64_t eiendelId, std::int64_t aar, std::int64_t maaned);
    std::int64_t opprettAvskrivning(const Avskrivning& avskrivning);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

}  // namespace brakvo::data
