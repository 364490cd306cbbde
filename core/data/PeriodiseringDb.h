#pragma once
// Accruals of prepaid costs and their monthly postings (at most one per accrual and month).
#include <cstdint>
#include <vector>

#include "data/poster/Drift.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

class PeriodiseringDb {
public:
    PeriodiseringDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::vector<Periodisering> alle();    // latest start first
    std::vector<Periodisering> aktive();  // by name
    // The plan as the books take it, whoever wrote it: a start date, the total in whole øre
    // inside the bound, a whole number of months. opprett and oppdater refuse what it refuses.
    static void kontroller(const Periodisering& periodisering);
    std::int64_t opprett(const Periodisering& periodisering);
    // Every field but the payment voucher and opprettet.
    void oppdater(const Periodisering& periodisering);
    void slett(std::int64_t id);                                                    // its postings go with it
    std::vector<PeriodiseringPostering> posteringer(std::int64_t periodiseringId);  // by year, month
    bool harPostering(std::int64_t periodiseringId, std::int64_t aar, std::int64_t maaned);
    std::int64_t opprettPostering(const PeriodiseringPostering& postering);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

}  // namespace brakvo::data
