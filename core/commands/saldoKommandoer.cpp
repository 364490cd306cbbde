// Core commands of the balance engine: balances per account and year, the year's result, the
// year-end roll-forward, opening balances after an import and the general-ledger lines.
#include "commands/ReglerArgumenter.h"
#include "data/Database.h"
#include "data/poster/Felter.h"
#include "domain/saldo/Saldoberegner.h"

namespace brakvo::kommandoer {
namespace {

// Shared by the three commands that answer with balances, so an account's balance has the same
// shape in each. Amounts are written as decimal text and not as JSON numbers, which a reader might
// round.
Json saldoJson(const saldo::KontoSaldo& s) {
    return {{"konto", data::tilJson(s.konto)},
            {"inngaaendeBalanse", s.inngaaendeBalanse.tekst()},
            {"sumDebet", s.sumDebet.tekst()},
            {"sumKredit", s.sumKredit.tekst()},
            {"utgaaendeBalanse", s.utgaaendeBalanse.tekst()}};
}

// Registers a command that reads its arguments through Argumenter and works on the open books.
struct Saldokommando {
    // Wraps the command's function so that each call gets its own argument reader and its own
    // balance engine. The database is fetched inside the wrapper, thus when the command runs and
    // not when it is registered. The name is captured as a pointer and must outlive the
    // registration, which the string literals below do.
    template <class F>
    Saldokommando(const char* navn, F f)
        : r(navn, [navn, f](const Json& args) {
              const Argumenter a(args, navn);
              saldo::Saldoberegner sb(data::getDb());
              return f(a, sb);
          }) {}
    // Lives as long as its entry, which for the array below means until the program ends.
    Registrering r;
};

// Building this array is what registers the commands, during static initialisation and without a
// function to call. A new command needs only a new element. The function bodies run later, so they
// may use the database.
const Saldokommando kommandoer[] = {
    {"saldoberegner.saldoer",
     [](const Argumenter& a, saldo::Saldoberegner& sb) {
         // Begun as an array so that a year without balances answers [] and not null.
         Json ut = Json::array();
         for (const auto& s : sb.beregnSaldoer(a.heltall("aar"))) ut.push_back(saldoJson(s));
         return ut;
     }},
    // The balances and the result from one reading of the year.
    {"saldoberegner.saldoerOgResultat",
     [](const Argumenter& a, saldo::Saldoberegner& sb) {
         const std::int64_t aar = a.heltall("aar");
         const auto saldoer = sb.beregnSaldoer(aar);
         Json liste = Json::array();
         for (const auto& s : saldoer) liste.push_back(saldoJson(s));
         return Json{{"saldoer", liste}, {"aarsresultat", sb.beregnAarsresultat(aar, saldoer).tekst()}};
     }},
    {"saldoberegner.kontoSaldo",
     [](const Argumenter& a, saldo::Saldoberegner& sb) {
         // The caller may supply an opening balance of its own; it is handed on as an optional
         // value beside the account and the year.
         const data::Konto konto = kontoArg(a, "kontoId");
         return saldoJson(sb.beregnKontoSaldo(konto, a.heltall("aar"), valgfriDesimalArg(a, "inngaaendeBalanse")));
     }},
    {"saldoberegner.inngaaendeBalanse",
     [](const Argumenter& a, saldo::Saldoberegner& sb) {
         return Json(sb.hentInngaaendeBalanse(kontoArg(a, "kontoId"), a.heltall("aar")).tekst());
     }},
    {"saldoberegner.aarsresultat",
     [](const Argumenter& a, saldo::Saldoberegner& sb) { return Json(sb.beregnAarsresultat(a.heltall("aar")).tekst()); }},
    {"saldoberegner.harInngaaendeBalanse",
     [](const Argumenter& a, saldo::Saldoberegner& sb) { return Json(sb.harInngaaendeBalanse(a.heltall("aar"))); }},
    {"saldoberegner.forsteRegnskapsaar",
     [](const Argumenter&, saldo::Saldoberegner& sb) { return Json(sb.forsteRegnskapsaar()); }},
    {"saldoberegner.kjorAarsskifte",
     [](const Argumenter& a, saldo::Saldoberegner& sb) {
         const auto r = sb.kjorAarsskifte(a.heltall("aar"));
         return Json{{"antall", r.antall}, {"resultatFort", r.resultatFort.tekst()}};
     }},
    {"saldoberegner.settInngaaendeFraImport",
     [](const Argumenter& a, saldo::Saldoberegner& sb) {
         std::vector<std::int64_t> aar;
         for (const Json& j : a.liste("aar")) {
             // Tested before the conversion, since get would quietly turn 2024.5 into 2024.
             if (!j.is_number_integer()) a.feilType("aar", "liste av heltall");
             aar.push_back(j.get<std::int64_t>());
         }
         // Called once with the whole list, after every element has been looked at.
         const auto r = sb.settInngaaendeFraImport(aar);
         // The year is null when none was set, and feil is sent along in either case.
         return Json{{"regnskapsaarSatt", r.regnskapsaarSatt ? Json(*r.regnskapsaarSatt) : Json(nullptr)},
                     {"feil", r.feil}};
     }},
    {"saldoberegner.hovedbok",
     [](const Argumenter& a, saldo::Saldoberegner& sb) {
         Json ut = Json::array();
         // Lines keep the order the engine gives them, with debit and credit as separate decimal
         // texts.
         for (const auto& l : sb.hentHovedbokLinjer(a.heltall("kontoId"), a.heltall("aar")))
             ut.push_back({{"bilagNr", l.bilagNr}, {"dato", l.dato}, {"beskrivelse", l.beskrivelse},
                           {"spesifikasjon", l.spesifikasjon}, {"debet", l.debet.tekst()}, {"kredit", l.kredit.tekst()}});
         return ut;
     }},
};

}  // namespace
}  // namespace brakvo::kommandoer
