#pragma once
// The driving log's memory of addresses and route distances, so that suggestions and distances
// come without asking the map service again (and without a map key at all).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

class AdresseCacheDb {
public:
    AdresseCacheDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    // Stored addresses containing the trimmed text (case folded, Norwegian letters too; % and _
    // are plain characters), most used first, then most recently used; empty text → none.
    std::vector<std::string> forslag(std::string_view tekst, int grense = 5);
    // Counts one use of the trimmed address (exact letter case); empty → nothing.
    void registrer(std::string_view adresse);
    // The kilometres of the directed, trimmed pair, or nullopt.
    std::optional<grunn::Desimal> hentRute(std::string_view fra, std::string_view til);
    // Stores or replaces the pair's kilometres; nothing when either trimmed address is empty. A
    // distance outside the bound on kilometres is refused.
    void lagreRute(std::string_view fra, std::string_view til, const grunn::Desimal& km);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

}  // namespace brakvo::data
