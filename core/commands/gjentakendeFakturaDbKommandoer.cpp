// The invoice-template repository's commands. Saving from the template editor checks what the
// editor checks and rewrites the template's lines in the same transaction as its fields.
#include "commands/Kommandoregister.h"
#include "data/GjentakendeFakturaDb.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::commands {
namespace {

using data::GjentakendeFakturaDb;

// A line without `rekkefolge` takes its position.
std::vector<data::GjentakendeFakturaLinje> linjer(const Json& liste, const char* felt) {
    if (!liste.is_array()) data::ugyldigFelt(felt, "en liste med linjer");
    std::vector<data::GjentakendeFakturaLinje> ut;
    for (const auto& l : liste) {
        auto linje = data::fraJson<data::GjentakendeFakturaLinje>(l);
        // A missing and a null rekkefolge are treated alike. The size is read before the line is
        // added, so the position counts from 0, and values that were sent are kept: lines sent
        // with 5, nothing and null end up with 5, 1 and 2.
        if (!l.contains("rekkefolge") || l["rekkefolge"].is_null())
            linje.rekkefolge = static_cast<std::int64_t>(ut.size());
        ut.push_back(std::move(linje));
    }
    return ut;
}

}  // namespace

void gjentakendeFakturaDb(Register& r) {
    r.leggTil("gjentakendeFakturaDb.alle", "[GjentakendeFaktura]",
              [](Okt& o, const Argumenter&) -> Json { return GjentakendeFakturaDb(o.db(), o.klokke()).alle(); });
    r.leggTil("gjentakendeFakturaDb.aktive", "[GjentakendeFaktura]",
              [](Okt& o, const Argumenter&) -> Json { return GjentakendeFakturaDb(o.db(), o.klokke()).aktive(); });
    r.leggTil("gjentakendeFakturaDb.finn", "GjentakendeFaktura?", [](Okt& o, const Argumenter& a) {
        return somValgfri(GjentakendeFakturaDb(o.db(), o.klokke()).finn(a.heltall("id")));
    });
    r.leggTil("gjentakendeFakturaDb.linjer", "[GjentakendeFakturaLinje]", [](Okt& o, const Argumenter& a) -> Json {
        return GjentakendeFakturaDb(o.db(), o.klokke()).linjer(a.heltall("malId"));
    });
    r.leggTil("gjentakendeFakturaDb.opprett", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        const Json& j = a.objekt("mal");
        auto mal = data::fraJson<data::GjentakendeFaktura>(j);
        // A template sent without linjer gets an empty list, which sjekkMal then judges like any
        // other. The contains test has to come first, because [] on a const JSON object must not
        // be used with a key that is absent. A linjer that is present but null is not an array and
        // takes the error branch in linjer.
        auto l = linjer(j.contains("linjer") ? j["linjer"] : Json::array(), "mal.linjer");
        data::sjekkMal(mal.kundeId, mal.navn, l);
        return GjentakendeFakturaDb(o.db(), o.klokke()).opprett(mal, l);
    });
    // With `linjer` the lines are replaced too, after the editor's checks on the saved result.
    r.leggTil("gjentakendeFakturaDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        auto& db = o.db();
        GjentakendeFakturaDb maler(db, o.klokke());
        const auto id = a.heltall("id");
        // The id and the field changes are read before the transaction opens, so malformed values
        // in them are refused before it starts.
        const auto e = data::Feltendring<data::GjentakendeFaktura>::fraJson(a.objekt("endringer"), "endringer");
        db::Transaksjon tx(db);
        // Only the presence of linjer leads to the line rewrite; an empty list is still present
        // and goes through the check and the replacement. Without the key just the fields are
        // updated and the stored lines are not touched here.
        if (a.har("linjer")) {
            auto l = linjer(a.raa().at("linjer"), "linjer");
            // The stored template is read inside the transaction because the check below needs the
            // customer and name that the change may leave out. It also gives a clear error for an
            // unknown id before anything is written.
            auto lagret = maler.finn(id);
            if (!lagret) throw grunn::BrakvoFeil("Mal med id " + std::to_string(id) + " finnes ikke", "ikke_funnet");
            // The check sees the template as it will be after saving. If only navn is sent, the
            // new name is checked together with the stored customer and the new lines. Note that
            // gitt is asked for "kunde_id", while the member is kundeId.
            data::sjekkMal(e.gitt("kunde_id") ? e.verdier().kundeId : lagret->kundeId,
                           e.gitt("navn") ? e.verdier().navn : lagret->navn, l);
            maler.oppdater(id, e);
            maler.erstattLinjer(id, l);
        } else {
            maler.oppdater(id, e);
        }
        // Reached only when the check and the writes above have returned without throwing, so new
        // fields are not committed without their new lines.
        tx.commit();
        return nullptr;
    });
    r.leggTil("gjentakendeFakturaDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        GjentakendeFakturaDb(o.db(), o.klokke()).slett(a.heltall("id"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
