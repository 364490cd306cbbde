// The start screen's figures for a small book: key figures against last year, the 12 months (a
// negative month drawn at 0), open invoices with a credit note and a paid one left out, fixed
// costs falling due, the tax card, and the reminder mail link read back.
#include <gtest/gtest.h>

#include "domain/dashboard/Oversikt.h"
#include "domain/dashboard/Paaminnelse.h"
#include "domain/faktura/FakturaBokforing.h"
#include "domain/saldo/Saldoberegner.h"
#include "support/BokforingFixtur.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using namespace brakvo::dashboard;

namespace {

// Reads a percent-encoded text back as its bytes.
std::string dekodet(std::string_view s) {
    // Works on bytes, not characters: %C3%A5 becomes the two bytes of å in UTF-8. An escape cut
    // off at the end of the text is kept as it stands.
    std::string ut;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            ut += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            // Passes the two hex digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            ut += s[i];
        }
    }
    return ut;
}

// A reminder link taken apart. The texts are decoded, but sporsmaalstegn counts the question marks
// in the link as written, so an encoded one does not count.
struct Mailto {
    std::string adresse, emne, tekst;
    int sporsmaalstegn = 0;
};

// Splits the link first and decodes the parts afterwards. Decoding first would let a ? or & inside
// a value pass for a separator. The subject must come before the body.
Mailto lesMailto(const std::string& lenke) {
    EXPECT_EQ(lenke.rfind("mailto:", 0), 0u) << lenke;
    Mailto m;
    const std::string rest = lenke.substr(7);
    for (char c : rest) m.sporsmaalstegn += c == '?';
    const auto q = rest.find('?');
    m.adresse = dekodet(rest.substr(0, q));
    const std::string felt = rest.substr(q + 1);
    const auto og = felt.find('&');
    EXPECT_EQ(felt.substr(0, 8), "subject=");
    // 8 is the length of "subject="; below, og + 6 passes "&body=".
    m.emne = dekodet(felt.substr(8, og - 8));
    EXPECT_EQ(felt.substr(og + 1, 5), "body=");
    m.tekst = dekodet(felt.substr(og + 6));
    return m;
}

// Adds the two accounts these tests need beyond those of the base fixture, with the class taken
// from the number's first digit. The helpers fill the books so that a test can state dates and
// amounts alone.
class OversiktTest : public test::BokforingFixtur {
protected:
    OversiktTest() {
        for (auto [nummer, navn] : {std::pair{6300, "Leie lokale"}, std::pair{2710, "Inngående MVA"}})
            db().kjor("INSERT INTO konto (nummer, navn, klasse) VALUES ($1, $2, $3)",
                      {std::int64_t{nummer}, std::string(navn), std::int64_t{nummer / 1000}});
    }

    // A posted voucher of the date's year; each line is account number, debit, credit.
    void poster(const std::string& dato, std::vector<std::tuple<int, const char*, const char*>> linjer,
                bool postert = true) {
        const std::int64_t aar = std::stoll(dato.substr(0, 4));
        // The next number is the count of the year's vouchers plus one: with two in 2026, the
        // third becomes 3-2026. This holds as long as no voucher is deleted and the numbers have
        // no gaps.
        const auto n = db().hentEn("SELECT COUNT(*) + 1 AS n FROM bilag WHERE regnskapsaar = $1", {aar})->heltall("n");
        const auto id = db().kjor(
                                "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, "
                                "opprettet) VALUES ($1, $2, $3, $4, 'b', $5, 'x')",
                                {std::to_string(n) + "-" + std::to_string(aar), n, aar, dato, db::flagg(postert)})
                            .lastInsertId;
        // The lines go straight into the table with no balance check, so the caller must pass
        // debits and credits that agree.
        for (auto [konto, debet, kredit] : linjer)
            db().kjor(
                "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, (SELECT id FROM konto "
                "WHERE nummer = $2), $3, $4)",
                {id, std::int64_t{konto}, std::string(debet), std::string(kredit)});
    }

    // Makes an invoice of one unit, sets the due date the test asks for, and books it. The price
    // is without VAT: 1000 becomes 1250 to pay.
    std::int64_t sendtFaktura(const char* dato, const char* forfall, std::optional<std::int64_t> kunde,
                              const char* pris) {
        const auto id = faktura(dato, kunde, {{"1", pris, "25"}});
        db().kjor("UPDATE faktura SET forfallsdato = $1 WHERE id = $2", {std::string(forfall), id});
        faktura::FakturaBokforing(db(), klokke()).bokforFaktura(id);
        return id;
    }

