#pragma once
// The invoice editor's rules: what it opens with, the sums it shows while lines are typed, the
// project's unbilled hours turned into lines, and the save — a new invoice or an edit, with its
// booking and the imported hours marked billed, all in one transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Prosjekt.h"
#include "data/poster/Salg.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"
#include "regler/Fakturalinje.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::faktura {

inline constexpr int kStandardBetalingsfrist = 14;
inline constexpr const char* kUgyldigFaktura = "Velg kunde og legg til minst én gyldig linje.";
inline constexpr const char* kNullMvaAdvarsel = "Linjen har 0 % MVA. Er salget fritatt eller utenfor avgiftsområdet?";

// A line as the editor holds it: the number fields may be empty while the owner types.
struct Utkastlinje {
    std::string beskrivelse;
    std::optional<grunn::Desimal> antall;  // empty counts as 1
    std::string enhet = "stk";
    std::optional<grunn::Desimal> prisPerEnhet;  // empty counts as 0
    grunn::Desimal mvaSats;
    std::optional<grunn::Desimal> rabattProsent;  // empty counts as 0
    // The hour entries an import summed into this line; they go with it until it is saved, so an
    // edited text or price still marks them billed and a removed line leaves them unbilled.
    std::vector<std::int64_t> timeIder;
    // The stored line of the edited invoice this line was opened from: the entries it carried
    // stay with it through the save.
    std::optional<std::int64_t> linjeId;
};

// A new line's VAT rate as the company's registration decides it.
bool erMvaRegistrert(db::Tilkobling& db);
grunn::Desimal standardMvaSats(db::Tilkobling& db);

struct Aapning {
    std::vector<data::Kunde> kunder;           // by name
    std::int64_t nesteFakturanummer = 0;       // an offer; the number is allocated at save
    std::vector<data::Prosjekter> prosjekter;  // the active ones, by name
    int betalingsfristDager = kStandardBetalingsfrist;
    std::string iDag;                // a new invoice's date: the core's clock, not the page's
    grunn::Desimal standardMvaSats;  // a new line's rate
};

struct Datoer {
    std::string fakturadato, forfallsdato;
};

// For a new invoice the settings' payment days (14 without a settings row); for an edited one
// the days from its invoice date to its due date, 14 when that is not positive.
Aapning aapne(db::Tilkobling& db, const grunn::Klokke& klokke, const std::optional<Datoer>& redigert = std::nullopt);
int betalingsfristForRedigert(const Datoer& d);

// The line as it counts: the empty fields filled in, VAT 0 under reverse charge.
regler::Linjegrunnlag grunnlag(const Utkastlinje& l, bool reverseCharge);
// The line as it is saved, with the empty fields as they counted: an invoice, quote or template line.
template <class L>
L lagretLinje(const Utkastlinje& l, bool reverseCharge) {
    const auto g = grunnlag(l, reverseCharge);
    L ut;
    ut.beskrivelse = l.beskrivelse;
    ut.antall = g.antall;
    ut.enhet = l.enhet;
    ut.prisPerEnhet = g.prisPerEnhet;
    ut.mvaSats = g.mvaSats;
    ut.rabattProsent = g.rabattProsent;
    return ut;
}
bool erGyldigLinje(const Utkastlinje& l);  // kept on save: a non-blank description and a price other than zero
bool erGyldig(const std::optional<std::int64_t>& kundeId, const std::vector<Utkastlinje>& linjer);

// The editor lines' sums by the invoice rules, each line counted as it is saved.
regler::FakturaSummer utkastsummer(const std::vector<Utkastlinje>& linjer, bool reverseCharge);

struct Summer {
    std::vector<grunn::Desimal> linjesummer;  // quantity × price less the discount, unrounded
    regler::FakturaSummer totalt;
    bool gyldig = false;
    // kNullMvaAdvarsel when a VAT-registered company would book a line that is saved at 0 %
    // without reverse charge: the owner confirms before booking that the sale is exempt.
    std::optional<std::string> nullMvaAdvarsel;
};
Summer beregn(const std::optional<std::int64_t>& kundeId, const std::vector<Utkastlinje>& linjer, bool reverseCharge,
              bool mvaRegistrert = false);

// A project's unbilled billable hours: the summary box and the lines an import adds.
struct Timeimport {
    std::vector<std::int64_t> ider;  // every entry in the list, oldest first
    std::string antallTekst;  // "<n> ufakturerte timeføringer på dette prosjektet" (one: "ufakturert timeføring")
    std::string totalTekst;   // "Totalt <hours> t — verdi <value> kr", in nb-NO figures
    std::vector<Utkastlinje> linjer;  // one per (date, rate), in order of first appearance, with their entries
};
Timeimport timeimport(const std::vector<data::Timeregistrering>& timer, const grunn::Desimal& mvaSats);
Timeimport timeimport(db::Tilkobling& db, std::int64_t prosjektId);

struct Lagring {
    std::optional<std::int64_t> fakturaId;  // set when an existing invoice is edited
    std::optional<std::int64_t> kundeId;
    std::string fakturadato;
    std::int64_t betalingsfristDager = kStandardBetalingsfrist;  // 0: an emptied field, due on the invoice date
    std::optional<std::int64_t> prosjektId;
    std::string deresReferanse, notat;
    bool reverseCharge = false;
    std::vector<Utkastlinje> linjer;  // a saved line's timeIder are marked billed
    bool bokfor = false;
};

struct Lagret {
    std::int64_t fakturaId = 0;
    std::int64_t nummer = 0;  // the number written, which may differ from the one offered
    std::optional<std::string> bilagsnummer;
};

// Throws BrakvoFeil (kode ugyldig_faktura) with kUgyldigFaktura before anything is written, and
// the posting services' errors; any failure leaves the books as they were.
Lagret lagre(db::Tilkobling& db, const grunn::Klokke& klokke, const Lagring& l);

}  // namespace brakvo::faktura
