// The voucher form's VAT through its command: the VAT line a coded line lacks goes to the account
// of its code on the line's own side, and a voucher whose codes and VAT lines part is named.
#include <gtest/gtest.h>

#include "support/KommandoTest.h"

using namespace brakvo;

namespace {

// Each test starts with the seed command, and accounts are looked up by number because the voucher
// lines need their ids.
class MvaForslag : public test::KommandoTest {
protected:
    void SetUp() override { ok("seed.seedHvisTom"); }
    Json konto(int nr) { return ok("kontoDb.finn", {{"nummer", nr}})["id"]; }
};

// One voucher line. An empty debet or kredit leaves that field out of the request; kode 0 is sent,
// and takes the account's own code off the line.
struct L {
    int konto;
    const char* debet;
    const char* kredit;
    int kode = -1;  // -1: the account's own
};

}  // namespace

TEST_F(MvaForslag, ACodedLineWithoutItsVatLineGetsOneOnTheAccountOfItsCode) {
    // The two amounts are reckoned differently. differanse takes the coded amount as net and
    // subtracts the VAT lines present, debit positive: 1250 at 25 % with no VAT line gives 312.5.
    // The proposal takes the amount as gross and splits it: 1250 becomes 1000 net and 250 VAT.
    // When a VAT line exists but is wrong, 250 − 200 = 50 is reported and nothing is proposed.
    struct Tilfelle {
        const char* navn;
        std::vector<L> linjer;
        Json forslag;  // [konto, debet, kredit, netto] or null for none
        const char* differanse;
    } tilfeller[] = {
        {"a receipt on a cost account",
         {{6500, "1250", ""}, {1920, "", "1250"}},
         {2710, "250", nullptr, "1000"},
         "312.5"},
        {"a sale on the revenue account",
         {{1920, "1250", ""}, {3000, "", "1250"}},
         {2700, nullptr, "250", "1000"},
         "-312.5"},
        {"a code chosen on the line",
         {{6500, "1150", "", 11}, {1920, "", "1150"}},
         {2711, "150", nullptr, "1000"},
         "172.5"},
        {"a refund at 12 %", {{1920, "", "-112"}, {6500, "-112", "", 12}}, {2712, "-12", nullptr, "-100"}, "-13.44"},
        {"already split", {{6500, "1000", ""}, {2710, "250", ""}, {1920, "", "1250"}}, nullptr, "0"},
        {"a wrong VAT amount is named, not proposed",
         {{6500, "1000", ""}, {2710, "200", ""}, {1920, "", "1200"}},
         nullptr,
         "50"},
        {"exempt and outside the act",
         {{3200, "", "500"}, {1920, "500", ""}, {3900, "", "100", 5}, {1920, "100", ""}},
         nullptr,
         "0"},
        {"the code taken off the line", {{6500, "1250", "", 0}, {1920, "", "1250"}}, nullptr, "0"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        Json linjer = Json::array();
        for (const L& l : t.linjer) {
            Json j = {{"kontoId", konto(l.konto)}};
            if (*l.debet) j["debet"] = l.debet;
            if (*l.kredit) j["kredit"] = l.kredit;
            // Code 0 must be sent, as leaving the field out means the account's own code.
            if (l.kode >= 0) j["mvaKode"] = l.kode;
            linjer.push_back(j);
        }
        const Json k = ok("bilagsskjema.mvaKontroll", {{"linjer", linjer}});
        // Both texts are parsed, so the amounts are compared and not how they are written.
        EXPECT_EQ(grunn::Desimal::fraTekst(k["differanse"].get<std::string>()), grunn::Desimal::fraTekst(t.differanse));
        // The deviation is a text exactly when the difference is not zero, even where no proposal
        // follows.
        EXPECT_EQ(k["avvik"].is_string(), std::string(t.differanse) != "0") << k.dump();
        if (t.forslag.is_null()) {
            EXPECT_EQ(k["forslag"], Json::array());
            continue;
        }
        ASSERT_EQ(k["forslag"].size(), 1u) << k.dump();
        const Json& f = k["forslag"][0];
        EXPECT_EQ(f["kontoNummer"], t.forslag[0]);
        EXPECT_EQ(f["mvaLinje"]["kontoId"], konto(t.forslag[0].get<int>()));
        EXPECT_EQ(f["mvaLinje"]["debet"], t.forslag[1]);
        EXPECT_EQ(f["mvaLinje"]["kredit"], t.forslag[2]);
        // The proposed VAT line carries code 0, so no further VAT is reckoned on it.
        EXPECT_EQ(f["mvaLinje"]["mvaKode"], 0);
        EXPECT_EQ(f["netto"], t.forslag[3]);
    }
}

TEST_F(MvaForslag, TheVoucherIsSavedWithTheCodeChosenOnEachLine) {
    const Json linjer = {{{"kontoId", konto(6500)}, {"debet", "1000"}, {"mvaKode", 11}},
                         {{"kontoId", konto(2711)}, {"debet", "150"}},
                         {{"kontoId", konto(1920)}, {"kredit", "1150"}}};
    // One code comes back for each line, in the order sent; the two lines without mvaKode get 0.
    EXPECT_EQ(ok("bilagsskjema.mvaKontroll", {{"linjer", linjer}})["koder"], (Json{11, 0, 0}));
    const Json lagret =
        ok("bilagsskjema.lagre",
           {{"skjema", {{"dato", "2026-03-02"}, {"beskrivelse", "Kurs"}, {"postert", true}, {"linjer", linjer}}}});
    // Ordering by id makes the rows follow the voucher's lines, so the checks below can go by
    // position.
    const auto rader = db()->hent("SELECT mva_kode FROM bilagslinje WHERE bilag_id = $1 ORDER BY id",
                                  {lagret["id"].get<std::int64_t>()});
    ASSERT_EQ(rader.size(), 3u);
    EXPECT_EQ(rader[0].heltall("mva_kode"), 11);
    EXPECT_EQ(rader[1].heltall("mva_kode"), 0);
}
