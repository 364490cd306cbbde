/*
 * Books a year's unbooked trips as one collective voucher and checks the list and the question
 * shown beforehand. The list for a year gives the ids still to be booked, and booking takes those
 * same ids back, so it can refuse when the log has changed in the meantime. On success every
 * listed trip is linked to the one voucher; on failure neither voucher nor link remains. Trips
 * that the assistant has drafted are kept out until their activity has been handled.
 */
#include <gtest/gtest.h>

#include "data/AiAktivitetDb.h"
#include "domain/kjorebok/KjoringBokforing.h"
#include "domain/kjorebok/Kjorebokliste.h"
#include "domain/kjorebok/Samlebokforing.h"
#include "support/BokforingFixtur.h"

using namespace brakvo;
using brakvo::test::forventFeil;
using P = brakvo::test::Postering;

namespace {

class Samlebokforing : public test::BokforingFixtur {
protected:
    // Has a purpose by default, so the confirmation question comes without the warning about
    // missing purposes.
    std::int64_t tur(const char* dato, const char* km, const char* beloep, const char* formal = "Kundebesøk") {
        return db()
            .kjor(
                "INSERT INTO kjorebok (dato, fra, til, formal, kilometer, sats, beloep, opprettet) "
                "VALUES ($1, 'A', 'B', $2, $3, '3.5', $4, '2026-01-01T00:00:00.000Z')",
                {std::string(dato), std::string(formal), std::string(km), std::string(beloep)})
            .lastInsertId;
    }
    std::optional<std::int64_t> bilagId(std::int64_t turId) {
        return db().hentEn("SELECT bilag_id FROM kjorebok WHERE id = $1", {turId})->valgfrittHeltall("bilag_id");
    }
    kjorebok::Kjorebokliste liste(std::int64_t aar = 2026) { return kjorebok::kjorebokliste(db(), klokke(), aar); }
    // Reads the list right before booking, so the ids always match the log. Tests of an outdated
    // list call the booking function directly with ids they kept.
    kjorebok::Samlebilag bokfor(std::int64_t aar = 2026) {
        return kjorebok::bokforSamlebilag(db(), klokke(), aar, liste(aar).ubokforte);
    }
    // Creates the activity that marks a trip as the assistant's draft. The trip row itself is
    // unchanged; the reference from the activity is what holds it back.
    std::int64_t utkast(std::int64_t turId) {
        data::AiAktivitet a;
        a.type = "kjorebok_utkast";
        a.tittel = "Kjøring til kunde";
        a.refKjoringId = turId;
        return data::AiAktivitetDb(db(), klokke()).opprett(a);
    }
};

}  // namespace

TEST_F(Samlebokforing, TheYearsUnbookedTripsBecomeOneVoucherOnTheLatestDateWithEveryTripLinked) {
    // The March trip is inserted before the February one, so the list below shows that the order
    // follows the date and not the id.
    const auto mars = tur("2026-03-03", "12.345", "43.2075");
    const auto feb = tur("2026-02-28", "100", "350");
    const auto bokfort = tur("2026-01-15", "10", "35");
    const auto ifjor = tur("2025-12-30", "20", "70");
    // Booked on its own first, which takes number 1-2026 and leaves 2-2026 for the collective
    // voucher.
    const std::string tidligere = kjorebok::KjoringBokforing(db(), klokke()).bokforKjoring(bokfort);

    const auto l = liste();
    EXPECT_EQ(l.ubokforte, (std::vector<std::int64_t>{feb, mars}));
    // 43.2075 plus 350. The total below adds the 35 already booked, giving 428.2075, and the
    // kilometres are 12.345 + 100 + 10. The trip from 2025 is in none of them.
    EXPECT_EQ(l.sumUbokfort.tekst(), "393.2075");
    EXPECT_EQ(l.sumTotalt.tekst(), "428.2075");
    EXPECT_EQ(l.kmTotalt.tekst(), "122.345");
    EXPECT_EQ(l.sats.tekst(), "3.5");
    EXPECT_EQ(l.bekreftelse, "Bokfør 2 kjøringer som ett samlebilag for 393,21\u00a0kr?");

    const auto s = bokfor();
    EXPECT_EQ(s.bilagsnummer, "2-2026");
    EXPECT_EQ(s.antall, 2);
    const auto b = bilag("2-2026");
    EXPECT_EQ(b->tekst("dato"), "2026-03-03");
    EXPECT_EQ(b->heltall("regnskapsaar"), 2026);
    // 100 + 12.345 km is 112.345, written as 112. The trip booked earlier is not part of it.
    EXPECT_EQ(b->tekst("beskrivelse"), "Kjørebok 2026: 112 km × statens sats");
    EXPECT_TRUE(b->flagg("postert"));
    // The stored amounts summed, then rounded to øre.
    EXPECT_EQ(posteringer("2-2026"), (std::vector<P>{{7140, "393.21", "0", "112 km kjøring (statens sats)"},
                                                     {2060, "0", "393.21", "Kjørebok-utlegg"}}));
    EXPECT_EQ(bilagId(mars), b->heltall("id"));
    EXPECT_EQ(bilagId(feb), b->heltall("id"));
    // The earlier trip keeps its own voucher and is not moved to the collective one.
    EXPECT_EQ(bilagId(bokfort), bilag(tidligere)->heltall("id"));
    EXPECT_FALSE(bilagId(ifjor)) << "another year's trip waits for its own year";
    EXPECT_TRUE(liste().ubokforte.empty());
    // With nothing left to book there is no question to ask.
    EXPECT_EQ(liste().bekreftelse, "");
}

