#include "platform/Filomfang.h"

#include <algorithm>

namespace brakvo::host {

namespace fs = std::filesystem;

namespace {

fs::path fastSti(const fs::path& p) {
    std::error_code ec;
    auto ut = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : ut;
}

// The path below `rot` (empty when it is not inside it; "." for `rot` itself).
fs::path under(const fs::path& sti, const fs::path& rot) {
    if (rot.empty()) return {};
    auto rel = sti.lexically_relative(rot);
    if (rel.empty() || *rel.begin() == "..") return {};
    return rel;
}

}  // namespace

Filomfang::Filomfang(const BrukerMapper& m, std::function<fs::path()> kopimappe)
    : hjem_(fastSti(m.hjem)), data_(fastSti(m.data)), kopimappe_(std::move(kopimappe)) {}

bool Filomfang::kjernensEgen(const fs::path& fast) const {
    if (!under(fast, data_).empty()) return true;
    if (kopimappe_ && !under(fast, fastSti(kopimappe_())).empty()) return true;
    const fs::path iHjem = under(fast, hjem_);
    return std::any_of(iHjem.begin(), iHjem.end(), [](const fs::path& del) {
        const std::string navn = del.string();
        return navn.size() > 1 && navn.front() == '.' && navn != "..";
    });
}

bool Filomfang::tillatt(const fs::path& sti) const {
    if (!sti.is_absolute()) return false;
    const fs::path fast = fastSti(sti);
    if (kjernensEgen(fast)) return false;
    std::lock_guard vakt(laas_);
    return std::any_of(valgte_.begin(), valgte_.end(), [&](const Valgt& v) {
        if (fast == v.sti) return true;
        return v.medInnhold && !under(fast, v.sti).empty();
    });
}

void Filomfang::leggTilValgt(const fs::path& sti, bool medInnhold) {
    if (!sti.is_absolute()) return;
    std::lock_guard vakt(laas_);
    valgte_.push_back({fastSti(sti), medInnhold});
}

}  // namespace brakvo::host
