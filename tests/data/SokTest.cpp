/*
 * Checks text search inside SQL: registrer adds the sok_fold function to a connection so stored
 * text is compared in lower case, and inneholder turns a search text into the LIKE pattern it is
 * matched against.
 */
#include <gtest/gtest.h>

#include "data/Sok.h"
#include "db/Db.h"

using namespace brakvo;

TEST(Sok, FoldsAsciiAndNorwegianLetters) {
    EXPECT_EQ(data::sok::fold("ÆRLIG ØL på ÅS, Éclair"), "ærlig øl på ås, éclair");
    // It sits among the capital letters of Latin-1, where a plain shift by 32 would turn it into
    // ÷.
    EXPECT_EQ(data::sok::fold("×"), "×");  // U+00D7 is no letter
}

TEST(Sok, PatternTakesWildcardsLiterallyAndFindsFoldedText) {
    auto db = db::Tilkobling::iMinnet();
    data::sok::registrer(*db);
    data::sok::registrer(*db);  // idempotent
    db->kjorSkript(
        "CREATE TABLE t (a TEXT);"
        "INSERT INTO t VALUES ('Storgata 1, ØSTERÅS'), ('100% rabatt'), ('1000 rabatt'),"
        "('a_b'), ('axb'), ('c\\d'), (NULL);");
    struct Tilfelle {
        const char* sok;
        std::vector<std::string> ventet;
    };
    // Unescaped, "0%" would also find '1000 rabatt' and "a_b" would also find 'axb'. The NULL row
    // matches no pattern.
    const Tilfelle tilfeller[] = {
        {"østerås", {"Storgata 1, ØSTERÅS"}},
        {"0%", {"100% rabatt"}},
        {"a_b", {"a_b"}},
        {"c\\d", {"c\\d"}},
        {"zzz", {}},
    };
    for (const auto& t : tilfeller) {
        std::vector<std::string> funnet;
        for (const auto& r : db->hent("SELECT a FROM t WHERE sok_fold(a) LIKE $1 ESCAPE '\\' ORDER BY a",
                                      {data::sok::inneholder(t.sok)}))
            funnet.push_back(r.tekst("a"));
        EXPECT_EQ(funnet, t.ventet) << t.sok;
    }
}
