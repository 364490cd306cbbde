#include <stdexcept>

#include "EgneKommandoer.h"
#include "db/ChecksumReparasjon.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::host {

// The repair lives with the migrator in the core; its error text reaches the caller alone.
OrdnetJson reparerMigrasjonChecksums(app::Kontekst& kontekst, const Json&) {
    try {
        return db::reparerMigrasjonChecksums(kontekst.dataMappe());
    } catch (const grunn::BrakvoFeil&) {
        throw;
    } catch (const std::exception& e) {
        throw grunn::BrakvoFeil(e.what());
    }
}

}  // namespace brakvo::host
