#pragma once
// The migration files as compiled into the library (the .cpp is generated from
// host/migrations/*.sql by the build). Read through migrasjoner(), not directly.
#include <cstddef>
#include <cstdint>

namespace brakvo::db::innebygd {

struct MigrasjonsTekst {
    std::int64_t versjon;
    const char* filnavn;
    const unsigned char* bytes;
    std::size_t lengde;
};

extern const MigrasjonsTekst kMigrasjonsTekster[];
extern const std::size_t kAntallMigrasjonsTekster;

}  // namespace brakvo::db::innebygd