    // Each cost is 100 plus 25 % VAT on account 6300, so only the due date and the active flag
    // decide whether it is shown.
    void fastKostnad(const char* navn, const char* forfall, bool aktiv = true) {
        db().kjor(
            "INSERT INTO fast_kostnad (navn, beloep, mva_sats, konto_nr, neste_forfall, aktiv, opprettet) "
            "VALUES ($1, '100', '25', 6300, $2, $3, 'x')",
            {std::string(navn), std::string(forfall), db::flagg(aktiv)});
    }
};

TEST_F(OversiktTest, TheFiguresOfASmallBook) {
    // Today is 2026-03-15; the 12 months run from April 2025 to March 2026.
    db().kjor("INSERT INTO firma (navn, regnskapsaar_start) VALUES ('Snekker Hansen', '2026-01-01')");
    // Counts in last year's revenue but lies before April 2025, so it must not show in the 12
    // months.
    poster("2025-02-10", {{1920, "2000", "0"}, {3000, "0", "2000"}});       // last year, before the months
    poster("2025-06-10", {{6300, "800.40", "0"}, {1920, "0", "800.40"}});   // a cost inside them
    poster("2026-01-20", {{3000, "300", "0"}, {1920, "0", "300"}});         // a correction: January goes negative
    poster("2026-02-05", {{1920, "500", "0"}, {3000, "0", "500"}}, false);  // a draft counts nowhere
    const auto epost = kunde("Betaler AS");
    db().kjor("UPDATE kunde SET epost = 'post@betaler.no' WHERE id = $1", {epost});
    const auto utenEpost = kunde("Stille AS");
    db().kjor("UPDATE kunde SET epost = 'ola@example' WHERE id = $1", {utenEpost});  // no domain to send to
    const auto gammel = sendtFaktura("2026-02-01", "2026-02-15", epost, "1000");     // 28 days overdue, 1250
    const auto igaar = sendtFaktura("2026-03-01", "2026-03-14", utenEpost, "200");   // 1 day overdue, 250
    const auto iDag = sendtFaktura("2026-03-01", "2026-03-15", epost, "400");        // due today, 500
    const auto kreditert = sendtFaktura("2026-03-02", "2026-03-10", epost, "80");    // credited: never shown
    // Crediting does not remove the invoice's revenue; a credit note of 80 is set against it in
    // March.
    faktura::FakturaBokforing(db(), klokke()).krediterFaktura(kreditert);
    const auto betalt = sendtFaktura("2026-03-03", "2026-03-05", epost, "60");  // paid: never shown
    // Pays the full 75, VAT included, into the bank: 60 × 1.25.
    faktura::FakturaBokforing(db(), klokke()).registrerInnbetaling(betalt);
    faktura("2026-03-04", epost, {{"1", "999", "25"}});  // a draft neither
    fastKostnad("Husleie", "2026-03-08");                // a week behind
    fastKostnad("Forsikring", "2026-04-14");             // in 30 days
    fastKostnad("Strøm", "2026-04-15");                  // 31 days: not yet
    fastKostnad("Gammel avtale", "2026-03-20", false);
    fastKostnad("Uten dato", "");

    const Oversikt o = lagOversikt(db(), klokke());

    EXPECT_EQ(o.firmaNavn, "Snekker Hansen");
    EXPECT_EQ(o.aar, 2026);
    EXPECT_EQ(o.maaned, 3);
    // Revenue: 1000 + 200 + 400 + 80 + 60 − 80 (credit note) − 300 (correction) = 1360.
    EXPECT_EQ(o.omsetning, Desimal(1360));
    EXPECT_EQ(o.omsetningIfjor, Desimal(2000));
    // (1360 − 2000) / 2000 = −32 %.
    EXPECT_EQ(o.endringProsent, -32);
    // The 2000 and 800.40 posted to the bank in 2025 are not in it, because the firm's first year
    // is 2026.
    EXPECT_EQ(o.bankSaldo, Desimal(75 - 300));  // the payment of 75 less the correction
    EXPECT_EQ(o.aarsresultatYTD, Desimal(1360));

    // ASSERT stops the test here when the size is wrong, since the lines below index into the
    // list.
    ASSERT_EQ(o.forfalte.size(), 2u);
    EXPECT_EQ(o.forfalte[0].faktura.id, gammel);
    EXPECT_EQ(o.forfalte[0].dagerForfalt, 28);
    EXPECT_EQ(o.forfalte[0].kundenavn, "Betaler AS");
    EXPECT_TRUE(o.forfalte[0].paaminnelse);
    EXPECT_EQ(o.forfalte[1].faktura.id, igaar);
    EXPECT_EQ(o.forfalte[1].dagerForfalt, 1);
    EXPECT_FALSE(o.forfalte[1].paaminnelse);  // the customer has no address to send to
    // Open invoices are summed with VAT, 1250 + 250, unlike the revenue above.
    EXPECT_EQ(o.forfalteSum, Desimal(1500));
    // An invoice due today is not overdue yet.
    ASSERT_EQ(o.ikkeForfalte.size(), 1u);
    EXPECT_EQ(o.ikkeForfalte[0].faktura.id, iDag);
    EXPECT_EQ(o.ikkeForfalteSum, Desimal(500));

    ASSERT_EQ(o.maaneder.size(), 12u);
    EXPECT_EQ(o.maaneder.front().navn, "Apr 25");
    EXPECT_EQ(o.maaneder.back().navn, "Mar 26");
    // The list starts at April 2025, so index 2 is June, 9 January, 10 February and 11 March.
    const Maaned& juni = o.maaneder[2];
    EXPECT_EQ(juni.kostnad, Desimal(800));  // whole kroner
    const Maaned& januar = o.maaneder[9];
    EXPECT_EQ(januar.navn, "Jan 26");
    EXPECT_EQ(januar.inntekt, Desimal(-300));    // the figure keeps its sign
    EXPECT_EQ(januar.inntektHoyde, Desimal(0));  // the bar stands at 0
    const Maaned& februar = o.maaneder[10];
    EXPECT_EQ(februar.inntekt, Desimal(1000));
    // The largest figure gets height 90 and the others follow in proportion, costs on the same
    // scale as revenue: 660 / 1000 × 90 = 59.4 and 800 / 1000 × 90 = 72.
    EXPECT_EQ(februar.inntektHoyde, Desimal(90));  // the largest of the months
    const Maaned& mars = o.maaneder[11];
    EXPECT_EQ(mars.inntekt, Desimal(660));  // 200 + 400 + 80 + 60 less the credit note's 80
    EXPECT_EQ(mars.inntektHoyde, Desimal::fraTekst("59.4"));
    EXPECT_EQ(juni.kostnadHoyde, Desimal(72));
    // The sum uses the signed figures, not the bar heights: −300 + 1000 + 660 = 1360.
    EXPECT_EQ(o.inntekt12, Desimal(1360));
    EXPECT_EQ(o.kostnad12, Desimal(800));
    EXPECT_EQ(o.resultat12, Desimal(560));

    // An overdue cost stays on the list with a negative number of days, and day 30 is still
    // included. The inactive cost and the one without a date are left out.
    ASSERT_EQ(o.nesteFasteKostnader.size(), 2u);
    EXPECT_EQ(o.nesteFasteKostnader[0].kostnad.navn, "Husleie");
    EXPECT_EQ(o.nesteFasteKostnader[0].dagerTil, -7);
    EXPECT_EQ(o.nesteFasteKostnader[0].beloepInkMva, Desimal(125));
    EXPECT_EQ(o.nesteFasteKostnader[1].kostnad.navn, "Forsikring");
    EXPECT_EQ(o.nesteFasteKostnader[1].dagerTil, 30);

    ASSERT_TRUE(o.skatt);
    EXPECT_EQ(o.skatt->satserAar, 2026);
    // March is the third month, so three monthly shares should be set aside by now.
    EXPECT_EQ(o.skatt->hittil, o.skatt->maanedlig * 3);
}

