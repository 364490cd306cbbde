// The company, account, opening-balance and settings repositories.
#include <gtest/gtest.h>

#include "data/FirmaDb.h"
#include "data/IbPerAarDb.h"
#include "data/KonfigurasjonDb.h"
#include "data/KontoDb.h"
#include "grunn/Klokke.h"
#include "regler/Bransjer.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// Exercises the repositories for company, accounts, yearly opening balances and settings, all on
// one temporary database. The recurring rule is that a form writes only what it was given: other
// columns keep their values, and invalid input leaves the stored row unchanged. Tests move the
// fixed clock between writes and use the settings row's change stamp to tell whether something was
// written.
class GrunndataTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    FirmaDb firma{tdb.db()};
    KontoDb konto{tdb.db()};
    IbPerAarDb ib{tdb.db()};
    KonfigurasjonDb konfig{tdb.db(), tdb.klokke()};

    // The class is the first digit of a four-digit number by integer division: 1920 / 1000 gives 1
    // and 2700 / 1000 gives 2.
    std::int64_t nyKonto(std::int64_t nummer, bool aktiv = true) {
        Konto k;
        k.nummer = nummer;
        k.navn = "Konto " + std::to_string(nummer);
        k.klasse = nummer / 1000;
        k.aktiv = aktiv;
        return konto.opprett(k);
    }
    // The parsed time is dereferenced without a check, so the text must be a valid ISO time.
    void tid(const char* iso) { tdb.klokke().settFast(*grunn::klokke::lesIso(iso)); }
};

TEST_F(GrunndataTest, AccountsAreFoundByNumberActiveOrNot) {
    nyKonto(2700, false);
    auto bank = nyKonto(1920);
    // Lookup by number ignores the active flag, whereas the active list leaves this account out.
    EXPECT_EQ(konto.finn(2700)->aktiv, false);
    EXPECT_FALSE(konto.finn(9999));
    EXPECT_EQ(konto.aktive().size(), 1u);
    ASSERT_EQ(konto.alle().size(), 2u);
    // 2700 was created first, so the list is sorted by number and not by creation.
    EXPECT_EQ(konto.alle()[0].nummer, 1920);

    auto k = *konto.finn(1920);
    k.navn = "Driftskonto";
    k.nummer = 1930;  // the number is never changed
    k.inngaaendeSaldo = grunn::Desimal::fraTekst("1250.50");
    konto.oppdater(k);
    // Still found under 1920 although the object carried 1930. The name and balance from the same
    // update did get through.
    auto lest = *konto.finn(1920);
    EXPECT_EQ(lest.navn, "Driftskonto");
    EXPECT_EQ(lest.inngaaendeSaldo.tekst(), "1250.5");
    // This was the only active account, so the active list is empty from here on.
    konto.settAktiv(bank, false);
    EXPECT_TRUE(konto.aktive().empty());
}

TEST_F(GrunndataTest, CompanyFormWritesOnlyTheFieldsItGives) {
    Firma f;
    f.navn = "Snekker Hansen";
    f.epost = "post@hansen.no";
    f.regnskapsaarStart = "2025-01-01";
    f.googleMapsApiKey = "nokkel";
    auto id = firma.opprett(f);

    // Only the name is set in this change. The e-mail, year start and key are absent from it and
    // must therefore survive the update.
    FirmaEndring navn;
    navn.navn = "Snekker Hansen ENK";
    firma.oppdater(id, navn);
    auto lest = *firma.hent();
    EXPECT_EQ(lest.navn, "Snekker Hansen ENK");
    EXPECT_EQ(lest.epost, "post@hansen.no");
    EXPECT_EQ(lest.regnskapsaarStart, "2025-01-01");
    EXPECT_EQ(lest.googleMapsApiKey, "nokkel");

    FirmaEndring tomNokkel;
    tomNokkel.googleMapsApiKey = "";
    tomNokkel.mvaRegistrert = true;
    firma.oppdater(id, tomNokkel);
    lest = *firma.hent();
    EXPECT_EQ(lest.googleMapsApiKey, "");
    EXPECT_TRUE(lest.mvaRegistrert);

    FirmaEndring feilDato;
    feilDato.regnskapsaarStart = "2025-13-01";
    // Month 13 is refused with the date error, and the stored year start is unchanged afterwards.
    EXPECT_THROW(firma.oppdater(id, feilDato), grunn::UgyldigDato);
    EXPECT_EQ(firma.hent()->regnskapsaarStart, "2025-01-01");
}

TEST_F(GrunndataTest, OpeningBalancePerYearIsOneRowPerPair) {
    auto bank = nyKonto(1920);
    auto salg = nyKonto(3000);
    // A pair that was never set gives no value, which callers can tell apart from a balance of
    // zero.
    EXPECT_FALSE(ib.hent(bank, 2026));
    ib.sett(bank, 2026, grunn::Desimal::fraTekst("100.50"));
    // The second write for the same account and year replaces 100.50 with 250, and the count of
    // one below rules out a second row.
    ib.sett(bank, 2026, grunn::Desimal::fraTekst("250"));
    EXPECT_EQ(tdb.db().hentEn("SELECT COUNT(*) AS n FROM inngaaende_saldo_per_aar")->heltall("n"), 1);
    EXPECT_EQ(ib.hent(bank, 2026)->tekst(), "250");
    EXPECT_EQ(ib.alleForAar(2026).at(bank).tekst(), "250");
    EXPECT_TRUE(ib.alleForAar(2025).empty());

    // 3000 is a result account. Its 2025 balance is stored, yet it does not make 2025 count as a
    // year with opening balances, whereas the 2026 balance on 1920 does.
    ib.sett(salg, 2025, grunn::Desimal(10));
    EXPECT_FALSE(ib.harForAar(2025));  // only result accounts that year
    EXPECT_TRUE(ib.harForAar(2026));
}

