// Records: the row conventions (NULL decimals, flags, byte arrays, the section list, defaults
// for NULL) and the JSON form the bridge carries.
#include <gtest/gtest.h>

#include "data/poster/Bytekonvertering.h"
#include "data/poster/Poster.h"
#include "grunn/BrakvoFeil.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {
// Builds a row from a bare SELECT list, with no table behind it. One in-memory connection is
// opened on the first call and shared by the later ones. The text goes into the SQL as it stands,
// so callers write their own quotes and aliases, and an alias is the column name the mapping looks
// up.
db::Rad rad(const std::string& select) {
    static auto db = db::Tilkobling::iMinnet();
    auto r = db->hentEn("SELECT " + select);
    if (!r) throw std::runtime_error("no row");
    return *r;
}
}  // namespace

// The stored '1250.50' loses its trailing zero on reading, and the JSON and the value bound back
// to the database both use that shorter text, "1250.5".
TEST(Poster, DecimalTextReadsCanonicalAndNullReadsZero) {
    auto k =
        fraRad<Konto>(rad("1 AS id, 1920 AS nummer, 'Bank' AS navn, 1 AS klasse, 0 AS mva_kode, "
                          "'1250.50' AS inngaaende_saldo, 1 AS aktiv"));
    EXPECT_EQ(k.inngaaendeSaldo.tekst(), "1250.5");
    EXPECT_EQ(tilJson(k)["inngaaendeSaldo"], "1250.5");
    EXPECT_EQ(desimalVerdi(k.inngaaendeSaldo), db::Verdi(std::string("1250.5")));

    // The row has only two columns, so the mapping must also accept that the others are absent.
    // The NULL balance is still known as null by erNull.
    auto tom = fraRad<Konto>(rad("NULL AS inngaaende_saldo, 0 AS aktiv"));
    EXPECT_TRUE(tom.inngaaendeSaldo.erNull());
    EXPECT_FALSE(tom.aktiv);
}

TEST(Poster, UnreadableDecimalTextFailsTheMapping) {
    EXPECT_THROW(fraRad<Konto>(rad("'12,5' AS inngaaende_saldo")), grunn::DesimalFeil);
}

// An array is taken as it is, even when empty, so a user who hides every section does not get the
// standard list back. Elements that are not strings are dropped one by one: of "dashboard", 1,
// "mva" and null, two remain. Text that is no JSON, JSON of another kind, blanks and NULL give the
// standard list.
TEST(Poster, SectionListFallsBackOnlyWhenTheColumnIsNoArray) {
    const std::vector<std::string> standard{"dashboard", "fakturering", "kunder", "rapporter", "innstillinger"};
    struct Tilfelle {
        const char* kolonne;
        std::vector<std::string> ventet;
    };
    const Tilfelle tilfeller[] = {
        {"'[]'", {}},
        {"'[\"dashboard\",1,\"mva\",null]'", {"dashboard", "mva"}},
        {"'{}'", standard},
        {"'x'", standard},
        {"'   '", standard},
        {"NULL", standard},
        {"'\"bokforing\"'", standard},
    };
    for (const auto& t : tilfeller) {
        auto k = fraRad<Konfigurasjon>(rad(std::string(t.kolonne) + " AS synlige_seksjoner"));
        EXPECT_EQ(k.synligeSeksjoner, t.ventet) << t.kolonne;
    }
}

TEST(Poster, DefaultsForNullColumns) {
    // The figures are SQL reals, not text, so they pass through a double on the way to a decimal:
    // 25.0 becomes "25". The sort column is left out of the row and reads as 0.
    auto l =
        fraRad<Tilbudslinje>(rad("1 AS id, 2 AS tilbud_id, 'x' AS beskrivelse, 2.5 AS antall, NULL AS enhet, "
                                 "0.1 AS pris_per_enhet, 25.0 AS mva_sats, 0 AS rabatt_prosent"));
    EXPECT_EQ(l.enhet, "stk");
    EXPECT_EQ(l.sortering, 0);
    EXPECT_EQ(l.antall.tekst(), "2.5");
    EXPECT_EQ(l.prisPerEnhet.tekst(), "0.1");  // through the double's shortest text
    EXPECT_EQ(l.mvaSats.tekst(), "25");

    auto k = fraRad<Konfigurasjon>(rad("NULL AS standard_epost_tekst, NULL AS bransje, NULL AS logo_data"));
    EXPECT_EQ(k.standardEpostTekst, "");
    EXPECT_EQ(k.bransje, "annet");
    EXPECT_FALSE(k.logoData);

    // An optional decimal keeps NULL apart from zero: it stays empty and crosses as JSON null.
    auto p = fraRad<Prosjekter>(rad("NULL AS estimert_pris_kr, 850.5 AS standard_timepris_kr, NULL AS notat"));
    EXPECT_FALSE(p.estimertPrisKr);
    EXPECT_EQ(p.standardTimeprisKr->tekst(), "850.5");
    EXPECT_EQ(tilJson(p)["estimertPrisKr"], nullptr);

    auto a = fraRad<AiAktivitet>(rad("NULL AS kilde, NULL AS detalj, NULL AS ref_bilag_id"));
    EXPECT_EQ(a.kilde, "ai");
    EXPECT_EQ(a.detalj, "");
    EXPECT_FALSE(a.refBilagId);
}

