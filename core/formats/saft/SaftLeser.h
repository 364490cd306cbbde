#pragma once
// Reads a SAF-T Financial file written by any system (the 1.10 and the 1.30 structure) as a
// stream: the company and period from the header, each account and each transaction handed on as
// soon as it is read, so a file of any size is read in flat memory. Elements are found by their
// local name whatever namespace they carry. The file is untrusted: a DOCTYPE (and so any entity
// declaration) is refused, nothing is fetched from the network, the size is capped, and the
// declared encoding is honoured.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grunn/BrakvoFeil.h"
#include "grunn/Desimal.h"

namespace brakvo::saft {

class SaftLesFeil : public grunn::BrakvoFeil {
public:
    explicit SaftLesFeil(const std::string& melding) : grunn::BrakvoFeil(melding, "ugyldig_fil") {}
};

inline constexpr std::uint64_t kMaksSaftBytes = 1ull << 30;  // 1 GiB

struct LestFirma {
    std::string organisasjonsnummer, navn, adresse, postnummer, poststed, epost, telefon, bankkonto;
};

struct LestKonto {
    std::int64_t nummer = 0;
    std::string navn;
    std::int64_t klasse = 0;
    grunn::Desimal inngaaendeSaldo;  // debit minus credit
};

struct LestLinje {
    std::optional<std::int64_t> kontoNummer;  // none when the AccountID holds no account number
    std::string kontoTekst;                   // the AccountID as written, for messages
    std::string beskrivelse;
    grunn::Desimal debet;
    grunn::Desimal kredit;
    // As written: the source system's own code, and the standard code when the line gives one.
    std::string taxCode;
    std::string standardTaxCode;
};

struct LestTransaksjon {
    std::string transactionId;
    std::string systemId;
    std::string dato;
    std::string beskrivelse;
    std::int64_t aar = 0;
    std::vector<LestLinje> linjer;
    std::optional<std::string> feil;  // a value that cannot be read; the transaction is not posted
};

struct LestHode {
    LestFirma firma;
    // The selection's dates, else the first and last day of its periods; empty when it has neither.
    std::string startDato;
    std::string sluttDato;
    // The file's tax table: the source system's TaxCode → its StandardTaxCode.
    std::map<std::string, std::string> mvaTabell;
    std::vector<std::string> feil;  // accounts whose values could not be read
};

// One element (a Company, Account or Transaction) is read whole into memory, so its size is
// bounded: a file whose element is larger is refused with a message naming it.
struct SaftGrenser {
    std::uint64_t maksBytes = kMaksSaftBytes;
    std::int64_t maksNoder = 200000;             // elements and texts in one element
    std::uint64_t maksElementbytes = 16u << 20;  // its names and texts
};

struct SaftMottak {
    std::function<void(const LestKonto&)> konto;
    std::function<void(LestTransaksjon&&)> transaksjon;  // transactions without lines are not handed on
    // Each entry of the tax table (TaxCode, StandardTaxCode), before the entries that use it.
    std::function<void(const std::string&, const std::string&)> mvaKode;
};

// Throws SaftLesFeil: "Kunne ikke tolke SAF-T XML: <the parser's message in Norwegian> (linje n)",
// a refused DOCTYPE, a file or an element over its cap, and "SAF-T mangler Company-element".
LestHode lesSaft(const std::filesystem::path& fil, const SaftMottak& mottak, const SaftGrenser& grenser = {});
LestHode lesSaftTekst(std::string_view xml, const SaftMottak& mottak, const SaftGrenser& grenser = {});

// The account number of an AccountID: the digits before the first ":" ("1500:10023" is 1500);
// nothing for any other text or a number of more than nine digits.
std::optional<std::int64_t> kontonummerFraId(std::string_view accountId);

}  // namespace brakvo::saft
