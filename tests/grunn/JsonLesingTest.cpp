// JSON from outside is parsed only up to a fixed depth, so no later copy or dump recurses deep.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "grunn/JsonLesing.h"

using brakvo::grunn::jsonFeilsted;
using brakvo::grunn::jsonForDyp;
using brakvo::grunn::lesJson;
using brakvo::grunn::lesOrdnetJson;

namespace {
std::string nestet(std::size_t niva) { return std::string(niva, '[') + std::string(niva, ']'); }
}  // namespace

TEST(JsonLesing, DepthCountsArraysAndObjectsButNotBracketsInStrings) {
    const struct {
        std::string tekst;
        std::size_t maks;
        bool forDyp;
    } tilfeller[] = {
        {nestet(3), 3, false},
        {nestet(4), 3, true},
        {R"({"a":{"b":[1]}})", 3, false},
        {R"({"a":{"b":[{}]}})", 3, true},
        {R"(["[[[[[[", "\"[[[[["])", 1, false},  // brackets and escaped quotes inside strings
        {"]]]][[", 1, true},                     // stray closers do not buy depth back
        {"", 0, false},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(jsonForDyp(t.tekst, t.maks), t.forDyp) << t.tekst;
}

TEST(JsonLesing, ParsesValidTextAndRefusesBrokenOrTooDeep) {
    auto ok = lesJson(R"({"kurs":"10.5","liste":[1,2]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["kurs"], "10.5");
    EXPECT_FALSE(lesJson("{\"a\":"));
    EXPECT_FALSE(lesJson(""));
    EXPECT_FALSE(lesJson(nestet(200000)));  // built, copied or dumped, this would overflow the stack
    EXPECT_TRUE(lesJson(nestet(64)));
    EXPECT_FALSE(lesJson(nestet(65)));

    auto ordnet = lesOrdnetJson(R"({"b":1,"a":2})");
    ASSERT_TRUE(ordnet);
    EXPECT_EQ(ordnet->begin().key(), "b");
}

TEST(JsonLesing, ABrokenTextNamesTheLineAndLetterWhereItGoesWrong) {
    const struct {
        const char* tekst;
        std::optional<std::string> sted;
    } tilfeller[] = {
        {R"({"a": 1})", std::nullopt},
        {"{\n  \"a\": 1,\n  \"b\": tru\n}", "linje 3, tegn 11"},  // the line ends inside "tru"
        {"{\n  \"navn\": \"Bodø\",,\n}", "linje 2, tegn 18"},     // "ø" is one letter, not two bytes
        {"{\"a\": ", "linje 1, tegn 7"},                          // the text ends before the value
    };
    for (const auto& t : tilfeller) EXPECT_EQ(jsonFeilsted(t.tekst), t.sted) << t.tekst;
    EXPECT_EQ(jsonFeilsted(nestet(200000)), std::nullopt);
}
