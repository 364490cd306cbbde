// The invoice repository's commands. A new invoice from the page is always a draft (booking is
// the posting service's), it is checked as the editor checks it, and only drafts are edited or
// deleted directly.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/FakturaDb.h"
#include "domain/faktura/FakturaRedigering.h"
#include "grunn/BrakvoFeil.h"
#include "regler/Fakturalinje.h"

namespace brakvo::kommandoer {
namespace {

using data::FakturaDb;

FakturaDb repo() { return FakturaDb(data::getDb()); }

std::vector<data::Fakturalinje> linjer(const Json& objekt, const char* felt) {
    std::vector<data::Fakturalinje> ut;
    auto it = objekt.find("linjer");
    if (it == objekt.end() || it->is_null()) return ut;
    if (!it->is_array()) data::ugyldigFelt(felt, "en liste med linjer");
    for (const auto& l : *it) ut.push_back(data::fraJson<data::Fakturalinje>(l));
    return ut;
}

// The invoice editor's rule: a customer, and at least one line with a description and a price.
void sjekkSkjema(const std::optional<std::int64_t>& kundeId, const std::vector<data::Fakturalinje>& linjer) {
    if (!regler::erGyldigFaktura(kundeId.has_value(), linjer))
        throw BrakvoFeil(faktura::kUgyldigFaktura, "ugyldig_faktura");
}

data::FakturaEndring endring(const Argumenter& a) {
    const Json& j = a.objekt("endring");
    auto f = data::fraJson<data::Faktura>(j);
    data::FakturaEndring e;
    e.kundeId = f.kundeId;
    e.fakturadato = f.fakturadato;
    e.forfallsdato = f.forfallsdato;
    e.deresReferanse = f.deresReferanse;
    e.notat = f.notat;
    e.prosjektId = f.prosjektId;
    e.reverseCharge = f.reverseCharge;
    e.linjer = linjer(j, "endring.linjer");
    sjekkSkjema(e.kundeId, e.linjer);
    return e;
}

const bool registrert = [] {
    registrer("fakturaDb.alle", [](const Argumenter&) -> Json { return repo().alle(); });
    registrer("fakturaDb.aapne", [](const Argumenter&) -> Json { return repo().aapne(); });
    registrer("fakturaDb.finn", [](const Argumenter& a) { return somValgfri(repo().finn(a.heltall("id"))); });
    registrer("fakturaDb.linjer", [](const Argumenter& a) -> Json { return repo().linjer(a.heltall("fakturaId")); });
    registrer("fakturaDb.linjerPerFaktura", [](const Argumenter&) { return perId(repo().linjerPerFaktura()); });
    registrer("fakturaDb.nesteFakturanummer", [](const Argumenter&) -> Json { return repo().nesteFakturanummer(); });
    registrer("fakturaDb.opprett", [](const Argumenter& a) {
        const Json& j = a.objekt("faktura");
        auto f = data::fraJson<data::Faktura>(j);
        f.settStatus(regler::Fakturastatus::Kladd);
        f.sendtTidspunkt.reset();
        f.bilagsnummer.reset();
        const auto l = linjer(j, "faktura.linjer");
        sjekkSkjema(f.kundeId, l);
        auto laget = repo().opprett(f, l);
        return Json{{"id", laget.id}, {"nummer", laget.nummer}};
    });
    registrer("fakturaDb.oppdater", [](const Argumenter& a) -> Json {
        repo().oppdaterKladd(a.heltall("id"), endring(a));
        return nullptr;
    });
    registrer("fakturaDb.slett", [](const Argumenter& a) -> Json {
        repo().slettKladd(a.heltall("id"));
        return nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
