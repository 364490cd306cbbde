#pragma once
// The voucher entry form's rules: the live balance, the validation in its fixed order, and the
// save that writes the voucher with its lines and its receipt in one transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/BilagDb.h"
#include "db/Db.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::bilag {

struct Skjemalinje {
    std::optional<std::int64_t> kontoId;
    std::optional<grunn::Desimal> debet;
    std::optional<grunn::Desimal> kredit;
    std::optional<std::int64_t> mvaKode;  // none: the account's own code

    bool harBeloep() const;
    bool erGyldig() const;  // an account and a debit or credit other than 0

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("kontoId", "", s.kontoId);
        f("debet", "", s.debet);
        f("kredit", "", s.kredit);
        f("mvaKode", "", s.mvaKode);
    }
};

struct Skjemabalanse {
    grunn::Desimal sumDebet;
    grunn::Desimal sumKredit;
    grunn::Desimal differanse;  // debit − credit
    bool balanserer = false;
    std::int64_t antallGyldigeLinjer = 0;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("sumDebet", "", s.sumDebet);
        f("sumKredit", "", s.sumKredit);
        f("differanse", "", s.differanse);
        f("balanserer", "", s.balanserer);
        f("antallGyldigeLinjer", "", s.antallGyldigeLinjer);
    }
};

// An empty amount counts as 0; balanced means equal sums and a debit sum above 0.
Skjemabalanse beregnBalanse(const std::vector<Skjemalinje>& linjer);

struct Valideringsgrunnlag {
    std::string beskrivelse;
    bool postert = false;
    bool balanserer = false;
    std::int64_t antallGyldigeLinjer = 0;
    bool harBilagsnummer = true;
};

// The first failing message, or none.
std::optional<std::string> validerBilag(const Valideringsgrunnlag& g);

class BilagsskjemaFeil : public grunn::BrakvoFeil {
public:
    BilagsskjemaFeil(const std::string& melding, std::string kode) : grunn::BrakvoFeil(melding, std::move(kode)) {}
};

struct Kvitteringsfil {
    std::string filnavn;
    db::Blob data;
    std::string mimeType;
};

struct Bilagsskjema {
    std::string dato;
    std::string beskrivelse;
    std::optional<std::int64_t> prosjektId;
    bool postert = false;
    std::vector<Skjemalinje> linjer;
    std::optional<Kvitteringsfil> kvittering;
    std::optional<std::string> leverandor;  // the vendor read from the receipt, learned at save
};

struct LagretBilag {
    std::int64_t id = 0;
    std::string nummer;  // the number allocated at save, which may differ from the one offered
    std::optional<std::int64_t> vedleggId;
};

// Validates, then writes the voucher (the year's next number taken inside the write), its lines
// with the code each line carries (its account's when the owner chose none; an unknown code is
// refused), and the receipt. A draft keeps lines that have an amount but no
// account yet; a voucher to be posted with such a line is refused. Nothing is written on failure.
LagretBilag lagreBilag(db::Tilkobling& db, const grunn::Klokke& klokke, const Bilagsskjema& skjema);

}  // namespace brakvo::bilag
