#pragma once
// Fixed recurring costs, each with an optional standard receipt.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Drift.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

class FastKostnadDb {
public:
    FastKostnadDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::vector<FastKostnad> alle();      // by name
    std::vector<FastKostnad> aktive();    // earliest due first
    std::vector<FastKostnad> forfalte();  // active and due today (local date) or earlier
    std::optional<FastKostnad> finn(std::int64_t id);
    // The cost as the books take it, whoever wrote it: a due date, the amount in whole øre inside
    // the bound. opprett and oppdater refuse what it refuses.
    static void kontroller(const FastKostnad& kostnad);
    std::int64_t opprett(const FastKostnad& kostnad);
    void oppdater(const FastKostnad& kostnad);  // every field but opprettet and the receipt
    void settStandardKvittering(std::int64_t id, const std::optional<db::Blob>& data, const std::string& filnavn,
                                const std::string& mimeType);
    void settNesteForfall(std::int64_t id, const std::string& dato);
    void settAktiv(std::int64_t id, bool aktiv);
    void slett(std::int64_t id);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

}  // namespace brakvo::data
