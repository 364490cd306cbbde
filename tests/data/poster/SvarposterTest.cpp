// Replies written from a field list with no columns: the JSON carries every field under its key,
// records inside records, lists of them and another record's fields laid in; amounts go to øre
// only when the reply asks for it, and an enumeration crosses as its text.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "data/poster/Felter.h"

using namespace brakvo;
using grunn::Desimal;

namespace {

enum class Farge { Groenn, Roed };
std::string_view tekst(Farge f) { return f == Farge::Groenn ? "groenn" : "roed"; }

struct Del {
    std::int64_t antall = 0;
    Desimal sum;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("antall", "", s.antall);
        f("sum", "", s.sum);
    }
};

struct Svar {
    int aar = 0;
    Farge farge = Farge::Groenn;
    Desimal beloep;
    std::optional<Desimal> valgfritt;
    std::optional<Del> enDel;
    std::vector<Del> deler;
    Del innlagt;
    double vist = 0;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("aar", "", s.aar);
        f("farge", "", s.farge);
        f("beloep", "", s.beloep);
        f("valgfritt", "", s.valgfritt);
        f("enDel", "", s.enDel);
        f("deler", "", s.deler);
        Del::felter(s.innlagt, f);
        f("vist", "", s.vist);
    }
};

Desimal d(const char* t) { return Desimal::fraTekst(t); }

Svar svar() {
    return {2026,
            Farge::Roed,
            d("114.9885"),
            std::nullopt,
            Del{1, d("0.005")},
            {{2, d("-0.125")}, {3, d("7")}},
            Del{4, d("1.333")},
            30.5};
}

}  // namespace

TEST(Svarposter, EveryFieldCrossesUnderItsKeyWithTheExactFigures) {
    EXPECT_EQ(data::tilJson(svar()), data::Json::parse(R"({
        "aar": 2026, "farge": "roed", "beloep": "114.9885", "valgfritt": null,
        "enDel": {"antall": 1, "sum": "0.005"},
        "deler": [{"antall": 2, "sum": "-0.125"}, {"antall": 3, "sum": "7"}],
        "antall": 4, "sum": "1.333", "vist": 30.5})"));
}

// Halves away from zero, in every record the reply holds; counts and shown figures untouched.
TEST(Svarposter, AReplyInOreRoundsEveryAmountItHolds) {
    EXPECT_EQ(data::tilJson(svar(), data::iOre), data::Json::parse(R"({
        "aar": 2026, "farge": "roed", "beloep": "114.99", "valgfritt": null,
        "enDel": {"antall": 1, "sum": "0.01"},
        "deler": [{"antall": 2, "sum": "-0.13"}, {"antall": 3, "sum": "7"}],
        "antall": 4, "sum": "1.33", "vist": 30.5})"));
    EXPECT_EQ(data::tilJson(std::vector<Del>{{5, d("2.675")}}, data::iOre),
              data::Json::parse(R"([{"antall": 5, "sum": "2.68"}])"));
}
