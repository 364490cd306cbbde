#pragma once
// The one owner of the program's database connection. Work on the database goes through a lease:
// while any lease is out the connection stays open, so no command or background job ever uses a
// closed handle. The program keeps it open for the whole run (a restore copies the restored books
// into the open file); only the tests close it, with `medLukket`, to show that every lease comes back.
//
//   auto leie = eier.leie();          // opens the connection on first use
//   KontoDb(*leie).alle();            // the connection, valid while `leie` lives
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

#include "db/Db.h"

namespace brakvo::db {

class Tilkoblingseier;

class Leie {
public:
    Leie(Leie&& annen) noexcept;
    Leie& operator=(Leie&&) = delete;
    Leie(const Leie&) = delete;
    Leie& operator=(const Leie&) = delete;
    ~Leie();

    Tilkobling& operator*() const { return *tilkobling_; }
    Tilkobling* operator->() const { return tilkobling_; }

private:
    friend class Tilkoblingseier;
    Leie(Tilkoblingseier& eier, Tilkobling& tilkobling) : eier_(&eier), tilkobling_(&tilkobling) {}
    Tilkoblingseier* eier_;
    Tilkobling* tilkobling_;
};

class Tilkoblingseier {
public:
    // Opens the connection (loading and migrating the file); a failure keeps nothing, so the
    // next lease tries again.
    using Aapner = std::function<std::unique_ptr<Tilkobling>()>;

    explicit Tilkoblingseier(Aapner aapner) : aapner_(std::move(aapner)) {}
    ~Tilkoblingseier();
    Tilkoblingseier(const Tilkoblingseier&) = delete;
    Tilkoblingseier& operator=(const Tilkoblingseier&) = delete;

    // Waits while the connection is closed for other work. A thread that already holds a lease
    // gets another at once (nested work must not wait for itself).
    Leie leie();

    // Waits until no lease is out, closes the connection and runs `arbeid` while no lease can be
    // taken; the next lease opens the database afresh. Refused on a thread that holds a lease.
    void medLukket(const std::function<void()>& arbeid);

private:
    friend class Leie;
    void lever();

    Aapner aapner_;
    std::mutex laas_;
    std::condition_variable endret_;
    std::unique_ptr<Tilkobling> tilkobling_;
    std::size_t utleid_ = 0;
    bool lukket_ = false;
};

}  // namespace brakvo::db
