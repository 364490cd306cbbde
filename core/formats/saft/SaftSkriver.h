#pragma once
// The SAF-T Financial file, Norwegian profile 1.30, written as a stream over plain records: the
// header, the master files, then the journal. Its transactions are written apart first, one at a
// time, while the sums the header states are gathered, and taken in at the journal's place, so a
// year of any size is written in flat memory from one read of the books. Texts are cut to the schema's lengths and
// carry no control characters, except a telephone number or an e-mail address, which is left out when too long (a cut
// one would reach someone else); amounts have two decimals; a line's amount stands on exactly one side.
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/saft/Grupperinger.h"
#include "grunn/Desimal.h"
#include "grunn/XmlSkriver.h"

namespace brakvo::saft {

struct SaftAdresse {
    std::string gate;
    std::string poststed;  // written in capitals
    std::string postnummer;
    std::string land = "Norge";  // as the owner wrote it; its ISO code is written, none when unknown
};

struct SaftFirma {
    std::string organisasjonsnummer;
    std::string navn;
    SaftAdresse adresse;
    std::string telefon;
    std::string epost;
    std::string bankkonto;  // none when empty
};

struct SaftHode {
    std::int64_t aar = 0;
    std::string opprettetDato;  // YYYY-MM-DD
    SaftFirma firma;
};

struct SaftKonto {
    std::int64_t nummer = 0;
    std::string navn;
    Gruppering gruppering;
    grunn::Desimal inngaaende;  // debit positive
    grunn::Desimal utgaaende;
};

struct SaftKunde {
    std::string organisasjonsnummer;  // none when empty
    std::string navn;
    SaftAdresse adresse;
    std::int64_t kundenummer = 0;
};

struct SaftMvaKode {
    int kode = 0;
    std::string navn;
    std::optional<grunn::Desimal> prosent;  // none for a code without a rate
    std::string standardTaxCode;
};

// An amount in øre: the file's amounts have two decimals, and a year's lines are many.
using Ore = std::int64_t;

struct SaftLinjeMva {
    int kode = 0;
    std::string prosent;  // with two decimals: "25.00"
    Ore grunnlag = 0;     // positive
    Ore beloep = 0;       // positive, on the line's side
};

struct SaftLinje {
    std::int64_t id = 0;
    std::int64_t kontonummer = 0;
    std::string dato;
    std::string beskrivelse;
    Ore beloep = 0;  // debit positive, credit negative, 0 as debit
    std::optional<SaftLinjeMva> mva;
};

struct SaftTransaksjon {
    std::string nummer;
    int periode = 0;
    std::int64_t aar = 0;
    std::string dato;
    std::string beskrivelse;
    std::string systemdato;
    std::string posteringsdato;
    std::int64_t id = 0;
    std::vector<SaftLinje> linjer;
};

struct SaftJournal {
    std::int64_t antall = 0;
    Ore totalDebet = 0;
    Ore totalKredit = 0;
};

// The amount as the file writes it: two decimals, halves away from zero, no sign.
std::string saftBeloep(const grunn::Desimal& d);
std::string saftBeloep(Ore ore);

// The journal's transactions, into a stream of their own (a spool), for SaftSkriver::journal.
class SaftTransaksjonsskriver {
public:
    explicit SaftTransaksjonsskriver(std::ostream& ut);
    void transaksjon(const SaftTransaksjon& t);
    // Everything written is in the stream afterwards.
    void ferdig();

private:
    grunn::XmlSkriver xml_;
};

class SaftSkriver {
public:
    explicit SaftSkriver(std::ostream& ut);

    void hode(const SaftHode& h);
    void kontoer(const std::vector<SaftKonto>& kontoer);
    void kunder(const std::vector<SaftKunde>& kunder);
    // Written only when it has codes; closes the master files.
    void mvaTabell(const std::vector<SaftMvaKode>& koder);
    // The journal with the transactions a SaftTransaksjonsskriver wrote, read from the start of
    // `transaksjoner`.
    void journal(const SaftJournal& j, std::int64_t aar, std::istream& transaksjoner);
    void ferdig();

private:
    grunn::XmlSkriver xml_;
};

}  // namespace brakvo::saft