// A byte column may hold a blob or a JSON array of numbers as text, and both must give the same
// bytes. In JSON they cross as base64: four bytes fill one group of three and leave one over,
// hence eight characters ending in "==".
TEST(Poster, ByteArraysReadFromBlobAndFromTheirJsonText) {
    const db::Blob png{137, 80, 78, 71};
    auto somTekst = fraRad<Konfigurasjon>(rad("'[137,80,78,71]' AS logo_data"));
    auto somBlob = fraRad<Konfigurasjon>(rad("X'89504E47' AS logo_data"));
    ASSERT_TRUE(somTekst.logoData);
    EXPECT_EQ(*somTekst.logoData, png);
    EXPECT_EQ(somBlob.logoData, somTekst.logoData);
    EXPECT_EQ(tilJson(somBlob)["logoData"], "iVBORw==");

    // A value that is neither form, or an array with one element that is no number, leaves the
    // field empty instead of failing the whole row.
    for (const char* annet : {"'ikke bytes'", "42", "'[1,\"a\"]'"})
        EXPECT_FALSE(
            fraRad<FastKostnad>(rad(std::string(annet) + " AS standard_kvittering_data")).standardKvitteringData)
            << annet;
}

TEST(Poster, JsonRoundTripUsesCamelCaseAndKeepsOptionals) {
    Bilag b;
    b.id = 7;
    b.nummer = "3-2026";
    b.sekvensnummer = 3;
    b.regnskapsaar = 2026;
    b.dato = "2026-03-15";
    b.beskrivelse = "Kontorstol";
    b.postert = true;
    b.postertTidspunkt = "2026-03-15T10:00:00.000Z";
    b.prosjektId = 4;
    Json j = b;
    EXPECT_EQ(j["postertTidspunkt"], "2026-03-15T10:00:00.000Z");
    EXPECT_EQ(j["reverseringAv"], nullptr);
    EXPECT_EQ(j["prosjektId"], 4);
    // The records are compared through their JSON, so a field lost on the way back shows up as a
    // difference, including the optionals that were written as null.
    auto tilbake = j.get<Bilag>();
    EXPECT_EQ(tilJson(tilbake), j);
}

// A decimal may arrive as text or as a JSON number, and "100.50" and 100.5 both end without a
// trailing zero. A null account and a missing voucher number both become empty optionals.
TEST(Poster, JsonInputWithLinesAndLenientDecimals) {
    auto nytt = fraJson<NyttBilag>(Json::parse(R"({
        "regnskapsaar": 2026, "dato": "2026-01-02", "beskrivelse": "x", "postert": true,
        "linjer": [{"kontoId": 5, "debet": "100.50", "kredit": 0, "mvaKode": 1},
                   {"kontoId": null, "kredit": 100.5}]})"));
    ASSERT_EQ(nytt.linjer.size(), 2u);
    EXPECT_EQ(nytt.linjer[0].debet.tekst(), "100.5");
    EXPECT_EQ(nytt.linjer[0].kontoId, 5);
    EXPECT_FALSE(nytt.linjer[1].kontoId);
    EXPECT_EQ(nytt.linjer[1].kredit.tekst(), "100.5");
    EXPECT_FALSE(nytt.nummer);
}

// Each input holds one field of the wrong type, and the message must name that field by its JSON
// key along with the type expected. Text is not turned into a number, even when it would parse:
// "1920" is refused for an integer field.
TEST(Poster, JsonOfTheWrongTypeIsRefusedNamingTheField) {
    struct Tilfelle {
        const char* json;
        const char* melding;
    };
    const Tilfelle tilfeller[] = {
        {R"({"nummer": "1920"})", "Ugyldig verdi for \"nummer\": ventet et heltall."},
        {R"({"inngaaendeSaldo": "12,5"})", "Ugyldig verdi for \"inngaaendeSaldo\": ventet et desimaltall."},
        {R"({"aktiv": "ja"})", "Ugyldig verdi for \"aktiv\": ventet sann/usann."},
        {R"({"navn": 5})", "Ugyldig verdi for \"navn\": ventet tekst."},
    };
    for (const auto& t : tilfeller) {
        try {
            fraJson<Konto>(Json::parse(t.json));
            ADD_FAILURE() << t.json;
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_STREQ(e.what(), t.melding);
            EXPECT_EQ(e.kode(), "ugyldig_argument");
        }
    }
}

TEST(Bytekonvertering, Base64BothWays) {
    // Lengths 0 to 69 pass through every remainder of three, so endings with no padding, one and
    // two are all covered. The byte pattern wraps at 256: index 6 gives 233 and index 7 gives 270,
    // stored as 14.
    for (std::size_t n = 0; n < 70; ++n) {
        db::Blob b(n);
        for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
        EXPECT_EQ(base64ToUint8(uint8ToBase64(b)), b) << n;
    }
    EXPECT_EQ(uint8ToBase64({'M', 'a'}), "TWE=");
    // Whitespace is skipped wherever it stands, so a line break inside a group does no harm.
    EXPECT_EQ(base64ToUint8(" TW\nE= "), (db::Blob{'M', 'a'}));
    EXPECT_EQ(base64ToUint8("TWE"), (db::Blob{'M', 'a'}));  // padding may be left off
    EXPECT_TRUE(base64ToUint8("  \n").empty());
    // In turn: a character outside the alphabet, too few characters before the padding, data after
    // the padding, a lone character, and padding first. The inner catch checks the text and
    // rethrows, because EXPECT_THROW must still see the exception.
    for (const char* feil : {"TW-E", "T===", "TWE=x", "T", "=TWE"})
        EXPECT_THROW(
            {
                try {
                    base64ToUint8(feil);
                } catch (const grunn::BrakvoFeil& e) {
                    EXPECT_STREQ(e.what(), "Ugyldig base64-data");
                    throw;
                }
            },
            grunn::BrakvoFeil)
            << feil;
}

// Fixed digests of the empty input and of "abc". The comparison is on exact text, so upper-case
// digits would fail it.
TEST(Bytekonvertering, Sha256IsLowerCaseHex) {
    EXPECT_EQ(sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex({'a', 'b', 'c'}), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
