#pragma once
// The quote screen's data: the expiry sweep, every quote with its customer, project and status,
// the key figures over them, and one quote's detail with the actions its status offers. Sums
// come from the invoice line rules; the screen shows them in whole kroner, rounded here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Salg.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"
#include "regler/Fakturalinje.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::tilbud {

struct Nokkeltall {
    std::int64_t totalt = 0;
    std::int64_t sendt = 0;
    std::int64_t akseptert = 0;          // "akseptert" or "konvertert"
    std::int64_t konverteringsrate = 0;  // the quotes that became an invoice, a whole percentage of totalt

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("totalt", "", s.totalt);
        f("sendt", "", s.sendt);
        f("akseptert", "", s.akseptert);
        f("konverteringsrate", "", s.konverteringsrate);
    }
};
Nokkeltall nokkeltall(const std::vector<data::Tilbud>& tilbud);

struct TilbudRad {
    data::Tilbud tilbud;
    std::string kundenavn;                    // "(slettet kunde)" when it is gone
    std::optional<std::string> prosjektnavn;  // when the quote's project exists
    std::string statusTekst;
    std::optional<std::int64_t> fakturanummer;  // the number of the invoice it became, while that exists

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("tilbud", "", s.tilbud);
        f("kundenavn", "", s.kundenavn);
        f("prosjektnavn", "", s.prosjektnavn);
        f("statusTekst", "", s.statusTekst);
        f("fakturanummer", "", s.fakturanummer);
    }
};

struct Tilbudsliste {
    Nokkeltall nokkeltall;
    std::vector<TilbudRad> rader;  // latest date first, then highest number

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("nokkeltall", "", s.nokkeltall);
        f("rader", "", s.rader);
    }
};

// Runs the expiry sweep first, so a quote past its date shows as expired at once.
Tilbudsliste tilbudsliste(db::Tilkobling& db, const grunn::Klokke& klokke);

// The sums of a quote's lines, whole kroner as the screen shows them.
struct Heltallssummer {
    grunn::Desimal netto, mva, brutto;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("netto", "", s.netto);
        f("mva", "", s.mva);
        f("brutto", "", s.brutto);
    }
};
Heltallssummer heleKroner(const regler::FakturaSummer& s);

struct DetaljLinje {
    data::Tilbudslinje linje;
    grunn::Desimal netto;  // after discount, whole kroner
    grunn::Desimal pris;   // whole kroner

    template <class S, class F>
    static void felter(S& s, F&& f) {
        data::Tilbudslinje::felter(s.linje, f);
        f("netto", "", s.netto);
        f("pris", "", s.pris);
    }
};

struct Handlinger {
    bool markerSendt = false, aksepter = false, avslaa = false, konverter = false, rediger = false, slett = false;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("markerSendt", "", s.markerSendt);
        f("aksepter", "", s.aksepter);
        f("avslaa", "", s.avslaa);
        f("konverter", "", s.konverter);
        f("rediger", "", s.rediger);
        f("slett", "", s.slett);
    }
};
Handlinger handlinger(const data::Tilbud& tilbud);

struct TilbudDetalj {
    TilbudRad rad;
    std::vector<DetaljLinje> linjer;
    Heltallssummer summer;
    Handlinger handlinger;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("rad", "", s.rad);
        f("linjer", "", s.linjer);
        f("summer", "", s.summer);
        f("handlinger", "", s.handlinger);
    }
};
// Refuses "Tilbud finnes ikke" for an unknown id.
TilbudDetalj tilbudDetalj(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t tilbudId);

}  // namespace brakvo::tilbud