TEST_F(Samlebokforing, RunTwiceItPostsOnce) {
    tur("2026-03-03", "10", "35");
    // Kept and used for both calls, as when the button is pressed twice on the same screen.
    // Reading the list again would give an empty one and test something else.
    const auto viste = liste().ubokforte;
    EXPECT_EQ(kjorebok::bokforSamlebilag(db(), klokke(), 2026, viste).bilagsnummer, "1-2026");
    forventFeil<kjorebok::KjoringBokforingFeil>([&] { kjorebok::bokforSamlebilag(db(), klokke(), 2026, viste); },
                                                "Kjøringene er allerede bokført.", "allerede_bokfort");
    EXPECT_EQ(antall("bilag"), 1);
}

TEST_F(Samlebokforing, AListThatNoLongerMatchesTheBooksPostsNothing) {
    const auto a = tur("2026-03-03", "10", "35");
    const auto viste = liste().ubokforte;
    // Added after the list was read, so the books now hold two unbooked trips against one shown.
    // Booking just the one, or both, would differ from what the user confirmed, so it is refused,
    // with a code other than the one for trips already booked.
    const auto ny = tur("2026-03-04", "10", "35");
    forventFeil<kjorebok::KjoringBokforingFeil>(
        [&] { kjorebok::bokforSamlebilag(db(), klokke(), 2026, viste); },
        "Kjøreboken er endret siden listen ble vist. Ingen kjøringer er bokført.", "endret");
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_FALSE(bilagId(a));
    EXPECT_FALSE(bilagId(ny));
}

TEST_F(Samlebokforing, AFailureWhileLinkingLeavesNoVoucherAndNoLink) {
    const auto a = tur("2026-03-01", "10", "35");
    const auto b = tur("2026-03-02", "10", "35");
    // The trigger fires for the later trip alone. The first link has then already been written,
    // and the rollback has to take that back along with the voucher and its lines.
    db().kjorSkript("CREATE TRIGGER test_feil_lenke BEFORE UPDATE OF bilag_id ON kjorebok WHEN NEW.id = " +
                    std::to_string(b) + " BEGIN SELECT RAISE(ABORT, 'disken er full'); END;");
    EXPECT_THROW(bokfor(), db::SqlFeil);
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_EQ(antall("bilagslinje"), 0);
    EXPECT_FALSE(bilagId(a)) << "the first link went with the rest";
    EXPECT_FALSE(bilagId(b));

    db().kjorSkript("DROP TRIGGER test_feil_lenke;");
    EXPECT_EQ(bokfor().bilagsnummer, "1-2026") << "the number was never used";
}

TEST_F(Samlebokforing, MissingAccountsStopItBeforeAnythingIsWrittenAndInactiveOnesAreUsed) {
    const auto id = tur("2026-03-01", "10", "35");
    slettKonto(7140);
    forventFeil<kjorebok::KjoringBokforingFeil>(
        [&] { bokfor(); }, "Mangler konto 7140 Reisekostnad. Aktiver i Kontoplan.", "mangler_konto");
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_FALSE(bilagId(id));

    // The cost account is put back as active and the private one is set inactive, so the booking
    // that follows shows that an account has to exist but need not be active.
    db().kjor("INSERT INTO konto (nummer, navn, klasse, aktiv) VALUES (7140, 'Reisekostnad', 7, 1)");
    db().kjor("UPDATE konto SET aktiv = 0 WHERE nummer = 2060");
    EXPECT_EQ(bokfor().bilagsnummer, "1-2026") << "an inactive account is found too";

    const auto neste = tur("2026-03-02", "10", "35");
    // Now the private account is gone altogether, and its own message shows that both accounts are
    // looked up. The count stays at the one voucher booked above.
    slettKonto(2060);
    forventFeil<kjorebok::KjoringBokforingFeil>(
        [&] { bokfor(); }, "Mangler konto 2060 Privatuttak. Aktiver i Kontoplan.", "mangler_konto");
    EXPECT_EQ(antall("bilag"), 1);
    EXPECT_FALSE(bilagId(neste));
}

