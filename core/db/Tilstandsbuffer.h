#pragma once
// Figures computed from one state of the books, kept for the next caller that asks while the
// books are unchanged: the next page of a ledger, the trial balance the reports screen asks for
// three times. SQLite itself tells the state: the file's data version, which a commit of any
// other connection moves on (the assistant's connector included), and the rows this connection
// has changed. Nothing is kept from inside a write transaction, whose writes may yet be rolled
// back; a read transaction sees one committed state, kept as any other. A state seen before a
// figure was read is never newer than the figure, so a writer between the two costs a new
// computation, never a stale answer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace brakvo::db {

class Tilkobling;

class Tilstandsbuffer {
public:
    // The buffer of this connection, made on first use; it goes with the connection.
    static Tilstandsbuffer& av(Tilkobling& db);
    // Called as a connection closes: the next connection at the same address starts empty.
    static void glemTilkobling(const Tilkobling* db);

    explicit Tilstandsbuffer(Tilkobling& db) : db_(db) {}

    // The value kept under `noekkel` for the present state, else `lag()`, kept for the next call.
    template <class T, class Lag>
    std::shared_ptr<const T> hent(const std::string& noekkel, Lag&& lag) {
        std::lock_guard lk(laas());
        const auto naa = tilstand();
        if (naa && naa == tilstand_)
            if (auto it = verdier_.find(noekkel); it != verdier_.end())
                return std::static_pointer_cast<const T>(it->second);
        auto verdi = std::make_shared<const T>(lag());
        if (naa) behold(*naa, noekkel, verdi);
        return verdi;
    }

    // The value kept under `noekkel` for the present state, else null; nothing is read.
    template <class T>
    std::shared_ptr<const T> finn(const std::string& noekkel) {
        std::lock_guard lk(laas());
        const auto naa = tilstand();
        if (!naa || naa != tilstand_) return nullptr;
        const auto it = verdier_.find(noekkel);
        return it == verdier_.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
    }

    struct Tilstand {
        std::int64_t dataVersjon = 0, endringer = 0;
        bool operator==(const Tilstand&) const = default;
    };
    // For a figure found along the way of another read: the state taken before that read began
    // (none inside a write transaction), and the figure kept under it once read.
    std::optional<Tilstand> tilstand();
    template <class T>
    void legg(const Tilstand& foer, const std::string& noekkel, std::shared_ptr<const T> verdi) {
        std::lock_guard lk(laas());
        behold(foer, noekkel, std::move(verdi));
    }

    // Forgets everything, for a caller that found the books changed under it.
    void glem();

private:
    // The connection's own lock: one lock for both, so a caller inside a transaction cannot wait
    // on the buffer while the buffer waits on the connection.
    std::recursive_mutex& laas();
    void behold(const Tilstand& tilstand, const std::string& noekkel, std::shared_ptr<const void> verdi);

    Tilkobling& db_;
    std::optional<Tilstand> tilstand_;
    std::map<std::string, std::shared_ptr<const void>> verdier_;
};

}  // namespace brakvo::db
