#pragma once
// Invoice templates and their lines, from which the recurring-invoice service makes drafts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Radskriving.h"
#include "data/poster/Salg.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

class GjentakendeFakturaDb {
public:
    GjentakendeFakturaDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::vector<GjentakendeFaktura> alle();    // active first, then by next date
    std::vector<GjentakendeFaktura> aktive();  // by next date
    std::optional<GjentakendeFaktura> finn(std::int64_t id);
    std::vector<GjentakendeFakturaLinje> linjer(std::int64_t malId);  // by rekkefolge

    // Head (count 0, both time stamps now) and lines in one transaction; each line keeps its
    // `rekkefolge`.
    std::int64_t opprett(const GjentakendeFaktura& mal, const std::vector<GjentakendeFakturaLinje>& linjer);
    // The given fields and `oppdatert` = now, after checking the given dates; nothing is written
    // when no field is given. The id and the time stamps are the repository's own.
    void oppdater(std::int64_t id, const Feltendring<GjentakendeFaktura>& endring);
    // Replaces all lines of the template in one transaction.
    void erstattLinjer(std::int64_t id, const std::vector<GjentakendeFakturaLinje>& linjer);
    void slett(std::int64_t id);

private:
    void skrivLinjer(std::int64_t id, const std::vector<GjentakendeFakturaLinje>& linjer);
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

// The template editor's checks, in its order: a customer, a name, at least one line, and a
// description on every line.
void sjekkMal(std::int64_t kundeId, const std::string& navn, const std::vector<GjentakendeFakturaLinje>& linjer);

}  // namespace brakvo::data
