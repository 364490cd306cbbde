#pragma once
// The balance engine: opening balances per account and year, the year's posted movements, the
// trial balance, the year's result, the year-end roll-forward and the general-ledger lines.
// Balances count posted vouchers outside the trash by accounting year, never by date.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Grunndata.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::saldo {

struct KontoSaldo {
    data::Konto konto;
    grunn::Desimal inngaaendeBalanse;  // debit positive, credit negative
    grunn::Desimal sumDebet;
    grunn::Desimal sumKredit;
    grunn::Desimal utgaaendeBalanse;  // inngaaendeBalanse + sumDebet − sumKredit
};

KontoSaldo lagSaldo(const data::Konto& konto, grunn::Desimal inngaaende, grunn::Desimal debet, grunn::Desimal kredit);

struct HovedbokLinje {
    std::string bilagNr;
    std::string dato;
    std::string beskrivelse;    // the voucher's text
    std::string spesifikasjon;  // the line's text
    grunn::Desimal debet;
    grunn::Desimal kredit;
};

struct Aarsskifte {
    std::int64_t antall = 0;      // opening balances written
    grunn::Desimal resultatFort;  // the previous year's result carried to 2050
};

struct ImportertInngaaende {
    std::optional<std::int64_t> regnskapsaarSatt;
    std::vector<std::string> feil;
};

class AarsskifteFeil : public grunn::BrakvoFeil {
public:
    explicit AarsskifteFeil(const std::string& melding) : grunn::BrakvoFeil(melding, "mangler_konto") {}
};

class Saldoberegner {
public:
    Saldoberegner(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    // The year of the company's regnskapsaarStart, else the current calendar year; read afresh.
    std::int64_t forsteRegnskapsaar();
    // The year of the company's regnskapsaarStart; none while no company or no date is set.
    std::optional<std::int64_t> firmaetsForsteAar();
    // The per-year row, else the legacy column in the first accounting year, else 0.
    grunn::Desimal hentInngaaendeBalanse(const data::Konto& konto, std::int64_t aar);
    KontoSaldo beregnKontoSaldo(const data::Konto& konto, std::int64_t aar,
                                const std::optional<grunn::Desimal>& inngaaende = std::nullopt);
    // Every account (active or not, by number) whose opening balance or movements are not 0.
    std::vector<KontoSaldo> beregnSaldoer(std::int64_t aar);
    // Positive = profit: minus the closing balances of the accounts from 3000 up.
    grunn::Desimal beregnAarsresultat(std::int64_t aar,
                                      const std::optional<std::vector<KontoSaldo>>& saldoer = std::nullopt);
    bool harInngaaendeBalanse(std::int64_t aar);
    // Carries the balance-sheet accounts of aar − 1 into aar, with the result into 2050; one write.
    Aarsskifte kjorAarsskifte(std::int64_t aar);
    // After a ledger import: moves the first accounting year back to the first imported year when
    // needed and rolls every year after it up to the last imported one forward, collecting
    // failures per year.
    ImportertInngaaende settInngaaendeFraImport(const std::vector<std::int64_t>& aar);
    // The account's counted lines of the year by voucher date, then sequence number.
    std::vector<HovedbokLinje> hentHovedbokLinjer(std::int64_t kontoId, std::int64_t aar);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;
};

}  // namespace brakvo::saldo
