/*
 * Grades the assistant's connection from the heartbeat's time stamp and the configuration. Any
 * heartbeat, even an unreadable one, decides the level by itself; the configuration counts only
 * when there is none.
 */
#include "regler/AiTilkobling.h"

#include <regex>

namespace brakvo::regler {

namespace {

constexpr std::chrono::milliseconds kLevetid{120'000};

}  // namespace

std::string_view tilkoblingsnivaNavn(Tilkoblingsniva n) {
    switch (n) {
        case Tilkoblingsniva::aktiv:
            return "aktiv";
        case Tilkoblingsniva::sett:
            return "sett";
        case Tilkoblingsniva::konfigurert:
            return "konfigurert";
        case Tilkoblingsniva::ikke:
            break;
    }
    return "ikke";
}

std::optional<grunn::klokke::Tidspunkt> lesHjerteslagTid(const std::string& tid) {
    static const std::regex form(R"((\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})(\.\d{1,9})?(?:Z|([+-])(\d{2}):(\d{2})))");
    std::smatch m;
    if (!std::regex_match(tid, m, form)) return std::nullopt;
    // The clock digits are first read as if they were UTC; the offset is taken out below.
    auto t = grunn::klokke::lesIso(m[1].str() + m[2].str() + "Z");
    if (!t) return std::nullopt;
    // An offset ahead of UTC is subtracted: 12:00:00+02:00 becomes 10:00:00 UTC.
    if (m[3].matched) {
        const int timer = std::stoi(m[4].str()), minutter = std::stoi(m[5].str());
        if (timer > 23 || minutter > 59) return std::nullopt;
        const std::chrono::minutes forskyvning(timer * 60 + minutter);
        *t += m[3].str() == "+" ? -forskyvning : forskyvning;
    }
    return t;
}

Tilkoblingsniva tilkoblingsniva(const std::optional<std::string>& hjerteslagTid, bool konfigurert,
                                grunn::klokke::Tidspunkt naa) {
    if (hjerteslagTid) {
        const auto t = lesHjerteslagTid(*hjerteslagTid);
        // Without the check against now, a future time would give a negative age and pass as live.
        // An age of exactly 120 seconds is no longer live.
        const bool levende = t && *t <= naa && naa - *t < kLevetid;
        return levende ? Tilkoblingsniva::aktiv : Tilkoblingsniva::sett;
    }
    return konfigurert ? Tilkoblingsniva::konfigurert : Tilkoblingsniva::ikke;
}

}  // namespace brakvo::regler
