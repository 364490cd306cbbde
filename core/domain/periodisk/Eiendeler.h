#pragma once
// The fixed assets as the screen shows and saves them: each asset's state in the calendar, and
// the editor's checks before an asset is stored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/poster/Drift.h"
#include "domain/periodisk/Kjopskontroll.h"
#include "grunn/Dato.h"
#include "regler/Avskrivning.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::grunn {
class Klokke;
}

namespace brakvo::data {
class EiendelDb;
}

namespace brakvo::periodisk {

// Refuses a year outside 1–9999 (`Ugyldig år: …`).
void sjekkAar(int aar);
// The stored life as the rules count it (a stored value past any real life counts as that limit).
int levetidSomTall(const data::Eiendel& e);

enum class Eiendelstilstand { Inaktiv, Aktiv, Ferdig };
std::string_view tekst(Eiendelstilstand t);  // "inaktiv", "aktiv", "ferdig"

struct Eiendelsvisning {
    data::Eiendel eiendel;
    Eiendelstilstand tilstand = Eiendelstilstand::Inaktiv;
    int aarSidenKjop = 0;  // this year minus the purchase year
    int framdrift = 0;     // percent, whole, at most 100
    grunn::Desimal aarlig;
    std::optional<Kjopsforslag> kjopMangler;  // the purchase voucher the owner has yet to book

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("eiendel", "", s.eiendel);
        f("tilstand", "", s.tilstand);
        f("aarSidenKjop", "", s.aarSidenKjop);
        f("framdrift", "", s.framdrift);
        f("aarlig", "", s.aarlig);
        f("kjopMangler", "", s.kjopMangler);
    }
};

// Name order, as of the clock's today. An asset is done once this year minus the purchase year reaches its life.
std::vector<Eiendelsvisning> eiendelsoversikt(db::Tilkobling& db, const grunn::Klokke& klokke);

// The screen's list with the year it counts from.
struct Eiendelsoversikt {
    int aar = 0;
    std::vector<Eiendelsvisning> eiendeler;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("aar", "", s.aar);
        f("eiendeler", "", s.eiendeler);
    }
};

// The asset's whole plan as it stands after the depreciations already posted (regler::avskrivningsplan).
std::vector<regler::AvskrivningsPost> avskrivningsplan(data::EiendelDb& eiendeler, const data::Eiendel& e);

// Before a stored asset is saved with these fields: when depreciations are posted and the cost,
// life or purchase date changes, the question that says what stays and what is posted from now on
// before and after the change; none when there is nothing to ask.
std::optional<std::string> endringSporsmaal(db::Tilkobling& db, const grunn::Klokke& klokke, const data::Eiendel& ny);

// Checks the editor's fields with its messages, stores name and vendor trimmed and the method
// "lineaer" (a new asset when id is 0) and returns the id. A new asset makes the section visible.
std::int64_t lagreEiendel(db::Tilkobling& db, const grunn::Klokke& klokke, data::Eiendel eiendel);

}  // namespace brakvo::periodisk
