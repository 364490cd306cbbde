// The voucher repository's commands. The screen's rules are kept here too: a posted voucher is
// never moved to the trash, and a number the page offered is only an offer.
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"
#include "data/AapneAar.h"
#include "data/BilagDb.h"
#include "data/Regnskapsaar.h"
#include "grunn/Dato.h"

namespace brakvo::commands {
namespace {

using data::BilagDb;

BilagDb repo(Okt& o) { return BilagDb(o.db(), o.klokke()); }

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
        if (e.is_number_integer() && e.get<std::int64_t>() > 0)
            liste.emplace_back(e.get<std::int64_t>());
        else if (e.is_null() || e.is_number_integer() || (e.is_string() && e.get<std::string>().empty()))
            liste.emplace_back(std::nullopt);
        else
            a.feilType("kontoer", "konto-id eller liste med konto-id-er");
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
    const grunn::Dato dato = grunn::Dato::fraTekst(nytt.dato);
    const auto aar = j.find("regnskapsaar");
    if (aar == j.end() || aar->is_null())
        nytt.regnskapsaar = dato.aar;
    else
        data::sjekkRegnskapsaar(nytt.regnskapsaar, dato);
    return nytt;
}

}  // namespace

void bilagDb(Register& r) {
    r.leggTilSvarform("FinnHerreloese", "[{bilag: Bilag, linjer: [Bilagslinje], utenKonto: [Bilagslinje]}]");
    r.leggTil("bilagDb.alle", "[Bilag]", [](Okt& o, const Argumenter&) -> Json { return repo(o).alle(); });
    r.leggTil("bilagDb.slettede", "[Bilag]", [](Okt& o, const Argumenter&) -> Json { return repo(o).slettede(); });
    r.leggTil("bilagDb.antallSlettede", "heltall",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).antallSlettede(); });
    r.leggTil("bilagDb.iAar", "[Bilag]",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).iAar(a.heltall("aar")); });
    r.leggTil("bilagDb.finn", "Bilag?",
              [](Okt& o, const Argumenter& a) { return somValgfri(repo(o).finn(a.heltall("id"))); });
    r.leggTil("bilagDb.finnByNummer", "Bilag?",
              [](Okt& o, const Argumenter& a) { return somValgfri(repo(o).finnByNummer(a.tekst("nummer"))); });
    r.leggTil("bilagDb.linjer", "[Bilagslinje]",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).linjer(a.heltall("bilagId")); });
    r.leggTil("bilagDb.linjerPerBilag", "{*: [Bilagslinje]}",
              [](Okt& o, const Argumenter& a) { return perId(repo(o).linjerPerBilag(a.valgfrittHeltall("aar"))); });
    r.leggTil("bilagDb.linjerPerBilagSlettede", "{*: [Bilagslinje]}",
              [](Okt& o, const Argumenter&) { return perId(repo(o).linjerPerBilagSlettede()); });
    r.leggTil("bilagDb.nesteBilagsnummer", "{sekvens: heltall, nummer: tekst}", [](Okt& o, const Argumenter& a) {
        auto n = repo(o).nesteBilagsnummer(a.heltall("aar"));
        return Json{{"sekvens", n.sekvens}, {"nummer", n.nummer}};
    });
    // The years a year field offers: from the books' first year (the company's start, or an older
    // posted voucher's year; this year in empty books) to next year.
    r.leggTil("bilagDb.aarsrom", "{forste: heltall, siste: heltall, iAar: heltall}", [](Okt& o, const Argumenter&) {
        const auto aar = data::regnskapsaarene(o.db(), o.klokke());
        return Json{{"forste", aar.forste}, {"siste", aar.siste()}, {"iAar", aar.iAar}};
    });
    r.leggTil("bilagDb.finnHerreloese", "FinnHerreloese",
              [](Okt& o, const Argumenter&) { return herreloese(repo(o).finnHerreloese()); });
    r.leggTil("bilagDb.antallHerreloese", "heltall",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).antallHerreloese(); });
    r.leggTil("bilagDb.opprett", "OpprettetBilag", [](Okt& o, const Argumenter& a) {
        auto nytt = bilagFraSiden(a.objekt("bilag"));
        nytt.nummer.reset();  // taken inside the write; the reply says which
        nytt.sekvensnummer.reset();
        nytt.postertTidspunkt.reset();  // stamped by the core's clock when posted
        return data::tilJson(repo(o).opprett(nytt));
    });
    r.leggTil("bilagDb.poster", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).poster(a.heltall("id"));
        return nullptr;
    });
    r.leggTil("bilagDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        auto r = repo(o);
        const auto id = a.heltall("id");
        if (auto b = r.finn(id); b && b->postert)
            throw data::BilagFeil("Posterte bilag kan IKKE slettes — kun reverseres med motbilag.", "postert");
        r.slett(id);
        return nullptr;
    });
    r.leggTil("bilagDb.gjenopprett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).gjenopprett(a.heltall("id"));
        return nullptr;
    });
    r.leggTil("bilagDb.endeligSlett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).endeligSlett(a.heltall("id"));
        return nullptr;
    });
    r.leggTil("bilagDb.tomPapirkurv", "heltall",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).tomPapirkurv(); });
    r.leggTil("bilagDb.reverser", "tekst",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).reverser(a.heltall("id")); });
    r.leggTil("bilagDb.rettHerreloestBilag", "{motbilag: tekst, korrigert: tekst}", [](Okt& o, const Argumenter& a) {
        auto res = repo(o).rettHerreloestBilag(a.heltall("id"), rettingskontoer(a));
        return Json{{"motbilag", res.motbilag}, {"korrigert", res.korrigert}};
    });
}
}  // namespace brakvo::commands
