// The attachment store: base64 with SHA-256, read-back on store, the older stored forms, the
// integrity check and its daily schedule.
#include <gtest/gtest.h>

#include "data/poster/Bytekonvertering.h"
#include "data/VedleggDb.h"
#include "data/VedleggHelse.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// Rows get in by two ways: lagre goes through the store and gets a hash, while gammelRad writes
// straight to the table and leaves the hash NULL. Many of the tests then alter the table behind
// the store's back.
class VedleggDbTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    VedleggDb vedlegg{tdb.db(), tdb.klokke()};
    std::int64_t bilagId = 0;

    void SetUp() override {
        // Every attachment in these tests belongs to this one voucher, so it has to exist before
        // the first is stored.
        bilagId = tdb.db()
                      .kjor(
                          "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet)"
                          " VALUES ('1-2026', 1, 2026, '2026-01-05', 'x', '2026-01-05T00:00:00.000Z')")
                      .lastInsertId;
    }

    std::int64_t lagre(const db::Blob& data, const std::string& navn = "kvittering.pdf") {
        return vedlegg.opprett({bilagId, navn, data, "application/pdf", ""});
    }
    // A row as an earlier version wrote it: any stored form, no hash.
    std::int64_t gammelRad(const db::Verdi& data) {
        return tdb.db()
            .kjor(
                "INSERT INTO vedlegg (bilag_id, filnavn, data, mime_type, lagt_til) VALUES ($1, 'gml.pdf', $2,"
                " 'application/pdf', '2024-01-01T00:00:00.000Z')",
                {bilagId, data})
            .lastInsertId;
    }
    // Reads the column directly, so looking at the hash does not cause it to be filled in. An
    // empty result means NULL.
    std::optional<std::string> hash(std::int64_t id) {
        return tdb.db().hentEn("SELECT sha256 FROM vedlegg WHERE id = $1", {id})->valgfriTekst("sha256");
    }
};

// Ten bytes, with a zero and a 255 at the end: data that would be cut short or changed if it were
// handled as ordinary text.
const db::Blob kPdf{'%', 'P', 'D', 'F', '-', '1', '.', '7', 0, 255};

TEST_F(VedleggDbTest, StoresBase64WithItsHashAndReadsItBack) {
    auto id = lagre(kPdf);
    auto rad = tdb.db().hentEn("SELECT typeof(data) AS t, data, sha256 FROM vedlegg WHERE id = $1", {id});
    EXPECT_EQ(rad->tekst("t"), "text");
    EXPECT_EQ(rad->tekst("data"), uint8ToBase64(kPdf));
    EXPECT_EQ(rad->tekst("sha256"), sha256Hex(kPdf));
    EXPECT_EQ(vedlegg.hentData(id), kPdf);

    auto liste = vedlegg.forBilag(bilagId);
    ASSERT_EQ(liste.size(), 1u);
    // The length of the file, not of the stored text: ten bytes take 16 characters in base64.
    EXPECT_EQ(liste[0].dataLen, 10);
    // The list gives the size but leaves the content out, so the bytes have to be fetched with
    // hentData.
    EXPECT_TRUE(liste[0].data.empty());
    EXPECT_EQ(liste[0].filnavn, "kvittering.pdf");
    EXPECT_EQ(vedlegg.antallForBilag(bilagId), 1);
    EXPECT_EQ(vedlegg.antallPerBilag().at(bilagId), 1);
    vedlegg.slett(id);
    EXPECT_EQ(vedlegg.antallForBilag(bilagId), 0);
    try {
        vedlegg.hentData(id);
        ADD_FAILURE() << "a missing attachment reads as no file, not an empty one";
    } catch (const grunn::BrakvoFeil& e) {
        EXPECT_EQ(e.what(), "Fant ikke vedlegg #" + std::to_string(id) + ".");
        EXPECT_EQ(e.kode(), "ikke_funnet");
    }
}

