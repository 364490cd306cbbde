// The hour repository's commands. Billed entries are guarded by the repository itself.
#include "commands/Kommandoregister.h"
#include "data/TimeregistreringDb.h"

namespace brakvo::commands {
namespace {

using data::TimeregistreringDb;

TimeregistreringDb repo(Okt& o) { return TimeregistreringDb(o.db()); }

Json sammendragJson(const data::TimeSammendrag& s) {
    return Json{{"totalTimer", data::desimalJson(s.totalTimer)},
                {"fakturerteTimer", data::desimalJson(s.fakturerteTimer)},
                {"ufakturerteTimer", data::desimalJson(s.ufakturerteTimer)},
                {"fakturafriTimer", data::desimalJson(s.fakturafriTimer)},
                {"ufakturertVerdi", data::desimalJson(s.ufakturertVerdi)}};
}

}  // namespace

void timeregistreringDb(Register& r) {
    r.leggTilSvarform("Sammendrag",
                      "{totalTimer: tekst, fakturerteTimer: tekst, ufakturerteTimer: tekst, fakturafriTimer: tekst, "
                      "ufakturertVerdi: tekst}");
    r.leggTilSvarform(
        "AlleFakturafri",
        "[{id: heltall, prosjektId: heltall, dato: tekst, timer: tekst, beskrivelse: tekst, timeprisKr: tekst, "
        "fakturafri: flagg, fakturert: flagg, fakturaLinjeId: heltall?, opprettet: tekst, prosjektNavn: tekst}]");
    r.leggTil("timeregistreringDb.forProsjekt", "[Timeregistrering]",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).forProsjekt(a.heltall("prosjektId")); });
    r.leggTil(
        "timeregistreringDb.ufakturerteForProsjekt", "[Timeregistrering]",
        [](Okt& o, const Argumenter& a) -> Json { return repo(o).ufakturerteForProsjekt(a.heltall("prosjektId")); });
    r.leggTil("timeregistreringDb.sammendrag", "Sammendrag",
              [](Okt& o, const Argumenter& a) { return sammendragJson(repo(o).sammendrag(a.heltall("prosjektId"))); });
    r.leggTil("timeregistreringDb.opprett", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        return repo(o).opprett(a.post<data::Timeregistrering>("time"), o.klokke());
    });
    r.leggTil("timeregistreringDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).oppdater(a.post<data::Timeregistrering>("time"));
        return nullptr;
    });
    r.leggTil("timeregistreringDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).slett(a.heltall("id"));
        return nullptr;
    });
    // An entry is billed by the invoice line that carries it, so the line is required.
    r.leggTil("timeregistreringDb.markerFakturert", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).markerFakturert(a.idListe("ider"), a.heltall("fakturaLinjeId"));
        return nullptr;
    });
    r.leggTil("timeregistreringDb.alleFakturafri", "AlleFakturafri", [](Okt& o, const Argumenter& a) {
        data::FakturafriFilter filter{a.valgfriTekst("fraDato"), a.valgfriTekst("tilDato"),
                                      a.valgfrittHeltall("prosjektId")};
        Json ut = Json::array();
        for (const auto& t : repo(o).alleFakturafri(filter)) {
            Json rad = t.time;
            rad["prosjektNavn"] = t.prosjektNavn;
            ut.push_back(std::move(rad));
        }
        return ut;
    });
}
}  // namespace brakvo::commands
