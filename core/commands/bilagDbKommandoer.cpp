// The voucher repository's commands. The screen's rules are kept here too: a posted voucher is
// never moved to the trash, and a number the page offered is only an offer.
#include "commands/DataArgumenter.h"
#include "data/BilagDb.h"
#include "data/Database.h"
#include "grunn/Dato.h"

namespace brakvo::kommandoer {
namespace {

using data::BilagDb;

BilagDb repo() { return BilagDb(data::getDb()); }

Json herreloese(const std::vector<data::HerreloestBilag>& liste) {
    Json ut = Json::array();
    for (const auto& h : liste) ut.push_back({{"bilag", h.bilag}, {"linjer", h.linjer}, {"utenKonto", h.utenKonto}});
    return ut;
}

// One account id, or a list with one entry per line without account (null, 0 or "" = not chosen).
data::Rettingskontoer rettingskontoer(const Argumenter& a) {
    const auto it = a.raa().find("kontoer");
    if (it != a.raa().end() && it->is_number_integer()) return it->get<std::int64_t>();
    std::vector<std::optional<std::int64_t>> liste;
    for (const auto& e : a.liste("kontoer")) {
        if (e.is_number_integer() && e.get<std::int64_t>() > 0) liste.emplace_back(e.get<std::int64_t>());
        else if (e.is_null() || e.is_number_integer() || (e.is_string() && e.get<std::string>().empty()))
            liste.emplace_back(std::nullopt);
        else a.feilType("kontoer", "konto-id eller liste med konto-id-er");
    }
    return liste;
}

// A voucher as the page sends it. Only the core's own reversal marks a voucher as one: a mark
// from the page would let a one-sided voucher past the balance check. The accounting year follows
// from the date (the company's years are calendar years, its start only names the first), so the
// page's year is derived when absent and checked when given.
data::NyttBilag bilagFraSiden(const Json& j) {
    auto nytt = data::fraJson<data::NyttBilag>(j);
    if (nytt.reverseringAv && !nytt.reverseringAv->empty())
        throw data::BilagFeil("Et reverseringsbilag lages bare ved å reversere et postert bilag.", "er_reversering");
    const Dato dato = Dato::fraTekst(nytt.dato);
    const auto aar = j.find("regnskapsaar");
    if (aar == j.end() || aar->is_null()) nytt.regnskapsaar = dato.aar;
    else if (nytt.regnskapsaar != dato.aar)
        throw data::BilagFeil("Regnskapsår " + std::to_string(nytt.regnskapsaar) + " passer ikke med bilagsdatoen " +
                                  dato.tekst() + " (regnskapsår " + std::to_string(dato.aar) + ").",
                              "feil_regnskapsaar");
    return nytt;
}

const bool registrert = [] {
    registrer("bilagDb.alle", [](const Argumenter&) -> Json { return repo().alle(); });
    registrer("bilagDb.slettede", [](const Argumenter&) -> Json { return repo().slettede(); });
    registrer("bilagDb.antallSlettede", [](const Argumenter&) -> Json { return repo().antallSlettede(); });
    registrer("bilagDb.iAar", [](const Argumenter& a) -> Json { return repo().iAar(a.heltall("aar")); });
    registrer("bilagDb.finn", [](const Argumenter& a) { return somValgfri(repo().finn(a.heltall("id"))); });
    registrer("bilagDb.finnByNummer",
              [](const Argumenter& a) { return somValgfri(repo().finnByNummer(a.tekst("nummer"))); });
    registrer("bilagDb.linjer", [](const Argumenter& a) -> Json { return repo().linjer(a.heltall("bilagId")); });
    registrer("bilagDb.linjerPerBilag",
              [](const Argumenter& a) { return perId(repo().linjerPerBilag(a.valgfrittHeltall("aar"))); });
    registrer("bilagDb.linjerPerBilagSlettede",
              [](const Argumenter&) { return perId(repo().linjerPerBilagSlettede()); });
    registrer("bilagDb.nesteBilagsnummer", [](const Argumenter& a) {
        auto n = repo().nesteBilagsnummer(a.heltall("aar"));
        return Json{{"sekvens", n.sekvens}, {"nummer", n.nummer}};
    });
    registrer("bilagDb.finnHerreloese", [](const Argumenter&) { return herreloese(repo().finnHerreloese()); });
    registrer("bilagDb.antallHerreloese", [](const Argumenter&) -> Json { return repo().antallHerreloese(); });
    registrer("bilagDb.opprett", [](const Argumenter& a) {
        auto nytt = bilagFraSiden(a.objekt("bilag"));
        nytt.nummer.reset();  // taken inside the write; the reply says which
        nytt.sekvensnummer.reset();
        nytt.postertTidspunkt.reset();  // stamped by the core's clock when posted
        auto laget = repo().opprett(nytt);
        return Json{{"id", laget.id}, {"nummer", laget.nummer}};
    });
    registrer("bilagDb.poster", [](const Argumenter& a) -> Json {
        repo().poster(a.heltall("id"));
        return nullptr;
    });
    registrer("bilagDb.slett", [](const Argumenter& a) -> Json {
        auto r = repo();
        const auto id = a.heltall("id");
        if (auto b = r.finn(id); b && b->postert)
            throw data::BilagFeil("Posterte bilag kan IKKE slettes — kun reverseres med motbilag.", "postert");
        r.slett(id);
        return nullptr;
    });
    registrer("bilagDb.gjenopprett", [](const Argumenter& a) -> Json {
        repo().gjenopprett(a.heltall("id"));
        return nullptr;
    });
    registrer("bilagDb.endeligSlett", [](const Argumenter& a) -> Json {
        repo().endeligSlett(a.heltall("id"));
        return nullptr;
    });
    registrer("bilagDb.tomPapirkurv", [](const Argumenter&) -> Json { return repo().tomPapirkurv(); });
    registrer("bilagDb.reverser", [](const Argumenter& a) -> Json { return repo().reverser(a.heltall("id")); });
    registrer("bilagDb.rettHerreloestBilag", [](const Argumenter& a) {
        auto res = repo().rettHerreloestBilag(a.heltall("id"), rettingskontoer(a));
        return Json{{"motbilag", res.motbilag}, {"korrigert", res.korrigert}};
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