TEST_F(VedleggDbTest, AnEmptyFileIsCheckedLikeAnyOtherAndEmptiedDataIsDamage) {
    auto tom = lagre({});
    EXPECT_TRUE(vedlegg.hentData(tom).empty());  // no bytes, and the hash of no bytes
    auto tomt = lagre(kPdf, "tomt.pdf");
    auto blob = lagre(kPdf, "blob.pdf");
    // Another program empties the stored data (as text and as a BLOB) or changes the hash.
    tdb.db().kjor("UPDATE vedlegg SET data = '' WHERE id = $1", {tomt});
    // The hash of the original bytes is still in the row, so empty data does not match it. An
    // empty file passes only when its hash is that of no bytes.
    tdb.db().kjor("UPDATE vedlegg SET data = X'' WHERE id = $1", {blob});
    auto feilHash = lagre({}, "feil.pdf");
    tdb.db().kjor("UPDATE vedlegg SET sha256 = 'feil' WHERE id = $1", {feilHash});
    for (auto id : {tomt, blob, feilHash}) EXPECT_THROW(vedlegg.hentData(id), VedleggKorruptError) << id;

    const auto res = vedlegg.helsekontroll();
    // Only the file that was empty from the start passes. The three damaged ones are listed in the
    // order they were stored.
    EXPECT_EQ(res.ok, 1);
    std::vector<std::int64_t> korrupte;
    for (const auto& k : res.korrupte) korrupte.push_back(k.id);
    EXPECT_EQ(korrupte, (std::vector<std::int64_t>{tomt, blob, feilHash}));
}

TEST_F(VedleggDbTest, ListingComputesTheLengthOfBase64Text) {
    // Four characters hold three bytes and each = takes one away: 8 characters give 6, less 2 is
    // 4, and with a single = it is 5.
    gammelRad(std::string("QUJDRA=="));  // 4 bytes
    gammelRad(std::string("QUJDREU="));  // 5 bytes
    gammelRad(db::Blob{1, 2, 3});
    // Counted as base64, its 13 characters would give 13 * 3 / 4 = 9, so the list form has to be
    // recognised before the length is worked out.
    gammelRad(std::string("[37,80,68,70]"));  // the list an earlier version wrote: 4 bytes, not 9
    auto liste = vedlegg.forBilag(bilagId);
    ASSERT_EQ(liste.size(), 4u);
    EXPECT_EQ(liste[0].dataLen, 4);
    EXPECT_EQ(liste[1].dataLen, 5);
    EXPECT_EQ(liste[2].dataLen, 3);
    EXPECT_EQ(liste[3].dataLen, 4);
    EXPECT_EQ(vedlegg.hentData(liste[3].id), (db::Blob{37, 80, 68, 70}));
    // Listing does not fill in a missing hash. A verified read does.
    EXPECT_FALSE(liste[0].sha256);
}

TEST_F(VedleggDbTest, OlderStoredFormsReadAsTheirBytesAndGetTheirHash) {
    struct Tilfelle {
        db::Verdi data;
        db::Blob ventet;
    };
    // The same four bytes as a BLOB, a list of numbers and base64, then two texts that are none of
    // these. Such text is returned as its own UTF-8 bytes, so å becomes C3 A5, and a list with
    // something other than numbers is kept as text.
    const Tilfelle tilfeller[] = {
        {db::Blob{37, 80, 68, 70}, {37, 80, 68, 70}},
        {std::string("[37,80,68,70]"), {37, 80, 68, 70}},
        {std::string("JVBERg=="), {37, 80, 68, 70}},
        {std::string("hei på deg"), db::Blob{'h', 'e', 'i', ' ', 'p', 0xC3, 0xA5, ' ', 'd', 'e', 'g'}},
        {std::string("[1, \"a\"]"), db::Blob{'[', '1', ',', ' ', '"', 'a', '"', ']'}},
    };
    for (const auto& t : tilfeller) {
        auto id = gammelRad(t.data);
        // The unverified read must come first, since the verified one below stores the hash.
        EXPECT_EQ(vedlegg.hentData(id, false), t.ventet);
        EXPECT_FALSE(hash(id));  // an unverified read fills nothing in
        EXPECT_EQ(vedlegg.hentData(id), t.ventet);
        EXPECT_EQ(hash(id), sha256Hex(t.ventet));
    }
    // A number is none of the stored forms and decodes to no bytes instead of throwing.
    EXPECT_TRUE(decodeRawBlob(std::int64_t{5}).empty());
}

