#include "db/Tilstandsbuffer.h"

#include <sqlite3.h>

#include "db/Db.h"

namespace brakvo::db {

namespace {
// A few years' balances and the ledgers the owner has opened; more is dropped, not grown.
constexpr std::size_t kMestVerdier = 24;

std::mutex bufferLaas;
std::map<const Tilkobling*, std::unique_ptr<Tilstandsbuffer>>& buffere() {
    static std::map<const Tilkobling*, std::unique_ptr<Tilstandsbuffer>> b;
    return b;
}
}  // namespace

Tilstandsbuffer& Tilstandsbuffer::av(Tilkobling& db) {
    std::lock_guard lk(bufferLaas);
    auto& b = buffere()[&db];
    if (!b) b = std::make_unique<Tilstandsbuffer>(db);
    return *b;
}

void Tilstandsbuffer::glemTilkobling(const Tilkobling* db) {
    std::unique_ptr<Tilstandsbuffer> borte;
    std::lock_guard lk(bufferLaas);
    if (auto it = buffere().find(db); it != buffere().end()) {
        borte = std::move(it->second);
        buffere().erase(it);
    }
}

std::recursive_mutex& Tilstandsbuffer::laas() { return db_.laas(); }

std::optional<Tilstandsbuffer::Tilstand> Tilstandsbuffer::tilstand() {
    std::lock_guard lk(laas());
    // Read first: in a read transaction not begun yet, this read begins it.
    const auto versjon = db_.hentEn("PRAGMA data_version");
    // A read transaction sees one committed state, so what it reads is that state's; once this
    // connection has written, what it reads may yet be rolled back.
    if (sqlite3_txn_state(db_.raa(), nullptr) == SQLITE_TXN_WRITE) return std::nullopt;
    return Tilstand{versjon->heltall("data_version"), sqlite3_total_changes64(db_.raa())};
}

void Tilstandsbuffer::behold(const Tilstand& tilstand, const std::string& noekkel, std::shared_ptr<const void> verdi) {
    if (tilstand_ != tilstand || verdier_.size() >= kMestVerdier) verdier_.clear();
    tilstand_ = tilstand;
    verdier_[noekkel] = std::move(verdi);
}

void Tilstandsbuffer::glem() {
    std::lock_guard lk(laas());
    verdier_.clear();
    tilstand_.reset();
}

}  // namespace brakvo::db
