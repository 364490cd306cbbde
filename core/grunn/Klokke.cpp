/*
 * Gives the current or fixed instant and converts instants to and from dates and ISO text. The
 * date and text methods all read through naa, which takes the lock, so they must not hold laas_
 * themselves.
 */
#include "grunn/Klokke.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace brakvo::grunn {
namespace {

Dato datoFra(const std::tm& tm) { return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}; }

}  // namespace

namespace klokke {

std::optional<Tidspunkt> lesIso(const std::string& s) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0, ms = 0;
    char z = 0;
    const int n = std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &y, &mo, &d, &h, &mi, &se, &ms, &z);
    // Three fields are a date alone, which means midnight UTC.
    if (n < 3) return std::nullopt;
    // Longer text without a fraction is read again without it, and must then reach the seconds.
    if (n < 7 && s.size() > 10) {
        const int m = std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &z);
        if (m < 6) return std::nullopt;
        ms = 0;
    }
    // sscanf also takes "2026-3-5", so prov checks the first ten characters strictly.
    const auto dato = Dato::prov(s.substr(0, 10));
    // Second 60 is let through and rolls into the next minute.
    if (!dato || h > 23 || mi > 59 || se > 60) return std::nullopt;
    using namespace std::chrono;
    return Tidspunkt(days(dato->dagnummer()) + hours(h) + minutes(mi) + seconds(se) + milliseconds(ms));
}

}  // namespace klokke

klokke::Tidspunkt Klokke::naa() const {
    std::lock_guard lk(laas_);
    return fast_ ? *fast_ : std::chrono::system_clock::now();
}

void Klokke::settFast(std::optional<klokke::Tidspunkt> t) {
    std::lock_guard lk(laas_);
    fast_ = t;
}

Dato Klokke::iDag() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(naa());
    std::tm tm{};
    // localtime_r fills the caller's own tm, so threads share no buffer.
    localtime_r(&t, &tm);
    return datoFra(tm);
}

Dato Klokke::iDagUtc() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(naa());
    std::tm tm{};
    gmtime_r(&t, &tm);
    return datoFra(tm);
}

std::string klokke::isoTidspunkt(Tidspunkt t) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    long long sek = ms / 1000, rest = ms % 1000;
    // Before 1970 the remainder is negative: -1 ms becomes second -1 and 999 ms, which is
    // 23:59:59.999 on 1969-12-31.
    if (rest < 0) {
        rest += 1000;
        --sek;
    }
    const std::time_t tt = static_cast<std::time_t>(sek);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, rest);
    return buf;
}

std::string Klokke::naaIso() const { return klokke::isoTidspunkt(naa()); }

}  // namespace brakvo::grunn
