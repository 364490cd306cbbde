#pragma once
// Small builders for the sales-side tests: a customer row, invoice and template lines, and a
// trigger that fails an insert part-way through a multi-row write.
#include <cstdint>
#include <string>

#include "data/poster/Salg.h"
#include "db/Db.h"

namespace brakvo::test {

std::int64_t leggTilKunde(db::Tilkobling& db, std::int64_t nummer, const std::string& navn = "Kunde AS");
data::Fakturalinje fakturalinje(const std::string& tekst, const char* antall, const char* pris, const char* mva = "25",
                                const char* rabatt = "0");
data::Faktura fakturahode(std::optional<std::int64_t> kundeId, const std::string& dato = "2026-03-01");
// Every insert into `tabell` whose beskrivelse is "FEIL" aborts with "injisert feil".
void feilVedBeskrivelse(db::Tilkobling& db, const std::string& tabell);
std::int64_t antallRader(db::Tilkobling& db, const std::string& tabell);

}  // namespace brakvo::test
