/*
 * Runs the settings screen's commands against a seeded database: the partial save, the year-end
 * and the list of compliance checks. Vouchers, attachments and the records around them are mostly
 * written straight into the tables, so a test can build states such as an unbalanced voucher. The
 * compliance list is then asked for afresh and its items are found by how their titles begin.
 * Refusals are checked twice over, by the message or code returned and by reading back that
 * nothing was stored. The backup checks also depend on the fixed clock, which stands at 2026-03-10
 * 12:00 UTC until a test moves it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DatabaseKopier.h"
#include "support/KommandoTest.h"

namespace {

class Innstillinger : public brakvo::test::KommandoTest {
protected:
    // The tests rely on what the seed leaves behind: a firm and a configuration with id 1, and a
    // chart of accounts with 1920 and 3000 in it.
    void SetUp() override { ok("seed.seedHvisTom"); }

    // A voucher with one balanced pair of lines (or the given sums), posted or not.
    std::int64_t bilag(int n, bool postert = true, const char* debet = "100", const char* kredit = "100",
                       int aar = 2026) {
        // The number is n followed by the year, and the date is the first of March that year, so
        // the same n can be used again in another year. The row is written past the voucher
        // command, which is what lets a test store a gap or uneven sums.
        auto d = db();
        auto id = d->kjor(
                       "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet, postert)"
                       " VALUES ($1, $2, $3, $4, 'b', 'x', $5)",
                       {std::to_string(n) + "-" + std::to_string(aar), n, aar, std::to_string(aar) + "-03-01",
                        brakvo::db::flagg(postert)})
                      .lastInsertId;
        // The debit goes on one line and the credit on the other, both without an account. That is
        // enough for the compliance checks, but a test that needs balances must set the accounts
        // itself.
        d->kjor("INSERT INTO bilagslinje (bilag_id, debet, kredit) VALUES ($1, $2, '0'), ($1, '0', $3)",
                {id, std::string(debet), std::string(kredit)});
        return id;
    }
    void vedlegg(std::int64_t bilagId) {
        // One row tied to the voucher is what makes it count as documented in these tests.
        db()->kjor(
            "INSERT INTO vedlegg (bilag_id, filnavn, data, mime_type, lagt_til) VALUES ($1, 'k.pdf', 'eA==', "
            "'application/pdf', 'x')",
            {bilagId});
    }
    Json sjekk(const std::string& tittelStart) {
        // The list is computed anew at each call, so a test can change the data and ask again. The
        // title has to match from its first character, and some titles change with the outcome, so
        // the title asked for is itself part of the check. With no match the result is JSON null,
        // and the expectations on its fields fail.
        for (const Json& s : ok("innstillinger.compliance"))
            if (s["tittel"].get<std::string>().rfind(tittelStart, 0) == 0) return s;
        return nullptr;
    }
};

TEST_F(Innstillinger, ATabsSaveWritesOnlyTheFieldsItSendsSoAStaleFormUndoesNothing) {
    // Another screen changes what the settings view loaded earlier.
    ok("konfigurasjonDb.oppdaterSynligeSeksjoner", {{"id", 1}, {"seksjoner", {"dashboard", "tilbud"}}});
    ok("firmaDb.oppdater", {{"id", 1}, {"endring", {{"regnskapsaarStart", "2024-01-01"}, {"telefon", "12345678"}}}});
    ok("konfigurasjonDb.tilbakestillOnboarding", {{"id", 1}});

    // The form sends one field for the firm and one for the configuration. The start of the
    // accounting year, the telephone number, the visible sections and the reset onboarding were
    // all changed after the form was loaded and are not sent, so they must come back as the other
    // screens left them.
    const Json svar = ok("innstillinger.lagre", {{"firma", {{"navn", "Bygg & Rør AS"}}},
                                                 {"konfigurasjon", {{"fakturaHeaderTekst", "Takk!"}}}});
    EXPECT_EQ(svar["firma"]["navn"], "Bygg & Rør AS");
    EXPECT_EQ(svar["firma"]["regnskapsaarStart"], "2024-01-01");
    EXPECT_EQ(svar["firma"]["telefon"], "12345678");
    EXPECT_EQ(svar["konfigurasjon"]["fakturaHeaderTekst"], "Takk!");
    EXPECT_EQ(svar["konfigurasjon"]["synligeSeksjoner"], (Json{"dashboard", "tilbud"}));
    EXPECT_EQ(svar["konfigurasjon"]["onboardingFullfort"], false);
}

TEST_F(Innstillinger, SavingAsVatRegisteredShowsMvaAndUntickingNeverHidesIt) {
    ok("konfigurasjonDb.oppdaterSynligeSeksjoner", {{"id", 1}, {"seksjoner", {"dashboard"}}});
    // Registering for VAT adds the section after those already visible. Saving false afterwards
    // leaves the list as it is, so both calls expect the same two sections.
    EXPECT_EQ(ok("innstillinger.lagre", {{"firma", {{"mvaRegistrert", true}}}})["konfigurasjon"]["synligeSeksjoner"],
              (Json{"dashboard", "mva"}));
    EXPECT_EQ(ok("innstillinger.lagre", {{"firma", {{"mvaRegistrert", false}}}})["konfigurasjon"]["synligeSeksjoner"],
              (Json{"dashboard", "mva"}));
}

TEST_F(Innstillinger, ARefusedFieldLeavesTheWholeSaveUnwritten) {
    // The firm part is valid in both rounds and only the configuration is refused. If the two
    // parts were saved one after the other, the new name would be left behind, and the reads at
    // the end would show it.
    for (const Json& konfig : {Json{{"fakturanummerStart", 0}}, Json{{"standardBetalingsfristDager", 91}}}) {
        const Json f = feil("innstillinger.lagre", {{"firma", {{"navn", "Nytt navn"}}}, {"konfigurasjon", konfig}});
        EXPECT_FALSE(f["feil"].get<std::string>().empty());
    }
    EXPECT_EQ(feil("innstillinger.lagre", {{"konfigurasjon", {{"fakturanummerStart", 0}}}})["feil"],
              "«Fakturanummer starter på» må være et helt tall på minst 1.");
    EXPECT_EQ(feil("innstillinger.lagre", {{"firma", {{"navn", "X"}, {"organisasjonsnummer", "123"}}}})["kode"],
              "ugyldig_firma");
    // Read back through other commands than the one that refused, so it is the stored rows that
    // are checked. 1001 is the invoice number the configuration had before the test.
    EXPECT_EQ(ok("firmaDb.hent")["navn"], "");
    EXPECT_EQ(ok("konfigurasjonDb.hent")["fakturanummerStart"], 1001);
}

TEST_F(Innstillinger, AddressPostcodeAndColoursAreCheckedBeforeAnythingIsWritten) {
    struct Tilfelle {
        Json firma, konfigurasjon;
        const char* melding;
    };
    // Every case carries a valid new name beside its one bad field, so a save that stopped halfway
    // would show in the name. A colour must be # and exactly six hex digits, which is why five
    // digits are refused as well as plain text.
    const Tilfelle tilfeller[] = {
        {{{"navn", "Nytt"}, {"epost", "post-firma.no"}},
         Json::object(),
         "«E-post» må være en e-postadresse, som post@firma.no."},
        {{{"navn", "Nytt"}, {"postnummer", "150"}}, Json::object(), "«Postnummer» må være fire siffer, som 0150."},
        {{{"navn", "Nytt"}},
         {{"primaerfargeHex", "red\"><script>"}},
         "«Primærfarge» må være en farge som #rrggbb, for eksempel #0066CC."},
        {{{"navn", "Nytt"}},
         {{"sekundaerfargeHex", "#12345"}},
         "«Sekundærfarge» må være en farge som #rrggbb, for eksempel #0066CC."},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(feil("innstillinger.lagre", {{"firma", t.firma}, {"konfigurasjon", t.konfigurasjon}})["feil"],
                  t.melding);
    EXPECT_EQ(ok("firmaDb.hent")["navn"], "");
    EXPECT_EQ(ok("konfigurasjonDb.hent")["primaerfargeHex"], "#0066CC");
    // The accepted values are kept as typed: the postcode is text and keeps its leading zero, and
    // the colour keeps its lower-case letters.
    const Json svar = ok("innstillinger.lagre", {{"firma", {{"epost", "post@firma.no"}, {"postnummer", "0150"}}},
                                                 {"konfigurasjon", {{"primaerfargeHex", "#a1b2c3"}}}});
    EXPECT_EQ(svar["firma"]["postnummer"], "0150");
    EXPECT_EQ(svar["konfigurasjon"]["primaerfargeHex"], "#a1b2c3");
}

TEST_F(Innstillinger, TheYearEndRunsOnceForAYearWithItsWordTypedExactly) {
    // The word is compared exactly, so neither lower case nor a trailing space will do.
    for (const char* ord : {"sett ib", "SETT IB ", ""})
        EXPECT_EQ(feil("innstillinger.kjorAarsskifte", {{"aar", 2027}, {"bekreftelse", ord}})["kode"],
                  "ikke_bekreftet");
    // The confirmation is right here, so it is the year alone that is refused, one below 2000 and
    // one above 2100.
    for (int aar : {1999, 2101})
        EXPECT_EQ(feil("innstillinger.kjorAarsskifte", {{"aar", aar}, {"bekreftelse", "SETT IB"}})["kode"],
                  "ugyldig_aar");
    EXPECT_FALSE(ok("saldoberegner.harInngaaendeBalanse", {{"aar", 2027}}));

    bilag(1, true, "100", "100", 2026);  // a sale of 100 into the bank
    {
        // The helper's lines have no account, so the debit line is given to the bank and the
        // credit line to sales. The UPDATE has no condition and touches every line in the
        // database, which works because this voucher is the only one.
        auto d = db();
        const auto bank = d->hentEn("SELECT id FROM konto WHERE nummer = 1920")->heltall("id");
        const auto salg = d->hentEn("SELECT id FROM konto WHERE nummer = 3000")->heltall("id");
        d->kjor("UPDATE bilagslinje SET konto_id = CASE WHEN debet <> '0' THEN $1 ELSE $2 END", {bank, salg});
    }

    // Opening 2027 closes 2026, where the sale of 100 is the whole result. The second attempt uses
    // the same year and the right word, so what stops it is that the year-end has already run.
    const Json r = ok("innstillinger.kjorAarsskifte", {{"aar", 2027}, {"bekreftelse", "SETT IB"}});
    EXPECT_EQ(r["resultatFort"], "100");
    EXPECT_TRUE(ok("saldoberegner.harInngaaendeBalanse", {{"aar", 2027}}));
    EXPECT_EQ(feil("innstillinger.kjorAarsskifte", {{"aar", 2027}, {"bekreftelse", "SETT IB"}})["feil"],
              "Årsskiftet for 2027 er allerede kjørt.");
}

TEST_F(Innstillinger, ComplianceOfAnEmptyDatabase) {
    // The checks come in a fixed order, and the expectations below pick them by position:
    // vouchers' documentation first, the row counts fifth and the backup last. A new check put in
    // between would shift them.
    const Json sjekker = ok("innstillinger.compliance");
    std::vector<std::string> statuser;
    for (const Json& s : sjekker) statuser.push_back(s["status"]);
    // No copy has been taken yet, so the backup item says so.
    EXPECT_EQ(statuser, (std::vector<std::string>{"info", "ok", "ok", "ok", "ok", "advarsel"}));
    EXPECT_EQ(sjekker[0]["detalj"], "Du har ingen bilag enda — vil bli sjekket når du registrerer det første.");
    EXPECT_EQ(sjekker[0]["lovLenke"]["url"], "https://lovdata.no/lov/2004-11-19-73/§13");
    EXPECT_EQ(sjekker[4]["detalj"], "Bilag: 0 · Bilagslinjer: 0 · Vedlegg: 0 · Fakturaer: 0");
    EXPECT_EQ(sjekker[5]["beskrivelse"],
              "Appen lager backup hver 24. time. Backups lagres i Documents/Brakvo-backups.");
    EXPECT_EQ(sjekker[5]["detalj"],
              "Ingen backup er tatt ennå. Manuell backup kan tas fra Innstillinger → Data & Backup → Lag backup nå.");
}

TEST_F(Innstillinger, TheBackupItemNamesTheFolderInUseAndTheAgeOfTheLastCopy) {
    // Two levels below the test's own folder, because the item shows the last two parts of the
    // path, here sky/kopier.
    const auto kopier = mappe.sti() / "sky" / "kopier";
    ok("databaseKopier.settBackupMappe", {{"sti", kopier.string()}});
    ok("databaseKopier.lagDatabaseKopi");
    Json s = sjekk("Automatisk backup");
    EXPECT_EQ(s["status"], "ok");
    EXPECT_EQ(s["beskrivelse"], "Appen lager backup hver 24. time. Backups lagres i sky/kopier.");
    EXPECT_EQ(s["detalj"],
              "Siste backup: 2026-03-10 12:00 UTC (0 timer siden). Manuell backup kan tas fra Innstillinger → Data & "
              "Backup → Lag backup nå.");

    // Three days without a copy: the daily copy has stopped.
    kontekst.klokke().settFast(brakvo::grunn::klokke::lesIso("2026-03-13T13:00:00.000Z"));
    // From 12:00 on the 10th to 13:00 on the 13th is three days and one hour, 73 hours, which is
    // past the limit of two days.
    s = sjekk("Automatisk backup");
    EXPECT_EQ(s["status"], "advarsel");
    EXPECT_NE(s["detalj"].get<std::string>().find("(73 timer siden). Den daglige kopien er ikke tatt på over to døgn."),
              std::string::npos);

    // The folder is gone (a cloud folder unlinked, a USB stick out).
    std::filesystem::remove_all(kopier);
    // A missing folder weighs more than an old copy: the age alone gave advarsel just above, and
    // now the status is feil.
    EXPECT_EQ(sjekk("Automatisk backup")["status"], "feil");
}

TEST_F(Innstillinger, TheBackupItemReadsAnyStoredTimeOfTheLastCopyWithoutFailing) {
    const auto kopier = mappe.sti() / "kopier";
    ok("databaseKopier.settBackupMappe", {{"sti", kopier.string()}});
    // The folder has to exist here, so that the item is judged by the stored time and not by a
    // missing folder as in the test above.
    std::filesystem::create_directories(kopier);
    struct Tilfelle {
        const char* lagret;
        const char* detaljStart;
    };
    // A date alone counts from midnight, which is 36 hours before the fixed noon of the 10th. From
    // 09:30 it is two and a half hours, shown as 2, so the age is rounded down. Text that is no
    // time, or has a month 13, is treated as if no copy had been taken.
    const Tilfelle tilfeller[] = {
        {"2026-03-09", "Siste backup: 2026-03-09 00:00 UTC (36 timer siden)."},
        {"2026-03-10T12:00:00.000Z", "Siste backup: 2026-03-10 12:00 UTC (0 timer siden)."},
        {"2026-03-10T09:30:00Z", "Siste backup: 2026-03-10 09:30 UTC (2 timer siden)."},
        {"garbage", "Ingen backup er tatt ennå."},
        {"2026-13-45", "Ingen backup er tatt ennå."},
        {"", "Ingen backup er tatt ennå."},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.lagret);
        // The time is put straight into the store under the key the backup uses, since a real
        // backup would only ever write a well-formed one.
        kontekst.lager().sett(brakvo::app::kSisteBackupNokkel, t.lagret);
        const std::string detalj = sjekk("Automatisk backup")["detalj"];
        // Only the beginning is compared, because the detail goes on with advice about taking a
        // copy by hand.
        EXPECT_EQ(detalj.substr(0, std::string(t.detaljStart).size()), t.detaljStart);
    }
}

TEST_F(Innstillinger, VouchersTheProgramMadeFromItsOwnRecordsNeedNoReceipt) {
    std::vector<std::int64_t> ider;
    // Voucher n ends up at ider[n - 1], so ider[1] below is voucher 2.
    for (int n = 1; n <= 8; ++n) ider.push_back(bilag(n));
    auto d = db();
    // 1: an invoice's booking, 2: its payment, 3: a reversal, 4: depreciation, 5: an accrual month, 6: a trip.
    d->kjor(
        "INSERT INTO faktura (nummer, fakturadato, forfallsdato, status, bilagsnummer, opprettet)"
        " VALUES (1001, '2026-03-01', '2026-03-15', 'betalt', '1-2026', 'x')");
    // A payment is recognised by its text together with a paid invoice of that number. Voucher 1
    // needs no such text, since the invoice row names it in bilagsnummer.
    d->kjor("UPDATE bilag SET beskrivelse = 'Innbetaling faktura 1001 — Kunde AS' WHERE id = $1", {ider[1]});
    d->kjor("UPDATE bilag SET reversering_av = '8-2026' WHERE id = $1", {ider[2]});
    d->kjor(
        "INSERT INTO eiendel (navn, kjop_dato, kjop_beloep, opprettet) VALUES ('Maskin', '2026-01-01', '36000', 'x')");
    // The asset id is written as 1 because the row just inserted is the first in its table. The
    // accrual below does the same.
    d->kjor(
        "INSERT INTO avskrivning (eiendel_id, periode_aar, periode_maaned, beloep, bilag_id, opprettet)"
        " VALUES (1, 2026, 0, '12000', $1, 'x')",
        {ider[3]});
    d->kjor(
        "INSERT INTO periodisering (navn, total_beloep, konto_kostnad, start_dato, opprettet)"
        " VALUES ('F', '1200', 6300, '2026-01-01', 'x')");
    d->kjor(
        "INSERT INTO periodisering_postering (periodisering_id, periode_aar, periode_maaned, beloep, bilag_id, "
        "opprettet) VALUES (1, 2026, 3, '100', $1, 'x')",
        {ider[4]});
    d->kjor("INSERT INTO kjorebok (dato, fra, til, bilag_id, opprettet) VALUES ('2026-03-01', 'A', 'B', $1, 'x')",
            {ider[5]});
    // 7 and 8 are the owner's own: a text alike a payment of an invoice that is not paid counts too.
    d->kjor(
        "INSERT INTO faktura (nummer, fakturadato, forfallsdato, status, opprettet)"
        " VALUES (1002, '2026-03-01', '2026-03-15', 'sendt', 'x')");
    // Same wording as voucher 2, but invoice 1002 is only sent, so the text excuses nothing.
    d->kjor("UPDATE bilag SET beskrivelse = 'Innbetaling faktura 1002 — Kunde AS' WHERE id = $1", {ider[6]});
    // …and so does one whose number only begins with a paid invoice's.
    d->kjor("UPDATE bilag SET beskrivelse = 'Innbetaling faktura 10010 — Kunde AS' WHERE id = $1", {ider[7]});
    const Json s = sjekk("Bilag uten dokumentasjon");
    // The six vouchers the program made are left out of the total as well as out of the missing
    // ones, hence 2 of 2 and not 2 of 8.
    EXPECT_EQ(s["beskrivelse"], "2 bilag mangler vedlegg. Skattemyndighetene kan kreve dokumentasjon ved kontroll.");
    EXPECT_EQ(s["detalj"].get<std::string>().substr(0, s["detalj"].get<std::string>().find('\n')),
              "2 av 2 posterte bilag mangler kvittering/faktura.");
    vedlegg(ider[6]);
    vedlegg(ider[7]);
    // With receipts on the last two nothing is missing, and the item changes its title as well as
    // its status.
    EXPECT_EQ(sjekk("Bilag har dokumentasjon")["status"], "ok");
}

TEST_F(Innstillinger, ComplianceCountsUndocumentedPostedVouchersAgainstThirtyPercent) {
    std::vector<std::int64_t> ider;
    for (int n = 1; n <= 10; ++n) ider.push_back(bilag(n));
    bilag(11, false);  // unposted: in neither count
    // Positions 4 to 9 get a receipt, six in all, so four of the ten posted vouchers are without.
    for (int i = 4; i < 10; ++i) vedlegg(ider[i]);
    Json s = sjekk("Bilag uten dokumentasjon");
    // 4 of 10 is 40 percent, above the limit. One more receipt brings it to 3 of 10, exactly 30
    // percent, and that is only a warning, so the limit itself is still on the milder side.
    EXPECT_EQ(s["status"], "feil");
    EXPECT_EQ(s["detalj"].get<std::string>().substr(0, s["detalj"].get<std::string>().find('\n')),
              "4 av 10 posterte bilag mangler kvittering/faktura.");
    vedlegg(ider[0]);
    EXPECT_EQ(sjekk("Bilag uten dokumentasjon")["status"], "advarsel");
    EXPECT_EQ(sjekk("Utkast")["status"], "info");
    // The retention check counts the draft too, so it says 11 where the documentation check says
    // 10.
    EXPECT_EQ(sjekk("5-års")["detalj"], "11 bilag bevart, eldste fra 2026-03-01 (0 år siden).");
}

TEST_F(Innstillinger, ComplianceBalancesWithExactDecimalsAndFindsGapsInTheSeries) {
    bilag(1, true, "0.1", "0.1");
    bilag(3, true, "1000.005", "1000.016");  // 0.011 apart: unbalanced, though a float sum might round it away
    bilag(2, false);
    bilag(1, true, "0.30", "0.29", 2025);  // 0.01 apart: within the tolerance
    const Json b = sjekk("Bilag som ikke balanserer");
    EXPECT_EQ(b["beskrivelse"], "1 bilag har Debet ≠ Kredit. Disse bør rettes opp.");
    // The sums are rounded to two decimals only for the message: 1000.005 becomes 1000.01 and
    // 1000.016 becomes 1000.02. The message then shows a difference of 0.01, which would be within
    // the tolerance, so the check has to use the unrounded 0.011.
    EXPECT_EQ(b["detalj"], "Bilag 3-2026: debet 1000.01 ≠ kredit 1000.02");
    // Draft number 2 does not fill the series. The posted vouchers are 1 and 3, two of them where
    // the span from 1 to 3 needs three.
    EXPECT_EQ(sjekk("Hull i bilagsnummer")["detalj"], "2026: 2 bilag, men nummer 1-3");

    // A posted voucher without lines is neither unbalanced nor a gap by itself.
    db()->kjor(
        "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet, postert)"
        " VALUES ('2-2025', 2, 2025, '2025-05-01', 'tom', 'x', 1)");
    // 2025 now has posted vouchers 1 and 2, two in a span of two, so still only 2026 is listed.
    EXPECT_EQ(sjekk("Hull i bilagsnummer")["detalj"], "2026: 2 bilag, men nummer 1-3");
    EXPECT_EQ(sjekk("Bilag som ikke balanserer")["beskrivelse"], "1 bilag har Debet ≠ Kredit. Disse bør rettes opp.");
}

}  // namespace
