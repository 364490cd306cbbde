#pragma once
// The page after the one just answered, read on a thread of its own while that page travels to
// the screen and the owner looks at it: scrolling on through a long ledger then waits only for
// what is left of that read, if anything. One page is read ahead at a time, and it is handed out
// only for the state of the books it was read from: a commit of any connection in between, this
// program's own included, leaves it unused, so an answer is never older than the books.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "db/Tilkoblingseier.h"
#include "db/Tilstandsbuffer.h"

namespace brakvo::app {

class ForhaandslestSide {
public:
    using Json = nlohmann::json;
    using Les = std::function<Json(db::Tilkobling& db)>;

    explicit ForhaandslestSide(db::Tilkoblingseier& database) : database_(database) {}
    ~ForhaandslestSide();  // waits for a read under way
    ForhaandslestSide(const ForhaandslestSide&) = delete;
    ForhaandslestSide& operator=(const ForhaandslestSide&) = delete;

    // The reply read ahead under `noekkel`, if it is of the books as `db` sees them now; a read of
    // it under way is waited for, one not yet begun is dropped. Handed out once; none else.
    std::optional<Json> ta(db::Tilkobling& db, const std::string& noekkel);
    // Reads `noekkel` with `les` on the reader's thread, in place of whatever was read ahead
    // before. A read that fails leaves nothing: the request reads again and reports the error.
    void les(std::string noekkel, Les les);

private:
    void kjor();

    db::Tilkoblingseier& database_;
    std::mutex laas_;
    std::condition_variable endret_;
    std::string noekkel_;      // what is read ahead, or about to be
    Les venter_;               // its read, not begun yet
    std::uint64_t runde_ = 0;  // moves on whenever what is read ahead is replaced or taken
    bool underveis_ = false;   // the reader holds its lease and reads `noekkel_`
    std::optional<db::Tilstandsbuffer::Tilstand> tilstand_;  // the state the reply was read from
    std::optional<Json> svar_;
    bool stopp_ = false;
    std::thread traad_;  // started at the first read
};

}  // namespace brakvo::app
