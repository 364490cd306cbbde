/*
 * Counts the leases out on one shared connection so that it is closed only when none is left.
 * leie() opens the connection on demand and raises the count, the lease's destructor lowers it
 * through lever(), and medLukket() blocks new leases before it waits for the old ones.
 */
#include "db/Tilkoblingseier.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace brakvo::db {
namespace {

// The owners whose leases this thread holds, once per lease.
thread_local std::vector<const Tilkoblingseier*> holdte;

bool holderLeie(const Tilkoblingseier* eier) { return std::find(holdte.begin(), holdte.end(), eier) != holdte.end(); }

}  // namespace

Leie::Leie(Leie&& annen) noexcept : eier_(annen.eier_), tilkobling_(annen.tilkobling_) {
    annen.eier_ = nullptr;
    annen.tilkobling_ = nullptr;
}

Leie::~Leie() {
    if (eier_) eier_->lever();
}

Tilkoblingseier::~Tilkoblingseier() {
    std::unique_lock lk(laas_);
    endret_.wait(lk, [&] { return utleid_ == 0; });
}

Leie Tilkoblingseier::leie() {
    std::unique_lock lk(laas_);
    // A thread with a lease skips this wait: medLukket() sets lukket_ before it waits for the
    // count to reach zero, so a nested lease waiting here would deadlock both.
    if (!holderLeie(this)) endret_.wait(lk, [&] { return !lukket_; });
    // Opened before the count is raised, so a throw from the opener leaves no lease counted.
    if (!tilkobling_) tilkobling_ = aapner_();
    ++utleid_;
    holdte.push_back(this);
    return Leie(*this, *tilkobling_);
}

void Tilkoblingseier::lever() {
    {
        std::lock_guard lk(laas_);
        --utleid_;
        // Removes one entry from the calling thread's list, so a lease must end on the thread that
        // took it.
        holdte.erase(std::find(holdte.begin(), holdte.end(), this));
    }
    endret_.notify_all();
}

void Tilkoblingseier::medLukket(const std::function<void()>& arbeid) {
    if (holderLeie(this)) throw std::logic_error("databasen kan ikke lukkes av arbeid som selv bruker den");
    std::unique_lock lk(laas_);
    endret_.wait(lk, [&] { return !lukket_; });
    lukket_ = true;
    endret_.wait(lk, [&] { return utleid_ == 0; });
    tilkobling_.reset();
    // arbeid runs without the mutex; lukket_ alone holds other threads back, and the guard below
    // clears it even when arbeid throws.
    lk.unlock();
    struct Gjenaapning {
        Tilkoblingseier& eier;
        ~Gjenaapning() {
            {
                std::lock_guard l(eier.laas_);
                eier.lukket_ = false;
            }
            eier.endret_.notify_all();
        }
    } gjenaapning{*this};
    arbeid();
}

}  // namespace brakvo::db