// A loss gives no tax card, and with no revenue last year there is nothing to divide by, so the
// change is empty and not 0.
TEST_F(OversiktTest, NoResultNoTaxAndNoRevenueLastYearNoChange) {
    poster("2026-02-10", {{6300, "100", "0"}, {1920, "0", "100"}});
    const Oversikt o = lagOversikt(db(), klokke());
    EXPECT_EQ(o.aarsresultatYTD, Desimal(-100));
    EXPECT_FALSE(o.skatt);
    EXPECT_FALSE(o.endringProsent);
    EXPECT_TRUE(o.forfalte.empty());
    EXPECT_EQ(o.kostnad12, Desimal(100));

    // The limit lies just above zero: a result of 0 gives no tax provision, while 1 gives one.
    EXPECT_FALSE(skatteavsetning(Desimal(0), grunn::Dato{2026, 3, 15}));
    const auto en = skatteavsetning(Desimal(1), grunn::Dato{2026, 1, 1});
    ASSERT_TRUE(en);
    EXPECT_EQ(en->hittil, en->maanedlig);  // January: one month's share
}

// Moves today into January, where 11 of the 12 months belong to last year. The window starts on
// the first day of a month, so 1 February 2025 is in and 31 January is out.
TEST_F(OversiktTest, InJanuaryTheMonthsRunFromFebruaryLastYear) {
    settIDag("2026-01-10T10:00:00Z");
    poster("2025-02-01", {{1920, "100", "0"}, {3000, "0", "100"}});
    poster("2025-01-31", {{1920, "999", "0"}, {3000, "0", "999"}});  // outside the 12 months
    const Oversikt o = lagOversikt(db(), klokke());
    EXPECT_EQ(o.maaneder.front().navn, "Feb 25");
    EXPECT_EQ(o.maaneder.front().inntekt, Desimal(100));
    EXPECT_EQ(o.maaneder.back().navn, "Jan 26");
    EXPECT_EQ(o.inntekt12, Desimal(100));
    // Last year's revenue covers the whole calendar year, so it includes the 999 that the months
    // leave out: 100 + 999.
    EXPECT_EQ(o.omsetningIfjor, Desimal(1099));
}

