/*
 * Runs the posting commands for invoices and driving trips by name, with JSON arguments, and
 * checks both the reply and what ended up in the books. Each command works through a context
 * opened on the fixture's data folder, while the fixture's own helpers create invoices and read
 * back status, postings and row counts from the same file. The tests take an invoice from posting
 * to credit, hold a credit note to its refusals, and send malformed arguments that must leave no
 * voucher behind.
 */
#include <gtest/gtest.h>

#include "commands/Kommandoregister.h"
#include "support/BokforingFixtur.h"
#include "support/KommandoTest.h"

using brakvo::commands::Json;
using brakvo::test::BokforingFixtur;
using brakvo::test::kjor;
using brakvo::test::TempDb;

namespace {

// The commands reach the fixture's file through a context on its data folder, as the bridge does.
class Bokforingskommandoer : public BokforingFixtur {
protected:
    // SomDataMappe has the temporary database laid out as a data folder; the context below needs
    // that layout to find the file.
    Bokforingskommandoer() : BokforingFixtur(TempDb::SomDataMappe) {}
    // Two steps up from the database file is the folder the context is set up on. The base class
    // is constructed before this member, so fil() can already be called here.
    brakvo::app::Kontekst kontekst{brakvo::test::testOppsett(fil().parent_path().parent_path())};
};

// The steps build on each other and on one invoice: post, refuse a second posting, edit, pay,
// credit. The voucher numbers checked along the way depend on this order.
TEST_F(Bokforingskommandoer, InvoiceLifeThroughTheCommands) {
    const auto kari = kunde("Kari AS");
    const auto id = faktura("2026-03-01", kari, {{"1", "1000", "25"}});

    auto svar = kjor(kontekst, "fakturaBokforing.bokforFaktura", {{"fakturaId", id}});
    ASSERT_TRUE(svar.ok) << svar.verdi.dump();
    EXPECT_EQ(svar.verdi, "1-2026");

    // The whole reply is compared, so a changed code, text or extra key fails here. The refusal
    // also uses up no number that the later check on 3-2026 would notice.
    svar = kjor(kontekst, "fakturaBokforing.bokforFaktura", {{"fakturaId", id}});
    ASSERT_FALSE(svar.ok);
    EXPECT_EQ(svar.verdi,
              (Json{{"feil", "Fakturaen er allerede bokført."}, {"kode", "allerede_bokfort"}, {"fakturaId", id}}));

    const Json endring = {{"kundeId", kari},
                          {"fakturadato", "2026-03-02"},
                          {"forfallsdato", "2026-03-16"},
                          {"deresReferanse", "PO-1"},
                          {"notat", ""},
                          {"prosjektId", nullptr},
                          {"linjer", Json::array({{{"beskrivelse", "Rettet"},
                                                   {"antall", "2"},
                                                   {"enhet", "t"},
                                                   {"prisPerEnhet", "450.5"},
                                                   {"mvaSats", "25"},
                                                   {"rabattProsent", "0"}}})}};
    // Editing a posted invoice moves it from voucher 1-2026 to 3-2026, so the edit takes more than
    // one number. The new total is 2 × 450.5 = 901, plus 25 % VAT of 225.25, which gives the
    // 1126.25 debited on the first line.
    svar = kjor(kontekst, "fakturaBokforing.redigerFaktura", {{"fakturaId", id}, {"endring", endring}});
    ASSERT_TRUE(svar.ok) << svar.verdi.dump();
    EXPECT_TRUE(svar.verdi.is_null());
    EXPECT_EQ(hentFaktura(id).bilagsnummer, "3-2026");
    EXPECT_EQ(posteringer("3-2026")[0].debet, "1126.25");

    svar = kjor(kontekst, "fakturaBokforing.registrerInnbetaling", {{"fakturaId", id}, {"bankkonto", 1930}});
    ASSERT_TRUE(svar.ok) << svar.verdi.dump();
    EXPECT_EQ(posteringer(svar.verdi.get<std::string>())[0].konto, 1930);

    // The reply is the id of the new credit note, not a voucher number as for posting and payment,
    // so it is read as an integer and looked up as an invoice.
    svar = kjor(kontekst, "fakturaBokforing.krediterFaktura", {{"fakturaId", id}});
    ASSERT_TRUE(svar.ok) << svar.verdi.dump();
    EXPECT_EQ(hentFaktura(svar.verdi.get<std::int64_t>()).status, "sendt");
}

// A credit note settles the invoice it credits: it reads as credited, falls due never, and is
// neither paid nor credited in turn, whatever the page asks.
TEST_F(Bokforingskommandoer, ACreditNoteReadsAsCreditedAndIsNeitherPaidNorCredited) {
    // Today is set to the invoice's own date, so the credit note is due the same day. That is when
    // a due mark would show if credit notes were not exempt.
    settIDag("2026-03-10T12:00:00.000Z");
    const auto id = faktura("2026-03-10", kunde("Kari AS"), {{"1", "14648", "25"}});
    ASSERT_TRUE(kjor(kontekst, "fakturaBokforing.bokforFaktura", {{"fakturaId", id}}).ok);
    auto svar = kjor(kontekst, "fakturaBokforing.krediterFaktura", {{"fakturaId", id}});
    ASSERT_TRUE(svar.ok) << svar.verdi.dump();
    const auto nota = svar.verdi.get<std::int64_t>();

    const Json liste = kjor(kontekst, "fakturaListe.liste", Json::object()).verdi;
    ASSERT_EQ(liste["treff"].size(), 2u);
    for (const auto& rad : liste["treff"]) {
        SCOPED_TRACE(rad["faktura"]["nummer"].dump());
        EXPECT_EQ(rad["statusTekst"], "Kreditert");
        EXPECT_EQ(rad["forfallsmerke"], nullptr) << "the credit note was due today: no pill";
        EXPECT_EQ(rad["forfalt"], false);
    }
    const Json detalj = kjor(kontekst, "fakturaListe.detalj", {{"fakturaId", nota}}).verdi;
    EXPECT_EQ(detalj["rad"]["dagerTilForfall"], nullptr);
    EXPECT_EQ(detalj["handlinger"],
              (Json{{"rediger", false}, {"bokfor", false}, {"markerBetalt", false}, {"krediter", false}}));

    const std::pair<const char*, const char*> avvist[] = {
        {"fakturaBokforing.registrerInnbetaling", "En kreditnota kan ikke markeres som betalt."},
        {"fakturaBokforing.krediterFaktura", "En kreditnota kan ikke krediteres."},
    };
    // Posting the invoice and crediting it may already have made vouchers, so the count is
    // compared with this one and not with zero.
    const auto bilagFoer = antall("bilag");
    for (const auto& [navn, melding] : avvist) {
        SCOPED_TRACE(navn);
        // Both commands get the same arguments; the bank account that crediting has no use for
        // must not hide its own refusal.
        svar = kjor(kontekst, navn, {{"fakturaId", nota}, {"bankkonto", 1920}});
        ASSERT_FALSE(svar.ok);
        EXPECT_EQ(svar.verdi["feil"], melding);
        EXPECT_EQ(hentFaktura(nota).status, "sendt");
    }
    EXPECT_EQ(antall("bilag"), bilagFoer) << "nothing posted";
    EXPECT_EQ(antall("faktura"), 2) << "no credit note of the credit note";
}

TEST_F(Bokforingskommandoer, BadArgumentsAreRefusedBeforeAnythingRuns) {
    // The invoice exists and is unposted, so the refusals below cannot come from a missing or
    // already posted one, and the voucher count must still be zero afterwards.
    const auto id = faktura("2026-03-01", std::nullopt, {{"1", "1000", "25"}});
    const std::pair<const char*, Json> tilfeller[] = {
        {"fakturaBokforing.bokforFaktura", {{"fakturaId", "1"}}},
        {"fakturaBokforing.registrerInnbetaling", {{"fakturaId", id}, {"bankkonto", "1920"}}},
        {"fakturaBokforing.redigerFaktura", {{"fakturaId", id}}},
        {"fakturaBokforing.redigerFaktura",
         {{"fakturaId", id}, {"endring", {{"fakturadato", "2026-03-01"}, {"forfallsdato", "2026-03-01"}}}}},
        {"kjoringBokforing.bokforKjoring", {{"id", 1}}},
    };
    for (const auto& [navn, args] : tilfeller) {
        const auto svar = kjor(kontekst, navn, args);
        EXPECT_FALSE(svar.ok) << navn;
        EXPECT_EQ(svar.verdi["kode"], "ugyldig_argument") << navn << " " << svar.verdi.dump();
    }
    EXPECT_EQ(antall("bilag"), 0);

    // With the right key and type the argument check lets the call through, and the unknown id is
    // answered as not found instead of as a bad argument.
    const auto svar = kjor(kontekst, "kjoringBokforing.bokforKjoring", {{"kjoringId", 42}});
    EXPECT_EQ(svar.verdi, (Json{{"feil", "Kjøringen finnes ikke."}, {"kode", "ikke_funnet"}, {"kjoringId", 42}}));
}

}  // namespace
