/*
 * Looks for the purchase in two places and builds a voucher suggestion when neither holds it.
 * Debit lines on the account are tried first; the opening balance is read only when none is large
 * enough and the purchase date parses.
 */
#include "domain/periodisk/Kjopskontroll.h"

#include "data/KontoDb.h"
#include "data/StaaendeBilag.h"
#include "data/poster/Radverdier.h"
#include "domain/saldo/Saldoberegner.h"
#include "grunn/Dato.h"

namespace brakvo::periodisk {

std::optional<Kjopsforslag> Kjopskontroll::manglendeKjop(std::int64_t kontonummer, const grunn::Desimal& kostnad,
                                                         const std::string& dato, const std::string& beskrivelse) {
    if (!kostnad.erPositiv()) return std::nullopt;
    const auto konto = data::KontoDb(db_).finn(kontonummer);
    if (!konto) return std::nullopt;
    // One line must reach the cost alone: for 10 000, debits of 6 000 and 4 000 do not count.
    // Neither date nor text is compared.
    for (const auto& r : db_.hent(std::string("SELECT l.debet FROM bilagslinje l JOIN bilag b ON b.id = l.bilag_id"
                                              " WHERE l.konto_id = $1 AND ") +
                                      data::kStaaendeBilag,
                                  {konto->id}))
        if (data::lesDesimal(r, "debet") >= kostnad) return std::nullopt;
    if (const auto d = grunn::Dato::prov(dato))
        if (saldo::Saldoberegner(db_, klokke_).hentInngaaendeBalanse(*konto, d->aar) >= kostnad) return std::nullopt;
    return Kjopsforslag{konto->id, kontonummer, kostnad,
                        dato,      beskrivelse, {{konto->id, kostnad, std::nullopt, std::nullopt}}};
}

}  // namespace brakvo::periodisk
