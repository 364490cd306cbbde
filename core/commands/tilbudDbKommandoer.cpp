// The quote repository's commands. The editor saves an edit as a replacement under the same
// number; the status actions and the conversion go through the quote's status life.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/TilbudDb.h"
#include "domain/tilbud/Tilbudshandlinger.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::kommandoer {
namespace {

using data::TilbudDb;

TilbudDb repo() { return TilbudDb(data::getDb()); }

[[noreturn]] void ugyldigStatus(const std::string& status) {
    throw BrakvoFeil("Ugyldig status for tilbud: \"" + status + "\".", "ugyldig_status");
}

// A quote as the editor sends it, with its lines; a line without `sortering` takes its position.
std::pair<data::Tilbud, std::vector<data::Tilbudslinje>> tilbudMedLinjer(const Argumenter& a) {
    const Json& j = a.objekt("tilbud");
    auto t = data::fraJson<data::Tilbud>(j);
    const auto status = regler::tilbudstatus(t.status);
    if (!status || *status == regler::Tilbudstatus::Konvertert) ugyldigStatus(t.status);
    std::vector<data::Tilbudslinje> linjer;
    if (auto it = j.find("linjer"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) data::ugyldigFelt("tilbud.linjer", "en liste med linjer");
        for (const auto& l : *it) {
            auto linje = data::fraJson<data::Tilbudslinje>(l);
            if (!l.contains("sortering") || l["sortering"].is_null())
                linje.sortering = static_cast<std::int64_t>(linjer.size());
            linjer.push_back(std::move(linje));
        }
    }
    return {t, linjer};
}

Json opprettetJson(const data::Opprettet& o) { return Json{{"id", o.id}, {"nummer", o.nummer}}; }

const bool registrert = [] {
    registrer("tilbudDb.alle", [](const Argumenter&) -> Json { return repo().alle(); });
    registrer("tilbudDb.hent", [](const Argumenter& a) { return somValgfri(repo().hent(a.heltall("id"))); });
    registrer("tilbudDb.linjer", [](const Argumenter& a) -> Json { return repo().linjer(a.heltall("tilbudId")); });
    registrer("tilbudDb.nesteTilbudsnummer", [](const Argumenter&) -> Json { return repo().nesteTilbudsnummer(); });
    registrer("tilbudDb.opprett", [](const Argumenter& a) {
        auto [t, linjer] = tilbudMedLinjer(a);
        return opprettetJson(repo().opprett(t, linjer));
    });
    registrer("tilbudDb.erstatt", [](const Argumenter& a) {
        auto [t, linjer] = tilbudMedLinjer(a);
        return opprettetJson(repo().erstatt(a.heltall("id"), t, linjer));
    });
    // The status life is kept by the core: only the steps the quote's status offers.
    registrer("tilbudDb.oppdaterStatus", [](const Argumenter& a) -> Json {
        const auto status = a.tekst("status");
        const auto til = regler::tilbudstatus(status);
        if (!til) ugyldigStatus(status);
        tilbud::endreStatus(data::getDb(), a.heltall("id"), *til);
        return nullptr;
    });
    registrer("tilbudDb.markerUtlopte", [](const Argumenter&) -> Json { return repo().markerUtlopte(); });
    registrer("tilbudDb.konverterTilFaktura",
              [](const Argumenter& a) -> Json { return tilbud::konverterTilFaktura(data::getDb(), a.heltall("id")); });
    registrer("tilbudDb.slett", [](const Argumenter& a) -> Json {
        repo().slett(a.heltall("id"));
        return nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
