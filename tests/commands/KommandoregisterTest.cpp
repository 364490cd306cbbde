// The command table and its argument readers: one way to register, a duplicate name refused, and
// one rule for empty and missing values, the same for every command.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "commands/Kommandoregister.h"
#include "support/KommandoTest.h"

namespace brakvo::test {
namespace {

using commands::Argumenter;
using commands::Json;

// Checks the register that commands are added to by name, and the readers that fetch a command's
// arguments from JSON. A name or a reply shape given a second time throws std::logic_error while
// the table is built. The readers are run through one helper that turns each outcome into a word,
// so that a table of expected words can cover all of them with the same inputs.
TEST(Kommandoregister, ANameGivenTwiceStopsTheTableFromBeingBuilt) {
    commands::Register r;
    r.leggTil("kontoDb.alle", "heltall", [](commands::Okt&, const Argumenter&) { return Json(1); });
    try {
        r.leggTil("kontoDb.alle", "heltall", [](commands::Okt&, const Argumenter&) { return Json(2); });
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Kommandoen \"kontoDb.alle\" er registrert to ganger.");
    }
    r.leggTilSvarform("Sum", "{sum: desimal}");
    try {
        r.leggTilSvarform("Sum", "{sum: heltall}");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Svarformen \"Sum\" er navngitt to ganger.");
    }
    EXPECT_NO_THROW(commands::byggRegister()) << "the program's own table has no name twice";
    // A table that came out almost empty would have no duplicates either, so the count is checked
    // too.
    EXPECT_GT(commands::byggRegister().navn().size(), 200u);
}

// What a reader gives: "verdi", "tom tekst", "ingen" (none) or "avvist" (a refusal).
std::string utfall(const Argumenter& a, const std::string& leser) {
    try {
        // Looks at whether the optional holds something, not at what it holds, so a flag read as
        // false would still count as "verdi".
        auto vis = [](const auto& v) -> std::string { return v ? "verdi" : "ingen"; };
        if (leser == "tekst") return a.tekst("x").empty() ? "tom tekst" : "verdi";
        if (leser == "valgfriTekst")
            return a.valgfriTekst("x") ? (a.valgfriTekst("x")->empty() ? "tom tekst" : "verdi") : "ingen";
        // The comma drops the value that was read. For the readers that must have a value, what
        // counts is whether the call throws.
        if (leser == "heltall") return (a.heltall("x"), "verdi");
        if (leser == "valgfrittHeltall") return vis(a.valgfrittHeltall("x"));
        if (leser == "desimal") return (a.desimal("x"), "verdi");
        if (leser == "valgfriDesimal") return vis(a.valgfriDesimal("x"));
        if (leser == "flagg") return (a.flagg("x"), "verdi");
        if (leser == "valgfrittFlagg") return vis(a.valgfrittFlagg("x"));
        if (leser == "dato") return (a.dato("x"), "verdi");
        if (leser == "valgfriDato") return vis(a.valgfriDato("x"));
        if (leser == "objekt") return (a.objekt("x"), "verdi");
        if (leser == "liste") return (a.liste("x"), "verdi");
        if (leser == "tekster") return (a.tekster("x"), "verdi");
        if (leser == "valgfrieTekster") return vis(a.valgfrieTekster("x"));
    } catch (const grunn::BrakvoFeil& e) {
        // A refusal with some other code becomes "annen feil", a word no row expects, so the test
        // fails instead of taking it for an ordinary refusal.
        return e.kode() == "ugyldig_argument" || e.kode() == std::nullopt ? "avvist" : "annen feil";
    }
    // Reached when a row names a reader that has no branch above, which then fails that row.
    return "ukjent leser";
}

