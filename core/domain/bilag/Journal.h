#pragma once
// What the voucher journal shows: each voucher with its money movement, its attachment count,
// the trash and repair counts, a voucher's detail with its sums, and the trash with its amounts.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/BilagDb.h"
#include "data/poster/Bilag.h"
#include "db/Db.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::bilag {

struct Bevegelse {
    grunn::Desimal beloep;     // the sum of the debits
    grunn::Desimal bankNetto;  // debit − credit over the bank-account lines (1900–1929)
    std::string type;          // "inn", "ut" or "balanse"
};

Bevegelse beregnBevegelse(const std::vector<data::Bilagslinje>& linjer, const std::set<std::int64_t>& bankKontoIder);

struct JournalRad {
    data::Bilag bilag;
    Bevegelse bev;
    std::int64_t vedleggAntall = 0;
};

struct Journal {
    std::vector<JournalRad> bilag;  // those the search finds, highest sequence number first, the trash left out
    std::int64_t antall = 0;        // every voucher outside the trash, found or not
    std::int64_t antallSlettede = 0;
    std::int64_t antallHerreloese = 0;
};

// Matches what the row shows: number, description, the date as stored and as "18.03.2026", and
// the amount as "1 250,00 kr".
bool treffer(const JournalRad& rad, std::string_view sok);
Journal hentJournal(db::Tilkobling& db, const grunn::Klokke& klokke, std::string_view sok = {});

struct Detaljlinje {
    data::Bilagslinje linje;
    std::optional<std::int64_t> kontoNummer;
    std::string kontoNavn;
};

struct Bilagsdetalj {
    data::Bilag bilag;
    std::vector<Detaljlinje> linjer;
    grunn::Desimal sumDebet;
    grunn::Desimal sumKredit;
    std::vector<data::Vedlegg> vedlegg;
    std::optional<std::string> reversertAv;  // the live reversal's number: no second one is offered
};

Bilagsdetalj hentDetalj(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t bilagId);

struct PapirkurvRad {
    data::Bilag bilag;
    grunn::Desimal beloep;  // the sum of the debits
};

// Latest deletion first.
std::vector<PapirkurvRad> hentPapirkurv(db::Tilkobling& db, const grunn::Klokke& klokke);

}  // namespace brakvo::bilag
