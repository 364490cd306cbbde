#include "platform/Filomfang.h"

#include <stdexcept>

namespace brakvo::host {

namespace {

std::filesystem::path fastSti(const std::filesystem::path& p) {
    std::error_code ec;
    auto ut = std::filesystem::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : ut;
}

}  // namespace

Filomfang::Filomfang(const std::vector<std::string>& monstre, const BrukerMapper& m) {
    const std::pair<const char*, const std::filesystem::path*> variabler[] = {
        {"$HOME", &m.hjem}, {"$DOCUMENT", &m.dokumenter}, {"$DOWNLOAD", &m.nedlastinger},
        {"$DESKTOP", &m.skrivebord}, {"$APPDATA", &m.data}};
    for (const auto& monster : monstre) {
        std::string rest = monster;
        Dybde dybde = Dybde::Selv;
        if (rest.size() > 3 && rest.compare(rest.size() - 3, 3, "/**") == 0) {
            dybde = Dybde::Alt;
            rest.resize(rest.size() - 3);
        } else if (rest.size() > 2 && rest.compare(rest.size() - 2, 2, "/*") == 0) {
            dybde = Dybde::Barn;
            rest.resize(rest.size() - 2);
        }
        const std::filesystem::path* rot = nullptr;
        for (const auto& [navn, sti] : variabler)
            if (rest == navn) rot = sti;
        if (!rot) throw std::runtime_error("ukjent filomfang: " + monster);
        regler_.push_back({fastSti(*rot), dybde});
    }
}

bool Filomfang::passer(const Regel& r, const std::filesystem::path& sti) {
    if (sti == r.rot) return true;
    if (r.dybde == Dybde::Selv) return false;
    auto rel = sti.lexically_relative(r.rot);
    if (rel.empty() || *rel.begin() == "..") return false;
    return r.dybde == Dybde::Alt || std::distance(rel.begin(), rel.end()) == 1;
}

bool Filomfang::tillatt(const std::filesystem::path& sti) const {
    if (!sti.is_absolute()) return false;
    auto fast = fastSti(sti);
    std::lock_guard vakt(laas_);
    for (const auto& r : regler_)
        if (passer(r, fast)) return true;
    return false;
}

void Filomfang::leggTilValgt(const std::filesystem::path& sti, bool medInnhold) {
    if (!sti.is_absolute()) return;
    std::lock_guard vakt(laas_);
    regler_.push_back({fastSti(sti), medInnhold ? Dybde::Alt : Dybde::Selv});
}

}  // namespace brakvo::host