TEST_F(GrunndataTest, SettingsRowStartsWithTheSchemaDefaults) {
    tid("2026-03-15T10:00:00.000Z");
    auto id = konfig.opprett();
    auto k = *konfig.hent();
    EXPECT_EQ(k.id, id);
    EXPECT_EQ(k.sisteEndret, "2026-03-15T10:00:00.000Z");
    // The expected sections come from the code's own default list, which ties the schema's default
    // to it: changing one without the other fails here.
    EXPECT_EQ(k.synligeSeksjoner, standardSeksjoner());
    EXPECT_FALSE(k.onboardingFullfort);
    EXPECT_EQ(k.bransje, "annet");
    EXPECT_EQ(k.fakturanummerStart, 1001);
    EXPECT_EQ(k.primaerfargeHex, "#0066CC");
    EXPECT_FALSE(k.logoData);
}

TEST_F(GrunndataTest, SettingsFormLeavesSectionsOnboardingAndLogoAlone) {
    auto id = konfig.opprett();
    // These three setters own the columns that the settings form does not carry. Each is given a
    // value other than its default first, so that a form overwriting them would be caught.
    konfig.oppdaterSynligeSeksjoner(id, {"dashboard", "mva"});
    konfig.markerOnboardingFullfort(id);
    konfig.oppdaterLogo(id, db::Blob{137, 80, 78, 71});
    tid("2026-04-01T09:00:00.000Z");
    KonfigurasjonEndring e;
    e.fakturaFooterTekst = "Takk for handelen";
    e.standardBetalingsfristDager = 30;
    e.visRapporter = false;
    konfig.oppdater(id, e);
    auto k = *konfig.hent();
    EXPECT_EQ(k.fakturaFooterTekst, "Takk for handelen");
    EXPECT_EQ(k.standardBetalingsfristDager, 30);
    EXPECT_FALSE(k.visRapporter);
    EXPECT_EQ(k.synligeSeksjoner, (std::vector<std::string>{"dashboard", "mva"}));
    EXPECT_TRUE(k.onboardingFullfort);
    EXPECT_EQ(k.logoData, (db::Blob{137, 80, 78, 71}));
    EXPECT_EQ(k.sisteEndret, "2026-04-01T09:00:00.000Z");

    // No value removes the logo, so a caller has to pass the bytes again to keep one.
    konfig.oppdaterLogo(id, std::nullopt);
    EXPECT_FALSE(konfig.hent()->logoData);
    // Stored by an earlier version: the list's text is the logo; any other text is none.
    for (const auto& [tekst, ventet] : std::vector<std::pair<std::string, std::optional<db::Blob>>>{
             {"[137,80,78,71]", db::Blob{137, 80, 78, 71}}, {"logo", std::nullopt}, {"iVBORw0KGgo=", std::nullopt}}) {
        tdb.db().kjor("UPDATE konfigurasjon SET logo_data = $1 WHERE id = $2", {tekst, id});
        // Text that is not a list of bytes reads as no logo instead of raising an error, so such a
        // value does not block the rest of the settings.
        EXPECT_EQ(konfig.hent()->logoData, ventet) << tekst;
    }
    konfig.tilbakestillOnboarding(id);
    EXPECT_FALSE(konfig.hent()->onboardingFullfort);
}

TEST_F(GrunndataTest, EnsuringASectionWritesOnlyWhenItIsMissing) {
    tid("2026-01-01T00:00:00.000Z");
    auto id = konfig.opprett();
    konfig.oppdaterSynligeSeksjoner(id, {"dashboard", "mva"});
    tid("2026-02-01T00:00:00.000Z");
    // The section is already visible, so nothing may be written and the stamp stays at 1 January.
    konfig.sikreSynlig(id, "mva");
    EXPECT_EQ(konfig.hent()->sisteEndret, "2026-01-01T00:00:00.000Z");
    // The missing section is added at the end, which leaves the user's existing order intact, and
    // this time the stamp moves.
    konfig.sikreSynlig(id, "eiendeler");
    auto k = *konfig.hent();
    EXPECT_EQ(k.synligeSeksjoner, (std::vector<std::string>{"dashboard", "mva", "eiendeler"}));
    EXPECT_EQ(k.sisteEndret, "2026-02-01T00:00:00.000Z");
}

TEST_F(GrunndataTest, TradeWithOrWithoutItsSectionPreset) {
    auto id = konfig.opprett();
    // With false as the last argument only the trade changes, and the visible sections stay as
    // they were.
    konfig.settBransje(id, "taxi", false);
    EXPECT_EQ(konfig.hent()->bransje, "taxi");
    EXPECT_EQ(konfig.hent()->synligeSeksjoner, standardSeksjoner());

    // Without the argument the trade's preset replaces the visible sections. The expected list is
    // fetched from the rules, so the test follows when a preset is edited.
    konfig.settBransje(id, "handverker");
    const auto preset = regler::finnBransje("handverker")->synligeSeksjoner;
    EXPECT_EQ(konfig.hent()->synligeSeksjoner, std::vector<std::string>(preset.begin(), preset.end()));

    try {
        konfig.settBransje(id, "astronaut");
        ADD_FAILURE();
    } catch (const grunn::BrakvoFeil& e) {
        EXPECT_STREQ(e.what(), "Ukjent bransje: \"astronaut\".");
    }
    // The refused trade did not overwrite the previous one.
    EXPECT_EQ(konfig.hent()->bransje, "handverker");
}

}  // namespace
