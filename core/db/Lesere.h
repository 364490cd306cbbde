#pragma once
// Several readers of one committed state of the file at once, so that a pass over a large range
// of ids can be split over the machine's cores. Each reader is a read-only connection beside
// the program's own; they all begin their read while the program's connection holds the file's
// write lock for an instant, so no writer, in this process or another, can commit between their
// starts and every part sees the same books. Where no second reader can share the state (a
// database in memory, a connection inside a transaction whose writes only it sees, or a write
// lock that cannot be had) the one reader is the connection itself.
//
//   db::Lesere lesere(db, db::lesereFor(db, "bilagslinje"));
//   lesere.hver([&](std::size_t del, db::Tilkobling& leser) {
//       if (const auto spenn = db::delAvSpenn(fra, til, lesere.antall(), del)) … read [first, second] …
//   });
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "db/Db.h"

namespace brakvo::db {

class Lesere {
public:
    Lesere(Tilkobling& db, std::size_t onsket);
    ~Lesere();
    Lesere(const Lesere&) = delete;
    Lesere& operator=(const Lesere&) = delete;

    std::size_t antall() const { return egne_.empty() ? 1 : egne_.size(); }
    Tilkobling& forste() { return egne_.empty() ? db_ : *egne_.front(); }

    // Runs `arbeid(i, reader i)` for every reader at once, the first on this thread; once all
    // have ended, the first failure is thrown on.
    void hver(const std::function<void(std::size_t, Tilkobling&)>& arbeid);

private:
    void avslutt();
    Tilkobling& db_;
    std::vector<std::unique_ptr<Tilkobling>> egne_;
};

// `tabell` below is a name from the code, never a text from outside.

// How many readers a pass over the whole of `tabell` is worth: one for a small table, else one
// per core up to a few (the parts then wait on the disk and on memory, not on one another).
std::size_t lesereFor(Tilkobling& db, std::string_view tabell);

// Part `del` of the range [fra, til] split evenly into `deler`; none when that part is empty.
std::optional<std::pair<std::int64_t, std::int64_t>> delAvSpenn(std::int64_t fra, std::int64_t til, std::size_t deler,
                                                                std::size_t del);

}  // namespace brakvo::db
