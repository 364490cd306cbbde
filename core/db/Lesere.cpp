#include "db/Lesere.h"

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <string>
#include <thread>

namespace brakvo::db {

namespace {
// Below this many rows one reader is done before a second one has begun.
constexpr std::int64_t kRaderForDeling = 200'000;
// Each reader is a pooled connection and a thread; where the cores are there, eight pass a large
// year in a little over half the time four take.
constexpr std::size_t kMestLesere = 8;
}  // namespace

Lesere::Lesere(Tilkobling& db, std::size_t onsket) : db_(db) {
    if (onsket < 2 || !db.kanHaLesere()) return;
    std::lock_guard lk(db.laas());
    if (db.iTransaksjon()) return;
    // The write lock, only held while the readers begin: nothing is written under it. Taken
    // without waiting: while another writer holds it, the one reader is this connection, whose
    // read never waits for a writer in WAL mode.
    struct Vent {
        Tilkobling& db;
        const int ms = static_cast<int>(db.hentEn("PRAGMA busy_timeout")->heltall("timeout"));
        ~Vent() { sqlite3_busy_timeout(db.raa(), ms); }
    } vent{db};
    sqlite3_busy_timeout(db.raa(), 0);
    try {
        db.kjorSkript("BEGIN IMMEDIATE");
    } catch (const SqlFeil&) {
        return;
    }
    struct Slipp {
        Tilkobling& db;
        ~Slipp() {
            try {
                db.kjorSkript("ROLLBACK");
            } catch (...) {
                // Nothing was written under the lock; SQLite releases it with the connection.
            }
        }
    } slipp{db};
    try {
        for (std::size_t i = 0; i < onsket; ++i) {
            auto leser = db.taLeser();
            leser->kjorSkript("BEGIN");
            egne_.push_back(std::move(leser));
            // The first read fixes the state the reader sees.
            egne_.back()->hentEn("SELECT count(*) FROM sqlite_schema");
        }
    } catch (const SqlFeil&) {
        avslutt();
    }
}

Lesere::~Lesere() { avslutt(); }

void Lesere::avslutt() {
    for (auto& leser : egne_) {
        avsluttLesing(*leser);
        db_.leverLeser(std::move(leser));
    }
    egne_.clear();
}

void Lesere::hver(const std::function<void(std::size_t, Tilkobling&)>& arbeid) {
    if (egne_.empty()) return arbeid(0, db_);
    std::vector<std::exception_ptr> feil(egne_.size());
    const auto kjor = [&](std::size_t i) {
        try {
            arbeid(i, *egne_[i]);
        } catch (...) {
            feil[i] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> traader;
        traader.reserve(egne_.size() - 1);
        for (std::size_t i = 1; i < egne_.size(); ++i) traader.emplace_back(kjor, i);
        kjor(0);
    }
    for (const auto& f : feil)
        if (f) std::rethrow_exception(f);
}

namespace {
// The lowest and highest row id, each read from its end of the table: asked for in one
// aggregate, both would cost a pass over the whole of it.
std::optional<std::pair<std::int64_t, std::int64_t>> idSpenn(Tilkobling& db, std::string_view tabell) {
    const std::string t(tabell);
    const auto rad =
        db.hentEn("SELECT (SELECT min(rowid) FROM " + t + ") AS fra, (SELECT max(rowid) FROM " + t + ") AS til");
    if (!rad || rad->erNull("fra")) return std::nullopt;
    return std::pair{rad->heltall("fra"), rad->heltall("til")};
}
}  // namespace

std::size_t lesereFor(Tilkobling& db, std::string_view tabell) {
    const auto spenn = idSpenn(db, tabell);
    if (!spenn || spenn->second - spenn->first + 1 < kRaderForDeling) return 1;
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMestLesere);
}

std::optional<std::pair<std::int64_t, std::int64_t>> delAvSpenn(std::int64_t fra, std::int64_t til, std::size_t deler,
                                                                std::size_t del) {
    if (til < fra || del >= deler) return std::nullopt;
    if (deler == 1) return std::pair{fra, til};
    // Offsets from `fra` in unsigned arithmetic: a span of ids may be wider than int64 holds.
    const std::uint64_t spenn = static_cast<std::uint64_t>(til) - static_cast<std::uint64_t>(fra);
    const std::uint64_t bredde = spenn / deler + 1;
    const std::uint64_t start = static_cast<std::uint64_t>(del) * bredde;
    if (start > spenn) return std::nullopt;
    const auto plass = [&](std::uint64_t fraFra) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(fra) + fraFra);
    };
    return std::pair{plass(start), spenn - start < bredde ? til : plass(start + bredde - 1)};
}

}  // namespace brakvo::db
