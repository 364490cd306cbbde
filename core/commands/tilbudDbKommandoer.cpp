// The quote repository's commands. The editor saves an edit as a replacement under the same
// number; the status actions and the conversion go through the quote's status life.
#include "commands/Kommandoregister.h"
#include "data/TilbudDb.h"
#include "domain/tilbud/Tilbudshandlinger.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::commands {
namespace {

using data::TilbudDb;

// Makes a new repository for each call, bound to the session's database and clock, so no
// repository state is carried from one command to the next.
TilbudDb repo(Okt& o) { return TilbudDb(o.db(), o.klokke()); }

// Being noreturn, it lets callers dereference the optional status right after the check. The
// message quotes the text as it was sent.
[[noreturn]] void ugyldigStatus(const std::string& status) {
    throw grunn::BrakvoFeil("Ugyldig status for tilbud: \"" + status + "\".", "ugyldig_status");
}

// A quote as the editor sends it, with its lines; a line without `sortering` takes its position.
std::pair<data::Tilbud, std::vector<data::Tilbudslinje>> tilbudMedLinjer(const Argumenter& a) {
    // Two statuses are refused here: text that names no status, and Konvertert, which is a real
    // status but one an edit may not set, since conversion has its own command that makes the
    // invoice.
    const Json& j = a.objekt("tilbud");
    auto t = data::fraJson<data::Tilbud>(j);
    const auto status = regler::tilbudstatus(t.status);
    if (!status || *status == regler::Tilbudstatus::Konvertert) ugyldigStatus(t.status);
    std::vector<data::Tilbudslinje> linjer;
    // A missing or null `linjer` means a quote without lines; any other value that is not an array
    // is refused with the field's name.
    if (auto it = j.find("linjer"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) data::ugyldigFelt("tilbud.linjer", "en liste med linjer");
        for (const auto& l : *it) {
            auto linje = data::fraJson<data::Tilbudslinje>(l);
            // The position is the number of lines read so far, counted from 0: the third line sent
            // without `sortering` gets 2. A value that was sent is kept as it is, 0 included.
            if (!l.contains("sortering") || l["sortering"].is_null())
                linje.sortering = static_cast<std::int64_t>(linjer.size());
            linjer.push_back(std::move(linje));
        }
    }
    return {t, linjer};
}

// Shared by create and replace, so the editor handles one reply for both.
Json opprettetJson(const data::Opprettet& o) { return Json{{"id", o.id}, {"nummer", o.nummer}}; }

}  // namespace

void tilbudDb(Register& r) {
    // The explicit `-> Json` converts the repository's vector; without it the lambda would return
    // the vector itself.
    r.leggTil("tilbudDb.alle", "[Tilbud]", [](Okt& o, const Argumenter&) -> Json { return repo(o).alle(); });
    r.leggTil("tilbudDb.hent", "Tilbud?",
              [](Okt& o, const Argumenter& a) { return somValgfri(repo(o).hent(a.heltall("id"))); });
    r.leggTil("tilbudDb.linjer", "[Tilbudslinje]",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).linjer(a.heltall("tilbudId")); });
    r.leggTil("tilbudDb.nesteTilbudsnummer", "heltall",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).nesteTilbudsnummer(); });
    r.leggTil("tilbudDb.opprett", "{id: heltall, nummer: heltall}", [](Okt& o, const Argumenter& a) {
        auto [t, linjer] = tilbudMedLinjer(a);
        return opprettetJson(repo(o).opprett(t, linjer));
    });
    // The reply carries the id and number the repository returns, not the `id` argument, so a
    // caller should go on with those.
    r.leggTil("tilbudDb.erstatt", "{id: heltall, nummer: heltall}", [](Okt& o, const Argumenter& a) {
        auto [t, linjer] = tilbudMedLinjer(a);
        return opprettetJson(repo(o).erstatt(a.heltall("id"), t, linjer));
    });
    // The status life is kept by the core: only the steps the quote's status offers.
    r.leggTil("tilbudDb.oppdaterStatus", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        // Two gates: the text must name a known status, and endreStatus then decides whether this
        // quote may take that step. The repository is not called directly, as that would go round
        // the second gate.
        const auto status = a.tekst("status");
        const auto til = regler::tilbudstatus(status);
        if (!til) ugyldigStatus(status);
        tilbud::endreStatus(o.db(), o.klokke(), a.heltall("id"), *til);
        return nullptr;
    });
    r.leggTil("tilbudDb.markerUtlopte", "heltall",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).markerUtlopte(); });
    // Answers with the number that the conversion returns and leaves the status change to the
    // domain function.
    r.leggTil("tilbudDb.konverterTilFaktura", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        return tilbud::konverterTilFaktura(o.db(), o.klokke(), a.heltall("id"));
    });
    r.leggTil("tilbudDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).slett(a.heltall("id"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
