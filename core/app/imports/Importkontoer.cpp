/*
 * Reads the whole chart into a map once, so that account lookups during an import need no query.
 * New accounts go to the database and the map alike, and activation comes last, once the posted
 * ids have been collected.
 */
#include "app/imports/Importkontoer.h"

#include "regler/Kontoklasser.h"

namespace brakvo::imports {

Importkontoer::Importkontoer(db::Tilkobling& db) : kontoDb_(db) {
    for (const auto& k : kontoDb_.alle()) kontoer_[k.nummer] = {k.id, k.aktiv};
}

std::optional<std::int64_t> Importkontoer::id(std::int64_t nummer) const {
    const auto it = kontoer_.find(nummer);
    if (it == kontoer_.end()) return std::nullopt;
    return it->second.id;
}

std::int64_t Importkontoer::opprett(std::int64_t nummer, const std::string& navn,
                                    const grunn::Desimal& inngaaendeSaldo) {
    data::Konto ny;
    ny.nummer = nummer;
    ny.navn = navn;
    ny.klasse = regler::kontoklasse(nummer);
    ny.inngaaendeSaldo = inngaaendeSaldo;
    const std::int64_t id = kontoDb_.opprett(ny);
    // Entered only after the insert has returned its id, so a failed insert leaves no entry in the
    // map.
    kontoer_[nummer] = {id, true};
    return id;
}

void Importkontoer::aktiverPosterte() {
    for (auto& [nummer, k] : kontoer_)
        if (!k.aktiv && posterte_.contains(k.id)) {
            kontoDb_.settAktiv(k.id, true);
            k.aktiv = true;
        }
}

}  // namespace brakvo::imports
