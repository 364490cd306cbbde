// The deduction postings on a seeded book: amounts and vouchers of each calculator, the refusals
// before anything is written, accounts made when missing, and one posting per year (or trip).
#include <gtest/gtest.h>

#include "data/BilagDb.h"
#include "domain/fradrag/Fradrag.h"
#include "domain/skatt/SkatteboksFixtur.h"

using namespace brakvo;
using namespace brakvo::fradrag;

namespace {

grunn::Desimal d(const char* s) { return grunn::Desimal::fraTekst(s); }

Hjemmekontor standard(int aar) {
    Hjemmekontor h;
    h.aar = aar;
    return h;
}

class Fradragsbok : public test::Skattebok {
protected:
    struct Linje {
        std::int64_t konto;
        std::string debet, kredit, tekst;
        bool operator==(const Linje&) const = default;
    };
    std::vector<Linje> linjer(const std::string& nummer) {
        std::vector<Linje> ut;
        for (const auto& r : db().hent("SELECT k.nummer, l.debet, l.kredit, l.beskrivelse FROM bilagslinje l "
                                       "JOIN bilag b ON b.id = l.bilag_id JOIN konto k ON k.id = l.konto_id "
                                       "WHERE b.nummer = $1 ORDER BY l.id",
                                       {nummer}))
            ut.push_back({r.heltall("nummer"), r.tekst("debet"), r.tekst("kredit"), r.tekst("beskrivelse")});
        return ut;
    }
    db::Rad bilag(const std::string& nummer) {
        return db().hent("SELECT * FROM bilag WHERE nummer = $1", {nummer}).at(0);
    }
    std::string melding(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    std::int64_t antallBilag() { return db().hent("SELECT COUNT(*) AS n FROM bilag").at(0).heltall("n"); }
};

TEST_F(Fradragsbok, HomeOfficeStandardIsPostedOnceAYearOnRentAgainstPrivateWithdrawals) {
    const auto b = bokforHjemmekontor(db(), klokke(), standard(2026));
    EXPECT_EQ(b.nummer, "1-2026");
    EXPECT_EQ(linjer(b.nummer), (std::vector<Linje>{{6300, "2240", "0", "Hjemmekontor"},
                                                    {2060, "0", "2240", "Hjemmekontor (motkonto)"}}));
    const auto rad = bilag(b.nummer);
    EXPECT_EQ(rad.tekst("dato"), "2026-12-31");
    EXPECT_EQ(rad.tekst("beskrivelse"), "Hjemmekontor-fradrag 2026 (standardfradrag)");
    EXPECT_EQ(rad.heltall("postert"), 1);

    // A second booking of the year, by either method, is refused; a reversal opens the year again.
    const Hjemmekontor faktisk{2026, true, d("100"), d("25"), d("100000")};
    EXPECT_EQ(melding([&] { bokforHjemmekontor(db(), klokke(), faktisk); }),
              "Hjemmekontor-fradraget for 2026 er allerede bokført (bilag 1-2026). Reverser det bilaget først hvis "
              "fradraget skal endres.");
    EXPECT_EQ(antallBilag(), 1);
    data::BilagDb(db(), klokke()).reverser(rad.heltall("id"));
    const auto ny = bokforHjemmekontor(db(), klokke(), faktisk);
    EXPECT_EQ(bilag(ny.nummer).tekst("beskrivelse"), "Hjemmekontor-fradrag 2026: 25/100 kvm = 25.0%");
    EXPECT_EQ(linjer(ny.nummer).at(0).debet, "25000");
    // Another year is its own.
    EXPECT_EQ(bokforHjemmekontor(db(), klokke(), standard(2025)).nummer, "1-2025");
}

TEST_F(Fradragsbok, HomeOfficeActualCostsAreTheShareRoundedAsShown) {
    struct Tilfelle {
        const char *total, *kontor, *kostnader, *andel, *fradrag;
        bool forStort;
    };
    const Tilfelle tilfeller[] = {
        {"100", "25", "100000", "25", "25000", false},
        {"30", "10", "100000", "33.3", "33333.33", false},
        {"100", "120", "100000", "100", "100000", true},
        {"0", "10", "100000", "0", "0", false},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.fradrag);
        const auto r = beregnHjemmekontor({2026, true, d(t.total), d(t.kontor), d(t.kostnader)});
        EXPECT_EQ(r.andelProsent, d(t.andel));
        EXPECT_EQ(r.fradrag, d(t.fradrag));
        EXPECT_EQ(r.forStort, t.forStort);
    }
    EXPECT_EQ(melding([&] {
                  bokforHjemmekontor(db(), klokke(), {2026, true, d("100"), d("120"), d("1000")});
              }),
              "Hjemmekontoret kan ikke være større enn total bolig.");
    EXPECT_EQ(melding([&] {
                  bokforHjemmekontor(db(), klokke(), {2026, true, d("0"), d("10"), d("1000")});
              }),
              "Fradraget må være større enn 0.");
    // The uneven share is posted as the screen shows it, to the øre.
    const auto b = bokforHjemmekontor(db(), klokke(), {2026, true, d("30"), d("10"), d("100000")});
    EXPECT_EQ(linjer(b.nummer).at(1).kredit, "33333.33");
}

TEST_F(Fradragsbok, HomeOfficeFallsBackTo6890OnlyWhenRentIsInactive) {
    db().kjor("UPDATE konto SET aktiv = 0 WHERE nummer IN (6300, 6890)");
    EXPECT_EQ(linjer(bokforHjemmekontor(db(), klokke(), standard(2026)).nummer).at(0).konto, 6890);
    // Mended: like the other calculators, it activates the account it posts to.
    EXPECT_EQ(db().hentEn("SELECT aktiv FROM konto WHERE nummer = 6890")->heltall("aktiv"), 1);
    EXPECT_EQ(db().hentEn("SELECT aktiv FROM konto WHERE nummer = 6300")->heltall("aktiv"), 0);
    db().kjor("DELETE FROM bilagslinje");
    db().kjor("DELETE FROM bilag");
    db().kjor("DELETE FROM konto WHERE nummer = 6890");
    EXPECT_EQ(melding([&] { bokforHjemmekontor(db(), klokke(), standard(2026)); }),
              "Mangler konto 6300 (Leie lokaler) eller 6890. Aktiver én av dem i Kontoplan.");
    db().kjor("UPDATE konto SET aktiv = 1 WHERE nummer = 6300");
    db().kjor("DELETE FROM konto WHERE nummer = 2060");
    EXPECT_EQ(melding([&] { bokforHjemmekontor(db(), klokke(), standard(2026)); }),
              "Mangler konto 2060 Privatuttak. Aktiver i Kontoplan.");
    EXPECT_EQ(antallBilag(), 0);
}

TEST_F(Fradragsbok, PerDiemTextsAmountsAndOneBookingPerTrip) {
    struct Tilfelle {
        const char* dato;
        std::int64_t dager;
        Reisetype type;
        const char* beloep;
        const char* tekst;
        const char* nummer;
    };
    const Tilfelle tilfeller[] = {
        {"2026-04-01", 1, Reisetype::MedOvernatting, "1012", "Diett med overnatting: Bergen (messe) — 1 døgn",
         "1-2026"},
        {"2026-04-10", 3, Reisetype::MedOvernatting, "3036", "Diett med overnatting: Bergen (messe) — 3 døgner",
         "2-2026"},
        {"2026-04-20", 2, Reisetype::DagsdiettKort, "794", "Diett dagsdiett 6-12t: Bergen (messe) — 2 dager", "3-2026"},
        {"2026-04-21", 0, Reisetype::DagsdiettLang, "736", "Diett dagsdiett 12t+: Bergen (messe) — 1 dag", "4-2026"},
        // A year the rate table lacks uses the 2026 rates and is numbered in its own year.
        {"2027-05-01", 1, Reisetype::DagsdiettKort, "397", "Diett dagsdiett 6-12t: Bergen (messe) — 1 dag", "1-2027"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.tekst);
        const Diett reise{*grunn::Dato::prov(t.dato), t.dager, t.type, "Bergen", "messe"};
        const auto b = bokforDiett(db(), klokke(), reise);
        EXPECT_EQ(b.nummer, t.nummer);
        EXPECT_EQ(bilag(b.nummer).tekst("beskrivelse"), t.tekst);
        EXPECT_EQ(bilag(b.nummer).tekst("dato"), t.dato);
        EXPECT_EQ(linjer(b.nummer), (std::vector<Linje>{{7160, t.beloep, "0", "Diett Bergen"},
                                                        {2061, "0", t.beloep, "Diett (motkonto)"}}));
        EXPECT_EQ(melding([&] { bokforDiett(db(), klokke(), reise); }),
                  std::string("Denne dietten er allerede bokført (bilag ") + t.nummer + ").");
    }
    EXPECT_EQ(
        melding([&] {
            bokforDiett(db(), klokke(), {*grunn::Dato::prov("2026-06-01"), 1, Reisetype::MedOvernatting, "  ", ""});
        }),
        "Skriv inn reisemål.");
}

TEST_F(Fradragsbok, ElectronicCommunicationMakesItsAccountAndIsPostedOnceAYear) {
    db().kjor("DELETE FROM konto WHERE nummer = 6900");
    EXPECT_EQ(melding([&] { bokforElektronisk(db(), klokke(), {2026, d("0")}); }), "Beløpet må være større enn 0.");
    EXPECT_EQ(melding([&] {
                  bokforElektronisk(db(), klokke(), {2026, std::nullopt});
              }),
              "Beløpet må være større enn 0.");
    const auto b = bokforElektronisk(db(), klokke(), {2026, d("5000.004")});
    EXPECT_EQ(bilag(b.nummer).tekst("beskrivelse"),
              "Elektronisk kommunikasjon 2026 (telefon/internett standardfradrag)");
    EXPECT_EQ(linjer(b.nummer), (std::vector<Linje>{{6900, "5000", "0", "Telefon/internett"},
                                                    {2061, "0", "5000", "Telefon/internett (motkonto)"}}));
    const auto konto = db().hent("SELECT navn, klasse, mva_kode, aktiv FROM konto WHERE nummer = 6900").at(0);
    EXPECT_EQ(konto.tekst("navn"), "Telefon, internett");
    EXPECT_EQ(konto.heltall("mva_kode"), 1);
    EXPECT_EQ(melding([&] {
                  bokforElektronisk(db(), klokke(), {2026, d("100")});
              }),
              "Fradraget for elektronisk kommunikasjon for 2026 er allerede bokført (bilag 1-2026). Reverser det "
              "bilaget først hvis fradraget skal endres.");
    EXPECT_EQ(elektroniskMaks(2031), d("4392"));

    // Without 2061 nothing is written, not even the per-diem account it would have made.
    db().kjor("DELETE FROM bilagslinje");
    db().kjor("DELETE FROM bilag");
    db().kjor("DELETE FROM konto WHERE nummer IN (7160, 2061)");
    EXPECT_EQ(
        melding([&] {
            bokforDiett(db(), klokke(), {*grunn::Dato::prov("2026-06-01"), 1, Reisetype::MedOvernatting, "Oslo", ""});
        }),
        "Mangler nødvendige kontoer (7160 og 2061).");
    EXPECT_TRUE(db().hent("SELECT 1 FROM konto WHERE nummer = 7160").empty());
}

TEST_F(Fradragsbok, UsageCountsEveryPostingOnTheAccounts) {
    poster("2026-03-01", {{6300, "12000", "0"}, {1920, "0", "12000"}});
    bokforElektronisk(db(), klokke(), {2026, d("4392")});
    const auto s = fradragsstatus(db(), klokke(), 2026);
    EXPECT_TRUE(s.hjemmekontor.aktivert);
    EXPECT_EQ(s.hjemmekontor.beloep, d("12000"));
    EXPECT_FALSE(s.kjorebok.aktivert);
    EXPECT_EQ(s.elektronisk.beloep, d("4392"));
    EXPECT_EQ(s.totalt, d("16392"));
    EXPECT_FALSE(fradragsstatus(db(), klokke(), 2025).hjemmekontor.aktivert);
}

}  // namespace
