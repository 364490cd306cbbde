#include <stdexcept>

#include "bro/EgneKommandoer.h"
#include "feil/BrakvoFeil.h"

#if __has_include("db/ChecksumReparasjon.h")
#include "db/ChecksumReparasjon.h"
#define BRAKVO_HAR_CHECKSUMREPARASJON 1
#endif

namespace brakvo::vert {

// The repair lives with the migrator in the core; its error text reaches the caller alone.
OrdnetJson reparerMigrasjonChecksums(const Json&) {
#ifdef BRAKVO_HAR_CHECKSUMREPARASJON
    try {
        return db::reparerMigrasjonChecksums();
    } catch (const BrakvoFeil&) {
        throw;
    } catch (const std::exception& e) {
        throw BrakvoFeil(e.what());
    }
#else
    throw BrakvoFeil("Ikke tilgjengelig ennå: reparer_migrasjon_checksums", "ikke_tilgjengelig");
#endif
}

}  // namespace brakvo::vert
