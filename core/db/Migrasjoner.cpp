/*
 * Pairs the embedded SQL texts with their descriptions by position, once, on first use. The full
 * list and the lookup by version both read that one list, whose numbering is checked while it is
 * built; the checksum works on whatever text it is given.
 */
#include "db/Migrasjoner.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

#include "db/MigrasjonsTekster.h"

namespace brakvo::db {
namespace {

std::vector<Migrasjon> byggListe() {
    using innebygd::kAntallMigrasjonsTekster;
    using innebygd::kMigrasjonsTekster;
    // A missing, doubled or misnumbered file is a build fault; stop before any database is touched.
    if (kAntallMigrasjonsTekster != kBeskrivelser.size())
        throw std::logic_error("innebygde migreringer: " + std::to_string(kAntallMigrasjonsTekster) +
                               " filer, ventet " + std::to_string(kBeskrivelser.size()));
    std::vector<Migrasjon> liste;
    for (std::size_t i = 0; i < kAntallMigrasjonsTekster; ++i) {
        const auto& t = kMigrasjonsTekster[i];
        // Position i must hold version i + 1, since migrasjon() finds version 3 at index 2 without
        // searching.
        if (t.versjon != static_cast<std::int64_t>(i + 1))
            throw std::logic_error(std::string("innebygde migreringer: uventet versjon i ") + t.filnavn);
        liste.push_back({t.versjon, kBeskrivelser[i], std::string(reinterpret_cast<const char*>(t.bytes), t.lengde)});
    }
    return liste;
}

}  // namespace

const std::vector<Migrasjon>& migrasjoner() {
    // If building throws, the static stays uninitialised and the next call tries again.
    static const std::vector<Migrasjon> liste = byggListe();
    return liste;
}

const Migrasjon& migrasjon(std::int64_t versjon) {
    const auto& liste = migrasjoner();
    if (versjon < 1 || versjon > static_cast<std::int64_t>(liste.size()))
        throw std::out_of_range("ingen migrering med versjon " + std::to_string(versjon));
    return liste[static_cast<std::size_t>(versjon - 1)];
}

Blob migrasjonsChecksum(std::string_view sql) {
    // Sized for the largest digest, then cut to the 48 bytes SHA-384 writes.
    Blob sum(EVP_MAX_MD_SIZE);
    unsigned int lengde = 0;
    if (EVP_Digest(sql.data(), sql.size(), sum.data(), &lengde, EVP_sha384(), nullptr) != 1)
        throw std::runtime_error("SHA-384 kunne ikke beregnes");
    sum.resize(lengde);
    return sum;
}

}  // namespace brakvo::db
