#pragma once
// The deduction calculators: how much of four common deductions a year has used, and the
// postings of three of them (home office, per diem, electronic communication) as posted vouchers,
// each in one transaction and never twice for the same year (or, for per diem, the same trip).
// Amounts are posted as the screens show them, rounded to øre.
#include <cstdint>
#include <optional>
#include <string>

#include "data/BilagDb.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::fradrag {

class FradragFeil : public grunn::BrakvoFeil {
public:
    FradragFeil(const std::string& melding, std::string kode) : grunn::BrakvoFeil(melding, std::move(kode)) {}
};

struct Bruk {
    bool aktivert = false;  // the amount is above 0
    grunn::Desimal beloep;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("aktivert", "", s.aktivert);
        f("beloep", "", s.beloep);
    }
};

// The year's rates the deduction cards show.
struct Fradragssatser {
    grunn::Desimal hjemmekontorStandard, kmSats, diettMedOvernatting, diettKort, diettLang, elektroniskMaks,
        bevertningMaks;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("hjemmekontorStandard", "", s.hjemmekontorStandard);
        f("kmSats", "", s.kmSats);
        f("diettMedOvernatting", "", s.diettMedOvernatting);
        f("diettKort", "", s.diettKort);
        f("diettLang", "", s.diettLang);
        f("elektroniskMaks", "", s.elektroniskMaks);
        f("bevertningMaks", "", s.bevertningMaks);
    }
};
Fradragssatser fradragssatser(int aar);

struct Fradragsstatus {
    Bruk hjemmekontor;  // 6300 + 6890
    Bruk kjorebok;      // 7140
    Bruk diett;         // 7160
    Bruk elektronisk;   // 6900
    grunn::Desimal totalt;
    Fradragssatser satser;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("hjemmekontor", "", s.hjemmekontor);
        f("kjorebok", "", s.kjorebok);
        f("diett", "", s.diett);
        f("elektronisk", "", s.elektronisk);
        f("totalt", "", s.totalt);
        f("satser", "", s.satser);
    }
};

// Every posting on those accounts in the year's posted vouchers counts, not only the calculators'.
Fradragsstatus fradragsstatus(db::Tilkobling& db, const grunn::Klokke& klokke, int aar);

struct Hjemmekontor {
    int aar = 0;
    bool faktisk = false;  // actual costs instead of the standard deduction
    std::optional<grunn::Desimal> totalKvm;
    std::optional<grunn::Desimal> kontorKvm;
    std::optional<grunn::Desimal> kostnader;  // yearly housing costs
};

struct HjemmekontorBeregning {
    grunn::Desimal andelProsent;  // one decimal
    grunn::Desimal fradrag;       // øre
    bool forStort = false;        // the office is larger than the dwelling
    std::string bilagstekst;      // the voucher's, not the dialog's

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("andelProsent", "", s.andelProsent);
        f("fradrag", "", s.fradrag);
        f("forStort", "", s.forStort);
    }
};

HjemmekontorBeregning beregnHjemmekontor(const Hjemmekontor& h);
data::OpprettetBilag bokforHjemmekontor(db::Tilkobling& db, const grunn::Klokke& klokke, const Hjemmekontor& h);

enum class Reisetype { MedOvernatting, DagsdiettKort, DagsdiettLang };
std::optional<Reisetype> reisetypeFraTekst(const std::string& tekst);  // "med_overnatting", …

struct Diett {
    grunn::Dato reisedato;
    std::int64_t dager = 1;  // below 1 counts as 1
    Reisetype type = Reisetype::MedOvernatting;
    std::string reisemaal;
    std::string formaal;
};

struct DiettBeregning {
    grunn::Desimal sats;
    grunn::Desimal beloep;
    std::string bilagstekst;  // the voucher's, not the dialog's

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("sats", "", s.sats);
        f("beloep", "", s.beloep);
    }
};

DiettBeregning beregnDiett(const Diett& d);
data::OpprettetBilag bokforDiett(db::Tilkobling& db, const grunn::Klokke& klokke, const Diett& d);

struct ElektroniskKommunikasjon {
    int aar = 0;
    std::optional<grunn::Desimal> beloep;
};

grunn::Desimal elektroniskMaks(int aar);  // the year's cap; 4392 when the table lacks the year
data::OpprettetBilag bokforElektronisk(db::Tilkobling& db, const grunn::Klokke& klokke,
                                       const ElektroniskKommunikasjon& e);

}  // namespace brakvo::fradrag
