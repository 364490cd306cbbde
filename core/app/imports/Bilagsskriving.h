#pragma once
// What the imports share when they write a voucher: the numbers the books hold (asked of the
// number's own index, so an import keeps nothing for each voucher), the year's highest sequence
// (read once), and which failures belong to the one voucher (reported, and the import goes on)
// rather than to the import.
#include <cstdint>
#include <optional>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "data/BilagDb.h"
#include "db/Db.h"
#include "db/Pragmavakt.h"
#include "db/Sidebuffer.h"
#include "domain/bilag/BilagBygger.h"
#include "grunn/Klokke.h"

namespace brakvo::imports {

class Bilagsnumre {
public:
    // Every voucher's number counts, the trash's included, inside the import's transaction.
    explicit Bilagsnumre(db::Tilkobling& db);

    bool finnes(const std::string& nummer) const;
    // "<sekvens>-<år>" from the year's highest sequence taken plus one, the first that is free: a
    // voucher written earlier under a number of its own ("7-2025" with another sequence number) is
    // stepped over.
    data::Bilagsnummer nesteLedige(std::int64_t aar) const;

    // Writes the voucher under `nummer` and counts the number as taken.
    data::OpprettetBilag poster(bilag::BilagBygger& bygger, const data::Bilagsnummer& nummer,
                                const grunn::Klokke& klokke);
    // Writes the vouchers, each under the number it was given, together and counts the numbers
    // as taken; a failure writes none of them.
    void posterFlere(const std::vector<const bilag::BilagBygger*>& bilag, const grunn::Klokke& klokke);

private:
    db::Tilkobling& db_;
    std::map<std::int64_t, std::int64_t> hoyeste_;  // year → highest sequence
};

// While an import's one transaction is open, the pages it writes stay in memory up to 16 MB
// instead of being spilled to the log and rewritten page by page (a larger cache only grows with
// the file and is no faster: the pages beyond it are written once and rarely met again), and the
// savepoint of each voucher keeps the pages it would restore in memory instead of writing them to
// a temporary file (a few pages per voucher, given back as the voucher is written). The
// connection's own settings come back afterwards. Memory stays bounded whatever the size of the
// file.
class Importbuffer {
public:
    explicit Importbuffer(db::Tilkobling& db);

private:
    db::Sidebuffer sider_;
    std::optional<db::Pragmavakt> temp_;  // none when a transaction was open already
};

// A check of the voucher's own (its date, balance or accounts) or a unique number refused.
bool erBilagetsFeil(const std::exception& e);

}  // namespace brakvo::imports
