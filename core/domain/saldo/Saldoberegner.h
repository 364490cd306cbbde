#pragma once
// The balance engine: opening balances per account and year, the year's posted movements, the
// trial balance, the year's result, the year-end roll-forward and the general-ledger lines.
// Balances count posted vouchers outside the trash by accounting year, never by date.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Grunndata.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"
#include "regler/Kontonumre.h"

namespace brakvo::saldo {

struct KontoSaldo {
    data::Konto konto;
    grunn::Desimal inngaaendeBalanse;  // debit positive, credit negative
    grunn::Desimal sumDebet;
    grunn::Desimal sumKredit;
    grunn::Desimal utgaaendeBalanse;  // inngaaendeBalanse + sumDebet − sumKredit

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("konto", "", s.konto);
        f("inngaaendeBalanse", "", s.inngaaendeBalanse);
        f("sumDebet", "", s.sumDebet);
        f("sumKredit", "", s.sumKredit);
        f("utgaaendeBalanse", "", s.utgaaendeBalanse);
    }
};

// The year's balances and its result, from one reading of the year.
struct SaldoerOgResultat {
    std::vector<KontoSaldo> saldoer;
    grunn::Desimal aarsresultat;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("saldoer", "", s.saldoer);
        f("aarsresultat", "", s.aarsresultat);
    }
};

KontoSaldo lagSaldo(const data::Konto& konto, grunn::Desimal inngaaende, grunn::Desimal debet, grunn::Desimal kredit);

struct HovedbokLinje {
    std::string bilagNr;
    std::string dato;
    std::string beskrivelse;    // the voucher's text
    std::string spesifikasjon;  // the line's text
    grunn::Desimal debet;
    grunn::Desimal kredit;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("bilagNr", "", s.bilagNr);
        f("dato", "", s.dato);
        f("beskrivelse", "", s.beskrivelse);
        f("spesifikasjon", "", s.spesifikasjon);
        f("debet", "", s.debet);
        f("kredit", "", s.kredit);
    }
};

struct Aarsskifte {
    std::int64_t aar = 0;         // the year opened
    std::int64_t antall = 0;      // opening balances written
    grunn::Desimal resultatFort;  // the previous year's result carried to 2050

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("aar", "", s.aar);
        f("antall", "", s.antall);
        f("resultatFort", "", s.resultatFort);
    }
};

// An opening balance typed for a year after the first (by the owner, an import or another
// program) that is not what the year before closed with. The books use the carried one; the
// typed one is shown beside it wherever the year's figures are.
struct IbAvvik {
    data::Konto konto;
    grunn::Desimal lagret;  // as typed
    grunn::Desimal fort;    // the year before's closing balance (for 2050 less its result)
};

// "Inngående saldo 2025 for konto 1920 Bankinnskudd er lagt inn som 12000, men 2024 sluttet på
// 6000: tallene bygger på 6000."
std::string ibAvvikTekst(const IbAvvik& avvik, std::int64_t aar);

// An opening balance that differs as the screens name it.
struct IbAvvikVisning {
    std::int64_t kontonummer = 0;
    std::string kontonavn;
    grunn::Desimal lagret, fort;
    std::string melding;  // ibAvvikTekst

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("kontonummer", "", s.kontonummer);
        f("kontonavn", "", s.kontonavn);
        f("lagret", "", s.lagret);
        f("fort", "", s.fort);
        f("melding", "", s.melding);
    }
};
IbAvvikVisning ibAvvikVisning(const IbAvvik& avvik, std::int64_t aar);

struct ImportertInngaaende {
    std::optional<std::int64_t> regnskapsaarSatt;
    std::vector<std::string> feil;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("regnskapsaarSatt", "", s.regnskapsaarSatt);
        f("feil", "", s.feil);
    }
};

class AarsskifteFeil : public grunn::BrakvoFeil {
public:
    explicit AarsskifteFeil(const std::string& melding, const std::string& kode = "mangler_konto")
        : grunn::BrakvoFeil(melding, kode) {}
};

class Saldoberegner {
public:
    Saldoberegner(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    // The year of the company's regnskapsaarStart, else the current calendar year; read afresh.
    std::int64_t forsteRegnskapsaar();
    // The year of the company's regnskapsaarStart; none while no company or no date is set.
    std::optional<std::int64_t> firmaetsForsteAar();
    // Up to the first accounting year: the per-year row, else the legacy column in the first
    // year, else 0. After it: the year before's closing balance for a balance-sheet account
    // (2050 also takes the year before's result), 0 for a result account, whatever rows the
    // year-end wrote or was typed: a year opens where the year before closed, however late a
    // posting into that year came.
    grunn::Desimal hentInngaaendeBalanse(const data::Konto& konto, std::int64_t aar);
    // The same for every account: account id → opening balance, the accounts at 0 left out.
    std::shared_ptr<const std::map<std::int64_t, grunn::Desimal>> inngaaendeBalanser(std::int64_t aar);
    // The year's typed opening balances that differ from the carried ones, by account number.
    std::vector<IbAvvik> ibAvvik(std::int64_t aar);
    KontoSaldo beregnKontoSaldo(const data::Konto& konto, std::int64_t aar,
                                const std::optional<grunn::Desimal>& inngaaende = std::nullopt);
    // Every account (active or not, by number) whose opening balance or movements are not 0.
    std::vector<KontoSaldo> beregnSaldoer(std::int64_t aar);
    // Positive = profit: minus the closing balances of the accounts from 3000 up.
    grunn::Desimal beregnAarsresultat(std::int64_t aar,
                                      const std::optional<std::vector<KontoSaldo>>& saldoer = std::nullopt);
    // Whether the year-end into the year has been run (an opening balance typed for it is no
    // year-end: the year still opens from the one before).
    bool harInngaaendeBalanse(std::int64_t aar);
    // Carries the balance-sheet accounts of aar − 1 into aar, with the result into 2050; one write.
    // The years close in order: refused while the year-end into aar − 1 (after the first year)
    // has not been run.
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