TEST_F(Samlebokforing, TheAssistantsDraftsWaitForTheOwnersApproval) {
    const auto egen = tur("2026-03-01", "10", "35");
    // Dated after the owner's trip on purpose: if the draft slipped in, it would change the
    // voucher's date as well as its sum.
    const auto forslag = tur("2026-03-05", "40", "140");
    const auto aktivitet = utkast(forslag);

    auto l = liste();
    EXPECT_EQ(l.utkast, (std::set<std::int64_t>{forslag}));
    EXPECT_EQ(l.ubokforte, (std::vector<std::int64_t>{egen}));
    EXPECT_EQ(l.sumUbokfort.tekst(), "35");
    const auto s = bokfor();
    EXPECT_EQ(bilag(s.bilagsnummer)->tekst("dato"), "2026-03-01") << "the draft's later date is not the voucher's";
    EXPECT_FALSE(bilagId(forslag));

    // Approved, it is booked on its own; discarded, it would be gone.
    data::AiAktivitetDb(db(), klokke()).settStatus(aktivitet, "fullfort");
    EXPECT_EQ(liste().ubokforte, (std::vector<std::int64_t>{forslag})) << "once handled it is the owner's trip";
}

TEST_F(Samlebokforing, TheQuestionCountsOneTripInTheSingular) {
    // No purpose is set, so the warning appears as well, and both counts must use the singular
    // form. The amount is written with two decimals and a non-breaking space between the
    // thousands.
    data::Kjorebok t;
    t.dato = "2026-03-01";
    t.beloep = grunn::Desimal::fraTekst("1000.5");
    EXPECT_EQ(
        kjorebok::samlebilagSporsmaal({t}),
        "Bokfør 1 kjøring som ett samlebilag for 1\u00a0000,50\u00a0kr?\n\n⚠️ 1 av 1 kjøring mangler formål "
        "(01.03.2026). Skatteetaten krever dokumentert formål per tur for gyldig km-fradrag — vurder å legge inn "
        "formål før du bokfører.");
}

TEST_F(Samlebokforing, TheQuestionNamesUpToEightTripsWithoutPurpose) {
    std::vector<data::Kjorebok> turer;
    for (int dag = 1; dag <= 10; ++dag) {
        data::Kjorebok t;
        t.dato = "2026-03-" + std::string(dag < 10 ? "0" : "") + std::to_string(dag);
        t.beloep = grunn::Desimal::fraTekst("1000.5");
        // Days 5 and 10 have a purpose. The other eight hold only spaces, which count as missing,
        // and eight is the most that are named, so the list ends without "m.fl.". The sum is 10 ×
        // 1000.5 = 10005.
        t.formal = dag % 5 == 0 ? "Møte" : "  ";
        turer.push_back(t);
    }
    EXPECT_EQ(
        kjorebok::samlebilagSporsmaal(turer),
        "Bokfør 10 kjøringer som ett samlebilag for 10\u00a0005,00\u00a0kr?\n\n⚠️ 8 av 10 kjøringer mangler "
        "formål "
        "(01.03.2026, 02.03.2026, 03.03.2026, 04.03.2026, 06.03.2026, 07.03.2026, 08.03.2026, 09.03.2026). "
        "Skatteetaten krever dokumentert formål per tur for gyldig km-fradrag — vurder å legge inn formål før "
        "du bokfører.");
    // Index 4 is 5 March. With nine missing, the first eight dates are named and 9 March is
    // covered by "m.fl.".
    turer[4].formal = "";
    EXPECT_NE(kjorebok::samlebilagSporsmaal(turer).find("9 av 10 kjøringer mangler formål (01.03.2026, 02.03.2026, "
                                                        "03.03.2026, 04.03.2026, 05.03.2026, 06.03.2026, 07.03.2026, "
                                                        "08.03.2026 m.fl.)"),
              std::string::npos);
}