// Reads the link back through lesMailto, so the check is on what a mail program would show. The
// amount is written with no-break spaces and a decimal comma, the date as day, month, year, and
// the line breaks as CR LF.
TEST(Paaminnelse, TheMailLinkReadsBackAsTheReminderAndAddsNoHeader) {
    const std::string lenke = paaminnelseslenke("post@betaler.no", 1004, Desimal::fraTekst("1250"), "2026-02-15");
    const Mailto m = lesMailto(lenke);
    EXPECT_EQ(m.adresse, "post@betaler.no");
    EXPECT_EQ(m.emne, "Påminnelse: faktura 1004");
    EXPECT_EQ(
        m.tekst,
        "Hei,\r\n\r\nVi vil minne om at faktura 1004 på 1\u00a0250,00\u00a0kr med forfall 15.02.2026 ennå ikke er "
        "betalt.\r\n\r\nVennligst overfør beløpet snarest, eller ta kontakt om noe er uklart.\r\n\r\nMvh");
    // The only bare question mark is the one that starts the fields; spaces and line breaks must
    // be encoded as well.
    EXPECT_EQ(m.sporsmaalstegn, 1);
    EXPECT_EQ(lenke.find(' '), std::string::npos);
    EXPECT_EQ(lenke.find('\n'), std::string::npos);

    // An address that tries to add a recipient stays one address.
    const Mailto lur = lesMailto(paaminnelseslenke("a@b.no?bcc=c@d.no&x=", 1, Desimal(1), "2026-01-01"));
    // The ?, & and = inside the address are encoded, so the link still splits at its own question
    // mark and the whole text decodes as the address.
    EXPECT_EQ(lur.adresse, "a@b.no?bcc=c@d.no&x=");
    EXPECT_EQ(lur.sporsmaalstegn, 1);
    EXPECT_EQ(lur.emne, "Påminnelse: faktura 1");
}

}  // namespace

// Follows one bank balance through three states: before the year-end has run, after it, and after
// a late posting into the closed year.
TEST_F(OversiktTest, TheBankStartsFromLastYearsClosingWhetherOrNotTheYearEndRan) {
    db().kjor("INSERT INTO firma (navn, regnskapsaar_start) VALUES ('Snekker Hansen', '2025-01-01')");
    db().kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (2050, 'Annen egenkapital', 2)");
    db().kjor("UPDATE konto SET inngaaende_saldo = '1000' WHERE nummer = 1920");  // the first year's opening
    poster("2025-05-10", {{1920, "7887.50", "0"}, {3000, "0", "7887.50"}});
    poster("2026-02-10", {{6300, "100", "0"}, {1920, "0", "100"}});
    EXPECT_EQ(lagOversikt(db(), klokke()).bankSaldo, Desimal::fraTekst("8787.5"));  // 1000 + 7887.50 − 100

    // The year-end must not change the figure. If the carried balance were added on top of last
    // year's lines, 2025 would count twice.
    saldo::Saldoberegner(db(), klokke()).kjorAarsskifte(2026);
    EXPECT_EQ(lagOversikt(db(), klokke()).bankSaldo, Desimal::fraTekst("8787.5"));
    // A posting into last year after its year-end moves this year's bank too.
    poster("2025-12-30", {{6300, "500", "0"}, {1920, "0", "500"}});
    // 8787.50 − 500 = 8287.50: last year's closing is reckoned from its lines as they are now, not
    // fixed at what it was when the year-end ran.
    EXPECT_EQ(lagOversikt(db(), klokke()).bankSaldo, Desimal::fraTekst("8287.5"));
}

// Here the firm starts in 2026, so the 500 posted to the bank in 2025 lies before its first year
// and the balance opens at 0.
TEST_F(OversiktTest, AYearBeforeTheFirstIsNotCarried) {
    db().kjor("INSERT INTO firma (navn, regnskapsaar_start) VALUES ('Ny ENK', '2026-01-01')");
    poster("2025-05-10", {{1920, "500", "0"}, {3000, "0", "500"}});
    EXPECT_EQ(lagOversikt(db(), klokke()).bankSaldo, Desimal(0));
}
