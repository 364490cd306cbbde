#include "platform/Filomfang.h"

#include <algorithm>
#include <optional>

#include "grunn/Tempfil.h"

namespace brakvo::host {

namespace fs = std::filesystem;

namespace {

// The path as the file system will follow it: the part that exists with its links resolved, then
// the rest component by component. A "." or ".." in the part that does not exist yet cannot be
// followed (the folder before it is missing), and a part that cannot be resolved is not guessed
// at: either gives no path.
std::optional<fs::path> fulgtSti(const fs::path& p) {
    // The file system reads a path only up to a NUL: such a text names another file than it says.
    if (!p.is_absolute() || p.native().find('\0') != std::string::npos) return std::nullopt;
    fs::path finnes = p.root_path();
    auto del = p.begin();
    for (++del; del != p.end(); ++del) {
        std::error_code ec;
        if (del->empty() || !fs::exists(finnes / *del, ec) || ec) break;
        finnes /= *del;
    }
    std::error_code ec;
    fs::path ut = fs::canonical(finnes, ec);
    if (ec) return std::nullopt;
    for (; del != p.end(); ++del) {
        if (del->empty()) continue;  // the end of a path written with a trailing separator
        if (*del == "." || *del == "..") return std::nullopt;
        ut /= *del;
    }
    return ut;
}

fs::path fastSti(const fs::path& p) { return fulgtSti(p).value_or(p.lexically_normal()); }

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
    const auto fulgt = fulgtSti(sti);
    if (!fulgt) return false;
    const fs::path& fast = *fulgt;
    if (kjernensEgen(fast)) return false;
    std::lock_guard vakt(laas_);
    return std::any_of(valgte_.begin(), valgte_.end(), [&](const Valgt& v) {
        if (fast == v.sti) return true;
        return v.medInnhold && !under(fast, v.sti).empty();
    });
}

bool Filomfang::kanAapnes(const fs::path& sti) const {
    const auto fulgt = fulgtSti(sti);
    if (!fulgt) return false;
    if (const auto privat = grunn::tempfil::laget(); privat && !under(*fulgt, fastSti(*privat)).empty()) return true;
    if (kopimappe_ && *fulgt == fastSti(kopimappe_())) return true;
    return tillatt(*fulgt);
}

void Filomfang::leggTilValgt(const fs::path& sti, bool medInnhold) {
    if (!sti.is_absolute()) return;
    std::lock_guard vakt(laas_);
    valgte_.push_back({fastSti(sti), medInnhold});
}

}  // namespace brakvo::host
