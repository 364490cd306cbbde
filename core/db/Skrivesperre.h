#pragma once
// Writes refused on one connection while the books are being replaced under it.
#include <functional>
#include <string>

#include "db/Db.h"
#include "db/Tilkoblingseier.h"

namespace brakvo::db {

// Why writes are refused: the message and the code a reply carries.
struct Sperregrunn {
    std::string melding;
    std::string kode;
};

// A write refused meanwhile, with the refusal's message; its code goes with the reply.
class SkrivingSperret : public SqlFeil {
public:
    SkrivingSperret(const Sperregrunn& grunn, int rc) : SqlFeil(grunn.melding, rc), feilkode_(grunn.kode) {}
    const std::string& feilkode() const { return feilkode_; }

private:
    std::string feilkode_;
};

// From here every statement that would write or begin a transaction on `db` is refused with
// the reason's message and code (SqlFeil, SQLITE_AUTH); reads go on. Waits for the work of other threads on the
// connection (a transaction holds it) to end first. `aapneSkriving` lifts it.
void sperrSkriving(Tilkobling& db, const Sperregrunn& grunn);
void aapneSkriving(Tilkobling& db);

// Runs `arbeid` with the program's connection refused writes (and held open, so it stays the same
// connection); lifted afterwards, whatever happens. A file that cannot be opened (the reason to
// restore, perhaps) has no connection to refuse writes on. A restore writes the books through a
// connection of its own meanwhile, so no write of this process is lost under it.
void medSkrivesperre(Tilkoblingseier& eier, const Sperregrunn& grunn, const std::function<void()>& arbeid);

}  // namespace brakvo::db
