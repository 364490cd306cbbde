/*
 * Collects each year's transactions in two ways, by position and by own number, and picks one of
 * them when a receipt is looked up. All transactions must be added before the first lookup, since
 * a late one can switch its year to file order.
 */
#include "app/imports/Kvitteringskobling.h"

#include "app/imports/Arkivmappe.h"

namespace brakvo::imports {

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
    // Receipts count from 1: with transactions 4 and 6 in the year, receipt 2 gives 6.
    return a.iFilen[static_cast<std::size_t>(nummer - 1)];
}

}  // namespace brakvo::imports
