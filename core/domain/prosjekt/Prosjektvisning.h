#pragma once
// The project screen's data: the list with its customer texts and the count per status, one
// project's margin report and its hours, as the screen shows them. Money goes to whole kroner
// here and each colour is chosen on the figure as shown, so "0 kr" is never red and "30,0 %" never
// green; the screen lays the decimal texts out in nb-NO form. Each is sent as its field list gives it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ProsjektDb.h"
#include "data/TimeregistreringDb.h"
#include "data/poster/Prosjekt.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::prosjekt {

enum class Farge { Groenn, Gul, Roed };
std::string_view tekst(Farge farge);  // "groenn", "gul", "roed"

struct ProsjektRad {
    data::Prosjekter prosjekt;
    std::string kundeTekst;                   // the customer's name, "(internt)" or "(slettet)"
    std::string statusTekst;                  // the status's label
    std::optional<grunn::Desimal> estimatKr;  // whole kroner

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("prosjekt", "", s.prosjekt);
        f("kundeTekst", "", s.kundeTekst);
        f("statusTekst", "", s.statusTekst);
        f("estimatKr", "", s.estimatKr);
    }
};

struct Statusantall {
    std::string verdi, tekst;
    std::int64_t antall = 0;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("verdi", "", s.verdi);
        f("tekst", "", s.tekst);
        f("antall", "", s.antall);
    }
};

struct Prosjektliste {
    std::vector<Statusantall> statuser;  // the four statuses in their order
    std::vector<ProsjektRad> rader;      // active first, newest first

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("statuser", "", s.statuser);
        f("rader", "", s.rader);
    }
};
Prosjektliste prosjektliste(db::Tilkobling& db, const grunn::Klokke& klokke);

// Refuses "Fant ikke prosjektet." for an unknown id.
ProsjektRad prosjektRad(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t id);

struct Estimatvisning {
    grunn::Desimal tilbudtKr, fakturertKr, avvikKr;  // whole kroner; avvik = revenue − estimate
    Farge avvikFarge;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("tilbudtKr", "", s.tilbudtKr);
        f("fakturertKr", "", s.fakturertKr);
        f("avvikKr", "", s.avvikKr);
        f("avvikFarge", "", s.avvikFarge);
    }
};

struct Rapportvisning {
    std::int64_t antallFakturaer = 0, antallBilag = 0;
    grunn::Desimal omsetningKr, kostnaderKr, dekningsbidragKr;  // whole kroner
    Farge dekningsbidragFarge = Farge::Groenn;
    std::optional<std::string> dekningsgradTekst;  // decimal text, one decimal; none without revenue
    Farge dekningsgradFarge = Farge::Roed;
    std::optional<Estimatvisning> estimat;  // when the project has an estimate
    bool ingenTagger = false;               // no invoice and no voucher counted

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("antallFakturaer", "", s.antallFakturaer);
        f("antallBilag", "", s.antallBilag);
        f("omsetningKr", "", s.omsetningKr);
        f("kostnaderKr", "", s.kostnaderKr);
        f("dekningsbidragKr", "", s.dekningsbidragKr);
        f("dekningsbidragFarge", "", s.dekningsbidragFarge);
        f("dekningsgradTekst", "", s.dekningsgradTekst);
        f("dekningsgradFarge", "", s.dekningsgradFarge);
        f("estimat", "", s.estimat);
        f("ingenTagger", "", s.ingenTagger);
    }
};
Rapportvisning rapportvisning(const data::ProsjektRapport& rapport,
                              const std::optional<grunn::Desimal>& estimertPrisKr);
Rapportvisning rapportvisning(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t prosjektId);

struct TimeRad {
    data::Timeregistrering time;
    std::string timerTekst;                // decimal text, one decimal
    std::optional<grunn::Desimal> prisKr;  // whole kroner; none for a non-billable entry
    std::string statusTekst;               // "Fakturafri", "Fakturert" or "Ufakturert"
    bool kanEndres = false;                // from the stored row: not billed

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("time", "", s.time);
        f("timerTekst", "", s.timerTekst);
        f("prisKr", "", s.prisKr);
        f("statusTekst", "", s.statusTekst);
        f("kanEndres", "", s.kanEndres);
    }
};

struct Timeoversikt {
    std::string totalt, fakturert, ufakturert, fakturafri;  // hours as decimal text, one decimal
    grunn::Desimal ufakturertVerdiKr;                       // whole kroner
    std::vector<TimeRad> rader;                             // newest date first, latest entry first

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("totalt", "", s.totalt);
        f("fakturert", "", s.fakturert);
        f("ufakturert", "", s.ufakturert);
        f("fakturafri", "", s.fakturafri);
        f("ufakturertVerdiKr", "", s.ufakturertVerdiKr);
        f("rader", "", s.rader);
    }
};
Timeoversikt timeoversikt(db::Tilkobling& db, std::int64_t prosjektId);

}  // namespace brakvo::prosjekt
