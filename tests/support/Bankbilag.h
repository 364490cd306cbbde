#pragma once
// A posted voucher of 2026 with one line on the bank (1920), committed by a connection of its own
// to the file, as the assistant's connector writes beside the program.
#include <cstdint>
#include <filesystem>
#include <string>

#include "db/Db.h"

namespace brakvo::test {

inline void bankbilagUtenfra(const std::filesystem::path& fil, std::int64_t nummer, const std::string& dato,
                             const std::string& debet) {
    auto connector = db::Tilkobling::aapne(fil);
    db::Transaksjon t(*connector);
    const auto bilag = connector->kjor(
        "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)"
        " VALUES ($1, $2, 2026, $3, 'Utenfra', 1, '2026-01-02T08:00:00Z')",
        {std::to_string(nummer) + "-2026", nummer, dato});
    connector->kjor(
        "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)"
        " VALUES ($1, (SELECT id FROM konto WHERE nummer = 1920), $2, '0', 'Bank')",
        {bilag.lastInsertId, debet});
    t.commit();
}

}  // namespace brakvo::test
