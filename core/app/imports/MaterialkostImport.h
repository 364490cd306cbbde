#pragma once
// A purchase history from a building-supply chain as CSV: each purchase line becomes one posted
// voucher, cost account against bank. The columns are guessed from the headers and the owner
// corrects the guess; the core reads the file again for the preview and the import, so what is
// posted is what the preview showed. A return (a negative amount) reduces the cost.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/imports/Fremdrift.h"
#include "db/Db.h"
#include "formats/csv/CsvLeser.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::imports {

struct MaterialkostKolonner {
    std::optional<std::size_t> dato, beskrivelse, belop, mva;
};

// By keywords in the headers; the VAT column is never the one taken for the amount.
MaterialkostKolonner finnMaterialkostKolonner(const std::vector<std::string>& headers);

// "2025-03-07…", "7.3.2025", "07/03/25"; only dates that exist.
std::optional<std::string> lesMaterialkostDato(const std::string& tekst);

struct MaterialkostRad {
    std::int64_t linjenr = 0;
    std::string dato;
    std::string beskrivelse;
    grunn::Desimal belop;      // gross, VAT included; negative for a return
    grunn::Desimal mva;        // with the amount's sign; 0 when the file gives none
    std::int64_t mvaKode = 0;  // the input code whose rate gives that VAT on the net to the øre
};

struct HoppetOverRad {
    std::int64_t linjenr = 0;
    std::string aarsak;
};

struct MaterialkostForhaandsvisning {
    std::vector<MaterialkostRad> rader;
    std::vector<HoppetOverRad> hoppetOver;
};

// Refuses columns left unassigned: "Velg minst dato, beskrivelse og beløp før du fortsetter." For a
// VAT-registered company a row whose VAT fits no single rate of the VAT table (a receipt of mixed
// rates, a typing error) is named among the rows passed over rather than posted on a guessed code.
MaterialkostForhaandsvisning byggMaterialkostForhaandsvisning(const csv::CsvFil& fil, const MaterialkostKolonner& k,
                                                              bool mvaRegistrert = true);

struct MaterialkostValg {
    std::optional<std::int64_t> kostnadskontoId;
    std::optional<std::int64_t> bankkontoId;
    std::optional<std::int64_t> prosjektId;
};

struct MaterialkostResultat {
    std::int64_t antallOpprettet = 0;
    std::int64_t antallFantes = 0;  // already in the books from an earlier run
    std::vector<std::string> feil;
};

// The rows of the preview whose line numbers are chosen, in file order. For a VAT-registered
// company the VAT goes to the input account of the row's rate and the cost line carries its code;
// otherwise the gross amount is the cost.
MaterialkostResultat importerMaterialkost(db::Tilkobling& db, const grunn::Klokke& klokke,
                                          const std::vector<MaterialkostRad>& rader, const MaterialkostValg& valg,
                                          const Importfremdrift& fremdrift = {});

}  // namespace brakvo::imports
