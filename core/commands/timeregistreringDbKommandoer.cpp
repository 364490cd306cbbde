// The hour repository's commands. Billed entries are guarded by the repository itself.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/TimeregistreringDb.h"

namespace brakvo::kommandoer {
namespace {

using data::TimeregistreringDb;

TimeregistreringDb repo() { return TimeregistreringDb(data::getDb()); }

Json sammendragJson(const data::TimeSammendrag& s) {
    return Json{{"totalTimer", data::desimalJson(s.totalTimer)},
                {"fakturerteTimer", data::desimalJson(s.fakturerteTimer)},
                {"ufakturerteTimer", data::desimalJson(s.ufakturerteTimer)},
                {"fakturafriTimer", data::desimalJson(s.fakturafriTimer)},
                {"ufakturertVerdi", data::desimalJson(s.ufakturertVerdi)}};
}

std::vector<std::int64_t> ider(const Argumenter& a) {
    std::vector<std::int64_t> ut;
    for (const auto& e : a.liste("ider")) {
        if (!e.is_number_integer()) a.feilType("ider", "liste med id-er");
        ut.push_back(e.get<std::int64_t>());
    }
    return ut;
}

const bool registrert = [] {
    registrer("timeregistreringDb.forProsjekt",
              [](const Argumenter& a) -> Json { return repo().forProsjekt(a.heltall("prosjektId")); });
    registrer("timeregistreringDb.ufakturerteForProsjekt",
              [](const Argumenter& a) -> Json { return repo().ufakturerteForProsjekt(a.heltall("prosjektId")); });
    registrer("timeregistreringDb.sammendrag",
              [](const Argumenter& a) { return sammendragJson(repo().sammendrag(a.heltall("prosjektId"))); });
    registrer("timeregistreringDb.opprett",
              [](const Argumenter& a) -> Json { return repo().opprett(post<data::Timeregistrering>(a, "time")); });
    registrer("timeregistreringDb.oppdater", [](const Argumenter& a) -> Json {
        repo().oppdater(post<data::Timeregistrering>(a, "time"));
        return nullptr;
    });
    registrer("timeregistreringDb.slett", [](const Argumenter& a) -> Json {
        repo().slett(a.heltall("id"));
        return nullptr;
    });
    registrer("timeregistreringDb.markerFakturert", [](const Argumenter& a) -> Json {
        repo().markerFakturert(ider(a), a.valgfrittHeltall("fakturaLinjeId"));
        return nullptr;
    });
    registrer("timeregistreringDb.alleFakturafri", [](const Argumenter& a) {
        data::FakturafriFilter filter{a.valgfriTekst("fraDato"), a.valgfriTekst("tilDato"),
                                      a.valgfrittHeltall("prosjektId")};
        Json ut = Json::array();
        for (const auto& t : repo().alleFakturafri(filter)) {
            Json rad = t.time;
            rad["prosjektNavn"] = t.prosjektNavn;
            ut.push_back(std::move(rad));
        }
        return ut;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
