/*
 * Lends prepared statements by their SQL text and takes them back when the loan is destroyed.
 * `laan` removes the entry it finds, so a kept statement has one holder at a time, and `taTilbake`
 * puts it back at the front of the list. The index keys are views into strings owned by the list,
 * so an index entry must go before its string is moved or freed.
 */
#include "db/Setningsbuffer.h"

#include <sqlite3.h>

#include <memory>
#include <mutex>

#include "db/Setning.h"

namespace brakvo::db {

namespace {
// Kept beside the connections rather than in them, each under its connection's own lock: every
// call of a connection asks for its buffer, and the lookup is a hash away.
std::mutex bufferLaas;
std::unordered_map<sqlite3*, std::unique_ptr<Setningsbuffer>>& buffere() {
    static std::unordered_map<sqlite3*, std::unique_ptr<Setningsbuffer>> b;
    return b;
}
}  // namespace

Setningsbuffer& Setningsbuffer::av(sqlite3* db) {
    std::lock_guard lk(bufferLaas);
    auto& b = buffere()[db];
    if (!b) b = std::make_unique<Setningsbuffer>(db);
    return *b;
}

void Setningsbuffer::glemTilkobling(sqlite3* db) {
    // Declared before the lock and therefore destroyed after it is released, so the statements are
    // finalised without holding up other connections.
    std::unique_ptr<Setningsbuffer> borte;
    std::lock_guard lk(bufferLaas);
    if (auto it = buffere().find(db); it != buffere().end()) {
        borte = std::move(it->second);
        buffere().erase(it);
    }
}

Setningsbuffer::~Setningsbuffer() { toem(); }

Setningsbuffer::Laan::Laan(Laan&& annen) noexcept
    : eier_(annen.eier_), sql_(std::move(annen.sql_)), s_(annen.s_), generasjon_(annen.generasjon_) {
    // A moved-from loan must not hand the same statement back a second time.
    annen.s_ = nullptr;
}

Setningsbuffer::Laan::~Laan() {
    if (s_) eier_->taTilbake(std::move(sql_), s_, generasjon_);
}

Setningsbuffer::Laan Setningsbuffer::laan(std::string_view sql) {
    if (const auto it = indeks_.find(sql); it != indeks_.end()) {
        const auto post = it->second;
        indeks_.erase(it);
        Laan ut(this, std::move(post->sql), post->s, generasjon_);
        poster_.erase(post);
        return ut;
    }
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        kast(db_, rc);
    }
    return Laan(this, std::string(sql), s, generasjon_);
}

void Setningsbuffer::taTilbake(std::string sql, sqlite3_stmt* s, std::uint64_t generasjon) noexcept {
    // The step's own error was thrown to the caller already; reset only repeats it.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    // A loan made in generation 3 that returns after `toem` has raised it to 4 is finalised, as is
    // a second statement for a text already kept.
    if (generasjon != generasjon_ || indeks_.contains(sql)) {
        sqlite3_finalize(s);
        return;
    }
    try {
        poster_.push_front({std::move(sql), s});
        indeks_.emplace(poster_.front().sql, poster_.begin());
    } catch (...) {
        // If `push_front` itself threw, the front is another entry and must stay; only a failed
        // `emplace` leaves the new one there.
        if (!poster_.empty() && poster_.front().s == s) poster_.pop_front();
        sqlite3_finalize(s);
        return;
    }
    // The 65th entry pushes out the one at the back, returned longest ago.
    if (poster_.size() > kMestBeholdt) {
        indeks_.erase(poster_.back().sql);
        sqlite3_finalize(poster_.back().s);
        poster_.pop_back();
    }
}

void Setningsbuffer::toem() {
    ++generasjon_;
    indeks_.clear();
    for (const Post& p : poster_) sqlite3_finalize(p.s);
    poster_.clear();
}

}  // namespace brakvo::db
