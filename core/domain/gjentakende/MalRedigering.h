#pragma once
// The template editor's rules: what it opens with, the sum per invoice it shows, and the save of
// a new or an edited template with its lines in one transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Salg.h"
#include "domain/faktura/FakturaRedigering.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::gjentakende {

struct Malaapning {
    std::vector<data::Kunde> kunder;  // by name
    std::string iDag;                 // a new template's start and next date
    grunn::Desimal standardMvaSats;   // a new line's rate, as in the invoice editor

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("kunder", "", s.kunder);
        f("iDag", "", s.iDag);
        f("standardMvaSats", "", s.standardMvaSats);
    }
};
Malaapning aapne(db::Tilkobling& db, const grunn::Klokke& klokke);

// Including VAT, by the invoice line rules: what each generated invoice will total.
grunn::Desimal sumPerFaktura(const std::vector<faktura::Utkastlinje>& linjer);

struct Lagring {
    std::optional<std::int64_t> malId;  // set when an existing template is edited
    std::optional<std::int64_t> kundeId;
    std::string navn, frekvens, startDato, sluttDato, nesteDato;  // an empty end date: no end
    std::optional<std::int64_t> forfallsdager;                    // empty or below 1 counts as 1
    std::string vaarReferanse, deresReferanse, notat;
    std::vector<faktura::Utkastlinje> linjer;
};

// The editor's checks in its order ("Velg en kunde", "Skriv et navn for malen", "Legg til minst
// én linje", "Linje <n> mangler beskrivelse"), then the frequency and the dates, before anything
// is written. An edit keeps the template's active flag, internal note and counters. Returns the id.
std::int64_t lagre(db::Tilkobling& db, const grunn::Klokke& klokke, const Lagring& l);

}  // namespace brakvo::gjentakende
