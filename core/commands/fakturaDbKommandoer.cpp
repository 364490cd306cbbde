// The invoice repository's commands. A new invoice from the page is always a draft (booking is
// the posting service's), it is checked as the editor checks it, and only drafts are edited or
// deleted directly.
#include "commands/Kommandoregister.h"
#include "data/FakturaDb.h"
#include "domain/faktura/FakturaRedigering.h"
#include "grunn/BrakvoFeil.h"
#include "regler/Fakturalinje.h"

namespace brakvo::commands {
namespace {

using data::FakturaDb;

FakturaDb repo(Okt& o) { return FakturaDb(o.db(), o.klokke()); }

// Reads the lines from the "linjer" key of the given object; felt only names the field in the
// error, so both callers can report their own path, such as "endring.linjer". An absent or null
// list gives an empty vector and leaves the judgement to sjekkSkjema, while another non-list value
// is reported as a malformed field.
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
        throw grunn::BrakvoFeil(faktura::kUgyldigFaktura, "ugyldig_faktura");
}

// Builds the whole edit from the "endring" argument and checks it before handing it back, so
// oppdaterKladd is not reached with a form the editor would refuse.
data::FakturaEndring endring(const Argumenter& a) {
    const Json& j = a.objekt("endring");
    data::FakturaEndring e;
    // The cast assigns just the Faktura part of the edit. The lines are not part of that base and
    // have to be filled in separately from the same JSON object.
    static_cast<data::Faktura&>(e) = data::fraJson<data::Faktura>(j);
    e.linjer = linjer(j, "endring.linjer");
    sjekkSkjema(e.kundeId, e.linjer);
    return e;
}

}  // namespace

void fakturaDb(Register& r) {
    r.leggTil("fakturaDb.alle", "[Faktura]", [](Okt& o, const Argumenter&) -> Json { return repo(o).alle(); });
    r.leggTil("fakturaDb.aapne", "[Faktura]", [](Okt& o, const Argumenter&) -> Json { return repo(o).aapne(); });
    r.leggTil("fakturaDb.finn", "Faktura?",
              [](Okt& o, const Argumenter& a) { return somValgfri(repo(o).finn(a.heltall("id"))); });
    r.leggTil("fakturaDb.linjer", "[Fakturalinje]",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).linjer(a.heltall("fakturaId")); });
    r.leggTil("fakturaDb.linjerPerFaktura", "{*: [Fakturalinje]}",
              [](Okt& o, const Argumenter&) { return perId(repo(o).linjerPerFaktura()); });
    r.leggTil("fakturaDb.nesteFakturanummer", "heltall",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).nesteFakturanummer(); });
    // Reads the invoice and its lines from one object, forces the draft state, checks the form,
    // and only then writes. A refused form therefore throws before an invoice is created.
    r.leggTil("fakturaDb.opprett", "{id: heltall, nummer: heltall}", [](Okt& o, const Argumenter& a) {
        const Json& j = a.objekt("faktura");
        auto f = data::fraJson<data::Faktura>(j);
        // These three must be set after fraJson, which may have filled them from the page's JSON.
        // An object that arrives with a voucher number and a sent time is still handed to the
        // repository as a Kladd with neither.
        f.settStatus(regler::Fakturastatus::Kladd);
        f.sendtTidspunkt.reset();
        f.bilagsnummer.reset();
        const auto l = linjer(j, "faktura.linjer");
        sjekkSkjema(f.kundeId, l);
        auto laget = repo(o).opprett(f, l);
        // The id and number come from what the repository returned, not from the f the page sent
        // in.
        return Json{{"id", laget.id}, {"nummer", laget.nummer}};
    });
    // This handler does not look at the status itself; the limit to drafts rests on calling
    // oppdaterKladd. A plain update here would drop it.
    r.leggTil("fakturaDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).oppdaterKladd(a.heltall("id"), endring(a));
        return nullptr;
    });
    r.leggTil("fakturaDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).slettKladd(a.heltall("id"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