TEST_F(VedleggDbTest, ATamperedRowFailsTheVerifiedRead) {
    auto id = lagre(kPdf);
    std::string data = uint8ToBase64(kPdf);
    // Swaps one character for another that is also valid base64, so the text still decodes and
    // only the hash can reveal the change. The choice between A and B makes sure the character
    // really differs: here B becomes A.
    data[2] = data[2] == 'A' ? 'B' : 'A';
    tdb.db().kjor("UPDATE vedlegg SET data = $1 WHERE id = $2", {data, id});
    const std::string forventet = sha256Hex(kPdf);
    const std::string faktisk = sha256Hex(base64ToUint8(data));
    try {
        vedlegg.hentData(id);
        ADD_FAILURE();
    } catch (const VedleggKorruptError& e) {
        // The message shows the first 16 characters of each hash. The error object carries them in
        // full, checked below.
        EXPECT_EQ(std::string(e.what()), "Vedlegg #" + std::to_string(id) +
                                             " (kvittering.pdf) har korrupt data. Forventet SHA-256 " +
                                             forventet.substr(0, 16) + "…, fikk " + faktisk.substr(0, 16) + "…");
        EXPECT_EQ(e.id(), id);
        EXPECT_EQ(e.forventet(), forventet);
        EXPECT_EQ(e.faktisk(), faktisk);
        EXPECT_EQ(e.felt()["filnavn"], "kvittering.pdf");
    }
    // Without verification the damaged bytes are handed out as they are.
    EXPECT_NO_THROW(vedlegg.hentData(id, false));
    EXPECT_EQ(hash(id), forventet);  // the row is not changed
}

TEST_F(VedleggDbTest, AMismatchOnReadBackLeavesNoRow) {
    // Something between us and the disk changes what was written.
    tdb.db().kjorSkript(
        "CREATE TRIGGER skade AFTER INSERT ON vedlegg BEGIN"
        " UPDATE vedlegg SET data = 'QUJD' WHERE id = NEW.id; END;");
    // The trigger leaves three other bytes in place of the ten, while the hash is that of the
    // original. The store notices because it reads the row back after writing, and it must then
    // remove the row as well as throw.
    EXPECT_THROW(lagre(kPdf), VedleggKorruptError);
    EXPECT_EQ(vedlegg.antallForBilag(bilagId), 0);
}

