#pragma once
// The trial balance and a page of an account's ledger as the reports screen is sent them: each
// account's fields beside its figures, with the class it belongs to.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/rapporter/Regnskapsrapporter.h"
#include "domain/saldo/Hovedbok.h"

namespace brakvo::rapporter {

struct Saldosum {
    grunn::Desimal inngaaendeBalanse, sumDebet, sumKredit, utgaaendeBalanse;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("inngaaendeBalanse", "", s.inngaaendeBalanse);
        f("sumDebet", "", s.sumDebet);
        f("sumKredit", "", s.sumKredit);
        f("utgaaendeBalanse", "", s.utgaaendeBalanse);
    }
};

struct Saldorad {
    std::int64_t kontoId = 0;
    std::int64_t nummer = 0;
    std::string navn;
    std::string klasseNavn;  // "Eiendeler"
    Saldosum tall;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("kontoId", "", s.kontoId);
        f("nummer", "", s.nummer);
        f("navn", "", s.navn);
        f("klasseNavn", "", s.klasseNavn);
        Saldosum::felter(s.tall, f);
    }
};

struct SaldobalanseVisning {
    std::vector<Saldorad> saldoer;
    Saldosum sum;
    bool debetLikKredit = true;
    grunn::Desimal differanse;  // debit − credit

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("saldoer", "", s.saldoer);
        f("sum", "", s.sum);
        f("debetLikKredit", "", s.debetLikKredit);
        f("differanse", "", s.differanse);
    }
};

struct HovedbokVisningslinje {
    std::string bilagNr, dato, beskrivelse, spesifikasjon;
    saldo::Oretekst debet, kredit, saldo;  // saldo: the account's balance after this line

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("bilagNr", "", s.bilagNr);
        f("dato", "", s.dato);
        f("beskrivelse", "", s.beskrivelse);
        f("spesifikasjon", "", s.spesifikasjon);
        f("debet", "", s.debet);
        f("kredit", "", s.kredit);
        f("saldo", "", s.saldo);
    }
};

struct HovedbokVisning {
    Saldorad saldo;  // of the whole account
    std::int64_t antallLinjer = 0;
    std::int64_t fra = 0;
    std::vector<HovedbokVisningslinje> linjer;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("saldo", "", s.saldo);
        f("antallLinjer", "", s.antallLinjer);
        f("fra", "", s.fra);
        f("linjer", "", s.linjer);
    }
};

Saldorad saldorad(const saldo::KontoSaldo& s);
SaldobalanseVisning saldobalanseVisning(const Saldobalanse& sb);
// The page's texts are moved: a page is rebuilt as often as the owner scrolls.
HovedbokVisning hovedbokVisning(saldo::HovedbokSide side);

}  // namespace brakvo::rapporter
