#include "app/imports/Bilagsskriving.h"

#include <sqlite3.h>

#include <algorithm>

namespace brakvo::imports {

Bilagsnumre::Bilagsnumre(db::Tilkobling& db) : db_(db) {
    db.forHverRad("SELECT sekvensnummer, regnskapsaar FROM bilag", {}, [&](const db::Radvisning& r) {
        auto& h = hoyeste_[r.heltall(1)];
        h = std::max(h, r.heltall(0));
    });
}

bool Bilagsnumre::finnes(const std::string& nummer) const {
    return db_.hentEn("SELECT 1 AS ja FROM bilag WHERE nummer = $1", {nummer}).has_value();
}

data::Bilagsnummer Bilagsnumre::nesteLedige(std::int64_t aar) const {
    const auto hoyeste = hoyeste_.find(aar);
    for (std::int64_t s = hoyeste == hoyeste_.end() ? 1 : hoyeste->second + 1;; ++s) {
        std::string nummer = std::to_string(s) + "-" + std::to_string(aar);
        if (!finnes(nummer)) return {s, std::move(nummer)};
    }
}

data::OpprettetBilag Bilagsnumre::poster(bilag::BilagBygger& bygger, const data::Bilagsnummer& nummer,
                                         const grunn::Klokke& klokke) {
    auto ut = bygger.nummer(nummer).poster(db_, klokke);
    auto& h = hoyeste_[bygger.regnskapsaar()];
    h = std::max(h, nummer.sekvens);
    return ut;
}

void Bilagsnumre::posterFlere(const std::vector<const bilag::BilagBygger*>& bilag, const grunn::Klokke& klokke) {
    std::vector<data::NyttBilag> nye;
    nye.reserve(bilag.size());
    for (const auto* b : bilag) nye.push_back(b->nyttBilag());
    data::BilagDb(db_, klokke).opprettFlere(nye);
    for (const auto& b : nye) {
        auto& h = hoyeste_[b.regnskapsaar];
        h = std::max(h, b.sekvensnummer.value_or(0));
    }
}

Importbuffer::Importbuffer(db::Tilkobling& db) : sider_(db, 16384) {
    // SQLite decides where savepoints keep their pages as a transaction begins, and refuses the
    // change inside one; a caller's open transaction keeps its own.
    if (!db.iTransaksjon()) temp_.emplace(db, "temp_store", "MEMORY");
}

bool erBilagetsFeil(const std::exception& e) {
    if (const auto* sql = dynamic_cast<const db::SqlFeil*>(&e)) return (sql->kode() & 0xFF) == SQLITE_CONSTRAINT;
    return dynamic_cast<const grunn::BrakvoFeil*>(&e) != nullptr;
}

}  // namespace brakvo::imports
