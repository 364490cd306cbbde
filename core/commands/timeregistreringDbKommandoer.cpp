// The hour repository's commands. Billed entries are guarded by the repository itself.
#include "commands/Kommandoregister.h"
#include "data/TimeregistreringDb.h"

namespace brakvo::commands {
namespace {

using data::TimeregistreringDb;

// This repository is built without a clock, unlike the quotes' one; the single command that needs
// the time hands it over in the call.
TimeregistreringDb repo(Okt& o) { return TimeregistreringDb(o.db()); }

}  // namespace

void timeregistreringDb(Register& r) {
    // The `-> Json` return type makes the repository's list a JSON value on return; handlers that
    // go through tilJson do without it.
    r.leggTil("timeregistreringDb.forProsjekt", "[Timeregistrering]",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).forProsjekt(a.heltall("prosjektId")); });
    r.leggTil(
        "timeregistreringDb.ufakturerteForProsjekt", "[Timeregistrering]",
        [](Okt& o, const Argumenter& a) -> Json { return repo(o).ufakturerteForProsjekt(a.heltall("prosjektId")); });
    r.leggTil("timeregistreringDb.sammendrag", "TimeSammendrag",
              [](Okt& o, const Argumenter& a) { return data::tilJson(repo(o).sammendrag(a.heltall("prosjektId"))); });
    // The clock goes along here because the repository holds none; the update below gets no clock.
    r.leggTil("timeregistreringDb.opprett", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        return repo(o).opprett(a.post<data::Timeregistrering>("time"), o.klokke());
    });
    // The record is the only argument, so it must carry the id of the entry to change. There is no
    // separate `id` as in the delete.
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
    r.leggTil("timeregistreringDb.alleFakturafri", "[FakturafriTime]", [](Okt& o, const Argumenter& a) {
        // The filter is filled by position and both dates are optional text, so swapping them
        // would still build but turn the period round. An argument that is left out leaves its
        // part of the filter empty.
        data::FakturafriFilter filter{a.valgfriTekst("fraDato"), a.valgfriTekst("tilDato"),
                                      a.valgfrittHeltall("prosjektId")};
        return data::tilJson(repo(o).alleFakturafri(filter));
    });
}
}  // namespace brakvo::commands
