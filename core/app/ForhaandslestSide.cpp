#include "app/ForhaandslestSide.h"

#include <exception>
#include <utility>

namespace brakvo::app {

ForhaandslestSide::~ForhaandslestSide() {
    {
        std::lock_guard lk(laas_);
        stopp_ = true;
    }
    endret_.notify_all();
    if (traad_.joinable()) traad_.join();
}

void ForhaandslestSide::les(std::string noekkel, Les les) {
    {
        std::lock_guard lk(laas_);
        ++runde_;
        noekkel_ = std::move(noekkel);
        venter_ = std::move(les);
        svar_.reset();
        tilstand_.reset();
        if (!traad_.joinable()) traad_ = std::thread([this] { kjor(); });
    }
    endret_.notify_all();
}

std::optional<ForhaandslestSide::Json> ForhaandslestSide::ta(db::Tilkobling& db, const std::string& noekkel) {
    std::optional<Json> svar;
    std::optional<db::Tilstandsbuffer::Tilstand> tilstand;
    {
        std::unique_lock lk(laas_);
        if (noekkel.empty() || noekkel != noekkel_) return std::nullopt;
        // A read not begun is not waited for: the reader may yet have to wait for its lease, and
        // the caller holds one.
        endret_.wait(lk, [&] { return !underveis_; });
        if (noekkel != noekkel_) return std::nullopt;  // another page was asked to be read meanwhile
        ++runde_;
        noekkel_.clear();
        venter_ = nullptr;
        svar = std::exchange(svar_, std::nullopt);
        tilstand = std::exchange(tilstand_, std::nullopt);
    }
    if (!svar || !tilstand || db::Tilstandsbuffer::av(db).tilstand() != tilstand) return std::nullopt;
    return svar;
}

void ForhaandslestSide::kjor() {
    std::unique_lock lk(laas_);
    for (;;) {
        endret_.wait(lk, [&] { return stopp_ || venter_; });
        if (stopp_) return;
        const Les les = std::exchange(venter_, nullptr);
        const std::uint64_t runde = runde_;
        lk.unlock();
        std::optional<db::Tilstandsbuffer::Tilstand> foer;
        std::optional<Json> svar;
        try {
            auto leie = database_.leie();
            lk.lock();
            const bool gjeldende = runde == runde_ && !stopp_;
            underveis_ = gjeldende;
            lk.unlock();
            if (gjeldende) {
                // The state first: a commit during the read makes the reply one of an older state.
                foer = db::Tilstandsbuffer::av(*leie).tilstand();
                if (foer) svar = les(*leie);
            }
        } catch (const std::exception&) {
            svar.reset();
        }
        lk.lock();
        underveis_ = false;
        if (runde == runde_ && svar) {
            svar_ = std::move(svar);
            tilstand_ = foer;
        }
        endret_.notify_all();
    }
}

}  // namespace brakvo::app
