/*
 * Carries a saved quote from one status to the next, or into a draft invoice. Both operations open
 * a transaction, load the quote, test its status against the shared rules, write, and commit last.
 * A refusal is thrown before the write, with a code and, for a status mismatch, the stored status
 * as a parameter.
 */
#include "domain/tilbud/Tilbudshandlinger.h"

#include <string>

#include "data/TilbudDb.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::tilbud {

namespace {

data::Tilbud hentTilbud(data::TilbudDb& tilbud, std::int64_t id) {
    auto t = tilbud.hent(id);
    if (!t) throw grunn::BrakvoFeil("Tilbud finnes ikke", "ikke_funnet");
    return *t;
}

// Falls back to the stored text when the rules do not know the status, so a refusal can still name
// it.
std::string etikettAv(const std::string& status) {
    const auto s = regler::tilbudstatus(status);
    return s ? std::string(regler::etikett(*s)) : status;
}

}  // namespace

void endreStatus(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t tilbudId, regler::Tilbudstatus til) {
    db::Transaksjon tx(db);
    data::TilbudDb tilbud(db, klokke);
    const auto t = hentTilbud(tilbud, tilbudId);
    const auto fra = regler::tilbudstatus(t.status);
    // A status the rules cannot read is refused like a forbidden step, since there is no starting
    // point to look up.
    if (!fra || !regler::statushandlingTillatt(*fra, til))
        throw grunn::BrakvoFeil("Tilbud #" + std::to_string(t.nummer) + " har status \"" + etikettAv(t.status) +
                                    "\" og kan ikke settes til \"" + std::string(regler::etikett(til)) + "\".",
                                "ugyldig_status", {{"status", t.status}});
    tilbud.oppdaterStatus(tilbudId, std::string(regler::tekst(til)));
    tx.commit();
}

std::int64_t konverterTilFaktura(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t tilbudId) {
    db::Transaksjon tx(db);
    data::TilbudDb tilbud(db, klokke);
    const auto t = hentTilbud(tilbud, tilbudId);
    // Tested before the general rule, so that a repeated conversion gets its own message and code
    // instead of the one for quotes not accepted.
    if (t.harStatus(regler::Tilbudstatus::Konvertert))
        throw grunn::BrakvoFeil("Tilbudet er allerede konvertert", "allerede_konvertert");
    const auto status = regler::tilbudstatus(t.status);
    if (!status || !regler::tillater(*status).konverter)
        throw grunn::BrakvoFeil("Bare aksepterte tilbud kan konverteres til faktura. Tilbud #" +
                                    std::to_string(t.nummer) + " har status \"" + etikettAv(t.status) + "\".",
                                "ikke_akseptert", {{"status", t.status}});
    const auto fakturaId = tilbud.konverterTilFaktura(tilbudId);
    tx.commit();
    return fakturaId;
}

}  // namespace brakvo::tilbud
