#include "app/imports/Kvitteringskobling.h"

#include <charconv>

namespace brakvo::imports {

namespace {
std::optional<std::int64_t> tall(std::string_view s) {
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::int64_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}
}  // namespace

std::optional<std::int64_t> egetBilagsnummer(const std::string& transactionId, std::int64_t aar) {
    std::string_view id = transactionId;
    if (id.starts_with("TEMP-")) id.remove_prefix(5);
    if (const auto strek = id.find('-'); strek != std::string_view::npos) {
        if (tall(id.substr(0, strek)) != aar) return std::nullopt;
        id.remove_prefix(strek + 1);
    }
    const auto n = tall(id);
    if (!n || *n < 1) return std::nullopt;
    return n;
}

void Kvitteringskobling::leggTil(std::int64_t aar, const std::string& transactionId) {
    Aar& a = perAar_[aar];
    const std::size_t plass = antall_++;
    a.iFilen.push_back(plass);
    const auto eget = egetBilagsnummer(transactionId, aar);
    // A year where one transaction lacks its number, or two share one, goes by the file's order.
    if (!eget || !a.egne.emplace(*eget, plass).second) a.alleHarEgne = false;
}

std::optional<std::size_t> Kvitteringskobling::transaksjon(std::int64_t aar, std::int64_t nummer) const {
    const auto it = perAar_.find(aar);
    if (it == perAar_.end() || nummer < 1) return std::nullopt;
    const Aar& a = it->second;
    if (a.alleHarEgne) {
        const auto e = a.egne.find(nummer);
        return e == a.egne.end() ? std::nullopt : std::optional<std::size_t>(e->second);
    }
    if (static_cast<std::size_t>(nummer) > a.iFilen.size()) return std::nullopt;
    return a.iFilen[static_cast<std::size_t>(nummer - 1)];
}

}  // namespace brakvo::imports
