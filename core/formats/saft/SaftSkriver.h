#pragma once
// The SAF-T Financial file, Norwegian profile 1.30, written as a stream over plain records: the
// header, the master files, then the journal one transaction at a time, so a year of any size is
// written in flat memory. Texts are cut to the schema's lengths and carry no control characters;
// amounts have two decimals; a line's amount stands on exactly one side.
#include <cstdint>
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

struct SaftLinjeMva {
    int kode = 0;
    grunn::Desimal prosent;
    grunn::Desimal grunnlag;  // positive
    grunn::Desimal beloep;    // positive, on the line's side
};

struct SaftLinje {
    std::int64_t id = 0;
    std::int64_t kontonummer = 0;
    std::string dato;
    std::string beskrivelse;
    grunn::Desimal beloep;  // rounded to øre; debit positive, credit negative, 0 as debit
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
    grunn::Desimal totalDebet;
    grunn::Desimal totalKredit;
};

// The amount as the file writes it: two decimals, halves away from zero, no sign.
std::string saftBeloep(const grunn::Desimal& d);

class SaftSkriver {
public:
    explicit SaftSkriver(std::ostream& ut);

    void hode(const SaftHode& h);
    void kontoer(const std::vector<SaftKonto>& kontoer);
    void kunder(const std::vector<SaftKunde>& kunder);
    // Written only when it has codes; closes the master files.
    void mvaTabell(const std::vector<SaftMvaKode>& koder);
    void journal(const SaftJournal& j, std::int64_t aar);
    void transaksjon(const SaftTransaksjon& t);
    void ferdig();

private:
    void adresse(const SaftAdresse& a);
    void tekst(const char* navn, const std::string& verdi, std::size_t maks);
    void beloep(const char* navn, const grunn::Desimal& d);

    grunn::XmlSkriver xml_;
};

}  // namespace brakvo::saft
