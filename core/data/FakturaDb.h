#pragma once
// Invoices and their lines. The repository only stores; postings belong to the invoice services,
// which nest these writes in their own transactions.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/Nummerserie.h"
#include "data/poster/Salg.h"
#include "grunn/Klokke.h"
#include "regler/Fakturastatus.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

// An edit rewrites the invoice's own fields, less those FakturaDb keeps as stored (its number,
// status, sending, booking and internal note, which their own writes change), and replaces the lines.
struct FakturaEndring : Faktura {
    std::optional<std::string> nyttInternNotat;  // none keeps the stored note
    std::vector<Fakturalinje> linjer;
};

class FakturaDb {
public:
    FakturaDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::vector<Faktura> alle();   // highest number first
    std::vector<Faktura> aapne();  // sendt, delvis_betalt, forfalt; earliest due first
    std::optional<Faktura> finn(std::int64_t id);
    std::vector<Fakturalinje> linjer(std::int64_t fakturaId);  // stored order
    std::map<std::int64_t, std::vector<Fakturalinje>> linjerPerFaktura();
    // MAX + 1, or fakturanummer_start (1001 without a settings row) while there is no invoice.
    std::int64_t nesteFakturanummer();

    // Head and lines in one transaction; the number is allocated inside it (faktura.nummer is
    // ignored). Dates must be real ISO dates.
    Opprettet opprett(const Faktura& faktura, const std::vector<Fakturalinje>& linjer);
    // Rewrites the edited fields of FakturaEndring and replaces all lines, in one transaction;
    // with nullstillBokforing the invoice goes back to "kladd" without voucher and sent time.
    void oppdater(std::int64_t id, const FakturaEndring& endring, bool nullstillBokforing = false);
    // Given values replace the stored ones; none keeps them.
    void oppdaterStatus(std::int64_t id, regler::Fakturastatus status,
                        const std::optional<std::string>& sendtTidspunkt = std::nullopt,
                        const std::optional<std::string>& bilagsnummer = std::nullopt);
    void settEpostSendt(std::int64_t id, const std::string& tidspunkt);
    void slett(std::int64_t id);

    // The guards of the screens, for the commands the screens call: only a draft that no
    // voucher has booked may be edited directly or deleted.
    void oppdaterKladd(std::int64_t id, const FakturaEndring& endring);
    void slettKladd(std::int64_t id);

private:
    void skrivLinjer(std::int64_t fakturaId, const std::vector<Fakturalinje>& linjer);
    Faktura hentKladd(std::int64_t id, bool sletting);
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

}  // namespace brakvo::data