// Each reader with a missing value, null, an empty text, and a value of the wrong kind.
TEST(Argumenter, EveryReaderFollowsTheOneRuleForEmptyAndMissing) {
    struct Rad {
        const char* leser;
        Json verdi;  // a good value
        // The expected word for each bad input, in the order the rows give them: missing, null,
        // empty text, wrong kind.
        const char *manglende, *null, *tom, *galt;
    };
    // Empty text is where the optional readers part ways: valgfriTekst hands it back, the number
    // and date readers take it as none, and valgfrittFlagg and valgfrieTekster refuse it. Inside a
    // list an empty text is accepted, as the good value for tekster shows.
    const Rad tabell[] = {
        {"tekst", "a", "avvist", "avvist", "tom tekst", "avvist"},
        {"valgfriTekst", "a", "ingen", "ingen", "tom tekst", "avvist"},
        {"heltall", 7, "avvist", "avvist", "avvist", "avvist"},
        {"valgfrittHeltall", 7, "ingen", "ingen", "ingen", "avvist"},
        {"desimal", "1.5", "avvist", "avvist", "avvist", "avvist"},
        {"valgfriDesimal", "1.5", "ingen", "ingen", "ingen", "avvist"},
        {"flagg", true, "avvist", "avvist", "avvist", "avvist"},
        {"valgfrittFlagg", true, "ingen", "ingen", "avvist", "avvist"},
        {"dato", "2026-03-01", "avvist", "avvist", "avvist", "avvist"},
        {"valgfriDato", "2026-03-01", "ingen", "ingen", "ingen", "avvist"},
        {"objekt", Json::object(), "avvist", "avvist", "avvist", "avvist"},
        {"liste", Json::array(), "avvist", "avvist", "avvist", "avvist"},
        {"tekster", Json({"a", ""}), "avvist", "avvist", "avvist", "avvist"},
        {"valgfrieTekster", Json({"a"}), "ingen", "ingen", "avvist", "avvist"},
    };
    for (const auto& r : tabell) {
        const Json god = {{"x", r.verdi}}, mangler = Json::object(), null = {{"x", nullptr}}, tom = {{"x", ""}};
        // True is the wrong kind for every row but the flags, where it would be right, so those
        // get a text instead.
        const Json galt = {{"x", r.verdi.is_boolean() ? Json("ja") : Json(true)}};
        EXPECT_EQ(utfall(Argumenter(god, "k"), r.leser), r.verdi == "" ? "tom tekst" : "verdi") << r.leser;
        EXPECT_EQ(utfall(Argumenter(mangler, "k"), r.leser), r.manglende) << r.leser << " manglende";
        EXPECT_EQ(utfall(Argumenter(null, "k"), r.leser), r.null) << r.leser << " null";
        EXPECT_EQ(utfall(Argumenter(tom, "k"), r.leser), r.tom) << r.leser << " tom tekst";
        EXPECT_EQ(utfall(Argumenter(galt, "k"), r.leser), r.galt) << r.leser << " feil slag";
    }
    // One element of the wrong kind refuses the whole list; the texts beside it are not returned
    // on their own.
    const Json blandet = {{"x", Json({"a", 1})}};
    EXPECT_EQ(utfall(Argumenter(blandet, "k"), "tekster"), "avvist") << "a list with a number in it";
    EXPECT_EQ(utfall(Argumenter(blandet, "k"), "valgfrieTekster"), "avvist");
}

TEST(Argumenter, ARefusalNamesTheArgumentAndTheCommand) {
    // The year is sent as text. A whole number written as text is not converted, so heltall
    // refuses it.
    const Json args = {{"aar", "2026"}};
    try {
        Argumenter(args, "saldoberegner.saldoer").heltall("aar");
        FAIL();
    } catch (const grunn::BrakvoFeil& e) {
        EXPECT_STREQ(e.what(), "Ugyldig argument \"aar\" til saldoberegner.saldoer: ventet heltall.");
        // The two names are also carried as separate fields, so a caller need not pick them out of
        // the message.
        EXPECT_EQ(e.felt(), Json({{"argument", "aar"}, {"kommando", "saldoberegner.saldoer"}}));
    }
    // An array is refused on construction, before any reader is called.
    EXPECT_THROW(Argumenter(Json::array(), "k"), grunn::BrakvoFeil);
    EXPECT_EQ(Argumenter(nullptr, "k").valgfriTekst("x"), std::nullopt) << "no arguments at all is an empty object";
}

}  // namespace
}  // namespace brakvo::test