TEST_F(VedleggDbTest, TheCheckCountsBackfilledThenOkAndListsDamage) {
    auto ny = lagre(kPdf);
    auto gammel = gammelRad(std::string("JVBERg=="));
    auto skadet = lagre(kPdf, "skadet.png");
    // Only the data is changed. The hash stays, and that is what makes the row damaged and not
    // merely old.
    tdb.db().kjor("UPDATE vedlegg SET data = 'QUJD' WHERE id = $1", {skadet});
    std::vector<std::int64_t> framdrift;
    // Progress is reported after each row, damaged ones included, so the last call has the two
    // numbers equal.
    auto res = vedlegg.helsekontroll([&](std::int64_t ferdig, std::int64_t totalt) {
        EXPECT_EQ(totalt, 3);
        framdrift.push_back(ferdig);
    });
    EXPECT_EQ(framdrift, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(res.totalt, 3);
    // The three results do not overlap: ny is ok, gammel had no hash and got one, and skadet is
    // damaged, 1 + 1 + 1 = 3.
    EXPECT_EQ(res.ok, 1);
    EXPECT_EQ(res.backfilt, 1);
    ASSERT_EQ(res.korrupte.size(), 1u);
    EXPECT_EQ(res.korrupte[0].id, skadet);
    EXPECT_EQ(res.korrupte[0].bilagId, bilagId);
    EXPECT_EQ(res.korrupte[0].filnavn, "skadet.png");
    EXPECT_NE(res.korrupte[0].aarsak.find("har korrupt data"), std::string::npos);

    auto igjen = vedlegg.helsekontroll();
    // The older row now has a hash and counts as ok. The damaged one is still not counted, as a
    // check repairs nothing.
    EXPECT_EQ(igjen.ok, 2);
    EXPECT_EQ(igjen.backfilt, 0);
    (void)ny;
    (void)gammel;
}

// A saved result in the form the check writes. Its total of 4 differs from the number of rows in
// the tests that use it, which tells a returned old result from a new run.
std::string lagretResultat(const char* kjort, int korrupte = 0) {
    Json j = {{"kjort", kjort}, {"totalt", 4}, {"ok", 4}, {"backfilt", 0}, {"korrupte", Json::array()}};
    for (int i = 0; i < korrupte; ++i)
        j["korrupte"].push_back({{"id", 1}, {"bilagId", 1}, {"filnavn", "x"}, {"aarsak", "y"}});
    return j.dump();
}

TEST_F(VedleggDbTest, TheCheckRunsWhenDue) {
    tdb.klokke().settFast(*grunn::klokke::lesIso("2026-03-15T12:00:00.000Z"));
    // One attachment, so a new run gives a total of 1 and a saved result 4.
    lagre(kPdf);
    struct Tilfelle {
        std::optional<std::string> lagret;
        bool kjorer;
        const char* hvorfor;
    };
    // The age limit lies between 23 and 25 hours. Earlier damage makes the check due whatever its
    // age, and so do a time in the future and a saved text that cannot be read in full.
    const Tilfelle tilfeller[] = {
        {lagretResultat("2026-03-14T13:00:00.000Z"), false, "23 timer gammel"},
        {lagretResultat("2026-03-14T11:00:00.000Z"), true, "25 timer gammel"},
        {lagretResultat("2026-03-15T11:00:00.000Z", 1), true, "en time gammel, med skade"},
        {lagretResultat("2026-03-16T12:00:00.000Z"), true, "i morgen: klokka var feil da"},
        {lagretResultat("i går"), true, "ugyldig tid"},
        {std::nullopt, true, "ingenting lagret"},
        {std::string("{ikke json"), true, "uleselig"},
        {std::string(R"({"kjort": 5, "totalt": 1})"), true, "kjort er ikke tekst"},
        {std::string(R"({"kjort": "2026-03-15T11:00:00.000Z"})"), true, "mangler totalt"},
    };
    for (const auto& t : tilfeller) {
        std::optional<std::string> skrevet;
        // The callback receives the new result as text and is called only when the check ran, so
        // an empty skrevet means the saved result was reused.
        auto res =
            kjorVedleggHelsekontroll(vedlegg, tdb.klokke(), t.lagret, [&](const std::string& s) { skrevet = s; });
        ASSERT_TRUE(res) << t.hvorfor;
        EXPECT_EQ(skrevet.has_value(), t.kjorer) << t.hvorfor;
        if (t.kjorer) {
            EXPECT_EQ(res->kjort, "2026-03-15T12:00:00.000Z") << t.hvorfor;
            EXPECT_EQ(res->totalt, 1);
            // What was written must be readable at the next start, or the check would be due every
            // time.
            auto tilbake = sisteHelsekontroll(skrevet);
            ASSERT_TRUE(tilbake);
            EXPECT_EQ(tilbake->kjort, res->kjort);
        } else {
            EXPECT_EQ(res->totalt, 4) << t.hvorfor;
        }
    }
}

TEST_F(VedleggDbTest, AFailedRunThrowsOnlyWhenForced) {
    auto lagret = lagretResultat("2026-01-01T00:00:00.000Z");
    // With the table gone the check itself fails, whatever the schedule says.
    tdb.db().kjorSkript("DROP TABLE vedlegg");
    bool skrevet = false;
    auto lagre = [&](const std::string&) { skrevet = true; };
    // Unforced, a failure is swallowed and the last saved result is returned, still with its old
    // time. With nothing saved there is no result to give, and when forced the caller gets the
    // exception.
    auto res = kjorVedleggHelsekontroll(vedlegg, tdb.klokke(), lagret, lagre);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->kjort, "2026-01-01T00:00:00.000Z");
    EXPECT_FALSE(kjorVedleggHelsekontroll(vedlegg, tdb.klokke(), std::nullopt, lagre));
    EXPECT_THROW(kjorVedleggHelsekontroll(vedlegg, tdb.klokke(), lagret, lagre, true), std::exception);
    // A failed run must not be saved, or it would count as a recent check and put off the next
    // one.
    EXPECT_FALSE(skrevet);
}

TEST_F(VedleggDbTest, AForcedRunRunsEvenWhenNotDueAndAStorageFailureIsIgnored) {
    tdb.klokke().settFast(*grunn::klokke::lesIso("2026-03-15T12:00:00.000Z"));
    // The saved result is a minute old and without damage, so only the last argument makes the
    // check run. The total of 0 comes from the empty table, and the result is returned even though
    // saving it threw.
    auto res = kjorVedleggHelsekontroll(
        vedlegg, tdb.klokke(), lagretResultat("2026-03-15T11:59:00.000Z"),
        [](const std::string&) { throw std::runtime_error("disk full"); }, true);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->totalt, 0);
}

}  // namespace
