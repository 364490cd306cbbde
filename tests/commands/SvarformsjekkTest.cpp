// The check that holds a command's reply to its declared shape: each departure is named by its
// place in the reply, and a reply that fits gives none.
#include <gtest/gtest.h>

#include "support/Svarformsjekk.h"

using nlohmann::json;

namespace {

// Runs svaravvik over a table of shapes and replies and compares the complete list of departures,
// so the wording of the messages and their order are both held fast. Shape and reply are JSON text
// that the test parses, and a shape given as "$" means the shared kBelop. An empty list means that
// the reply fits. Places start at $ for the whole reply and grow by .key, [index] or ["key"].
struct Tilfelle {
    const char* hva;
    const char* form;
    const char* verdi;
    std::vector<std::string> avvik;
};

// Shows two kinds of optional: merknad must be present but may be null, while dato, listed in
// valgfrie, may be left out altogether.
const json kBelop = json::parse(R"({"art":"objekt","felter":{"id":{"art":"heltall"},"beloep":{"art":"desimal"},
    "merknad":{"art":"valgfri","av":{"art":"tekst"}},"dato":{"art":"dato"}},"valgfrie":["dato"]})");

class SvarformsjekkTabell : public ::testing::TestWithParam<Tilfelle> {};

TEST_P(SvarformsjekkTabell, NamesEachDepartureByItsPlace) {
    const auto& t = GetParam();
    // The first character is enough to tell the two apart, since no JSON text begins with a dollar
    // sign.
    const json form = t.form[0] == '$' ? kBelop : json::parse(t.form);
    EXPECT_EQ(brakvo::test::svaravvik(form, json::parse(t.verdi)), t.avvik) << t.hva;
}

// Departures within an object follow the sorted keys of nlohmann::json, not the order in the text:
// $.dato comes before $.id though the reply has id first. A decimal must be text in its shortest
// form, so "12.5" fits while "12.50" and the number 12.5 do not.
INSTANTIATE_TEST_SUITE_P(
    Former, SvarformsjekkTabell,
    ::testing::Values(
        Tilfelle{
            "fits, optional key left out, null where allowed", "$", R"({"id":1,"beloep":"12.5","merknad":null})", {}},
        Tilfelle{"a renamed key is one missing and one unknown",
                 "$",
                 R"({"id":1,"belop":"12.5","merknad":"x","dato":"2026-01-31"})",
                 {"$: mangler «beloep»", "$: har «belop», som formen ikke nevner"}},
        Tilfelle{"a decimal as a JSON number, or not in canonical text",
                 "$",
                 R"({"id":1,"beloep":12.5,"merknad":null})",
                 {"$.beloep: venter desimal, er tall"}},
        Tilfelle{"a decimal with trailing zeros",
                 "$",
                 R"({"id":1,"beloep":"12.50","merknad":null})",
                 {"$.beloep: venter desimal, er tekst «12.50»"}},
        Tilfelle{"a whole number as text, a date with a time",
                 "$",
                 R"({"id":"1","beloep":"0","merknad":null,"dato":"2026-01-31T10:00"})",
                 {"$.dato: venter dato, er tekst «2026-01-31T10:00»", "$.id: venter heltall, er tekst «1»"}},
        Tilfelle{"null where the shape does not allow it",
                 "$",
                 R"({"id":null,"beloep":"1","merknad":null})",
                 {"$.id: venter heltall, er null"}},
        Tilfelle{"each element of a list is held to the shape",
                 R"({"art":"liste","av":{"art":"flagg"}})",
                 R"([true,false,1])",
                 {"$[2]: venter flagg, er heltall"}},
        Tilfelle{"an object keyed by id holds each value",
                 R"({"art":"kart","av":{"art":"desimal"}})",
                 R"({"7":"1","9":2})",
                 {"$[\"9\"]: venter desimal, er heltall"}},
        Tilfelle{"either of two shapes",
                 R"({"art":"enAv","former":[{"art":"tekst"},{"art":"heltall"}]})",
                 R"(true)",
                 {"$: passer ingen av formene, er flagg"}},
        Tilfelle{"nothing where nothing is declared", R"({"art":"ingen"})", R"({})", {"$: venter ingen, er objekt"}},
        Tilfelle{"any value where the shape is open", R"({"art":"json"})", R"({"a":[1]})", {}}));

}  // namespace
