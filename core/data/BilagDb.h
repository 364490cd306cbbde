#pragma once
// The one way vouchers and their lines are written: numbers handed out inside the write, posted
// vouchers checked for accounts and balance, a trash for deleted vouchers, and corrections of
// posted vouchers only by reversal.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/poster/Bilag.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"

namespace brakvo::data {

class BilagFeil : public grunn::BrakvoFeil {
public:
    BilagFeil(const std::string& melding, std::string kode) : grunn::BrakvoFeil(melding, std::move(kode)) {}
};

struct Bilagsnummer {
    std::int64_t sekvens = 0;
    std::string nummer;  // "<sekvens>-<år>"
};

struct OpprettetBilag {
    std::int64_t id = 0;
    std::string nummer;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "", s.id);
        f("nummer", "", s.nummer);
    }
};

struct HerreloestBilag {
    Bilag bilag;
    std::vector<Bilagslinje> linjer;
    std::vector<Bilagslinje> utenKonto;
};

// One account id for the only line without account, or one id per such line in line order.
using Rettingskontoer = std::variant<std::int64_t, std::vector<std::optional<std::int64_t>>>;

struct Rettingslinjer {
    std::vector<Bilagslinje> reversering;
    std::vector<Bilagslinje> korrekt;
};

struct Rettingsresultat {
    std::string motbilag;
    std::string korrigert;
};

using LinjerPerBilag = std::map<std::int64_t, std::vector<Bilagslinje>>;

class BilagDb {
public:
    BilagDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::vector<Bilag> alle();
    std::vector<Bilag> slettede();
    std::int64_t antallSlettede();
    std::vector<Bilag> iAar(std::int64_t aar);
    std::optional<Bilag> finn(std::int64_t id);
    std::optional<Bilag> finnByNummer(const std::string& nummer);
    std::vector<Bilagslinje> linjer(std::int64_t bilagId);
    LinjerPerBilag linjerPerBilag(std::optional<std::int64_t> aar = std::nullopt);
    LinjerPerBilag linjerPerBilagSlettede();
    Bilagsnummer nesteBilagsnummer(std::int64_t aar);
    std::vector<HerreloestBilag> finnHerreloese();
    std::int64_t antallHerreloese();

    // The voucher and its lines in one transaction; the number is taken inside it unless the
    // voucher brings its own.
    OpprettetBilag opprett(const NyttBilag& bilag);
    // Vouchers that bring their own numbers (an import's), each checked as `opprett` checks it and
    // all written in one transaction by a few statements for them all: all or none.
    std::vector<OpprettetBilag> opprettFlere(const std::vector<NyttBilag>& bilag);
    void poster(std::int64_t id);
    void slett(std::int64_t id);
    void gjenopprett(std::int64_t id);
    void endeligSlett(std::int64_t id);
    std::int64_t tomPapirkurv();
    std::string reverser(std::int64_t id);
    // A voucher counts as cancelled while a reversal of it lies outside the trash.
    bool erReversert(const std::string& nummer);
    // The number of that reversal, if any.
    std::optional<std::string> reversertAv(const std::string& nummer);
    Rettingsresultat rettHerreloestBilag(std::int64_t id, const Rettingskontoer& kontoer);
    static Rettingslinjer byggRettingsLinjer(const std::vector<Bilagslinje>& linjer, const Rettingskontoer& kontoer);

private:
    // What a voucher must hold to be written, checked before anything is.
    void kontroller(const NyttBilag& bilag);

    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

}  // namespace brakvo::data
