#include "app/Skjemasammenligning.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "db/Leseindekser.h"
#include "db/Migrasjoner.h"
#include "db/Migrator.h"
#include "grunn/Tekst.h"

namespace brakvo::app {

namespace {

struct Objekt {
    std::string type;
    std::string tabell;  // the table an index or trigger is on
    std::string sql;
};

// Every object of type "table" has an entry in `felt`, and no other type has one; the lookups with
// at() in skjemaavvik depend on it.
struct Skjema {
    std::map<std::string, Objekt> objekter;                          // by name
    std::map<std::string, std::map<std::string, std::string>> felt;  // table → column → its definition
};

Skjema lesSkjema(db::Tilkobling& db) {
    Skjema s;
    // An unescaped underscore in LIKE matches any character, hence the ESCAPE. SQLite's internal
    // objects, such as the automatic indexes behind UNIQUE, are left out.
    for (const auto& rad : db.hent("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE type IN ('table', "
                                   "'index', 'trigger', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"))
        s.objekter[rad.tekst("name")] = {rad.tekst("type"), rad.tekst("tbl_name"), normalisertSql(rad.tekst("sql"))};
    for (const auto& [navn, o] : s.objekter) {
        if (o.type != "table") continue;
        auto& felt = s.felt[navn];
        // table_xinfo also lists generated columns, which table_info leaves out. The last part is
        // the column's place in the primary key, 0 outside it: a nullable TEXT column without a
        // default becomes "TEXT|0|NULL|0".
        for (const auto& k :
             db.hent("SELECT name, type, \"notnull\" AS nn, dflt_value, pk FROM pragma_table_xinfo($1)", {navn}))
            felt[k.tekst("name")] = k.tekst("type") + "|" + k.tekst("nn") + "|" +
                                    k.valgfriTekst("dflt_value").value_or("NULL") + "|" + k.tekst("pk");
    }
    return s;
}

// What this version makes of an empty file, once per run: the migrations are built in.
const Skjema& forventet() {
    // If the building throws, the static stays uninitialised and the next call tries again. The
    // read indexes come after the migrations because they need the tables, and they count as
    // expected in the file too.
    static const Skjema s = [] {
        auto tom = db::Tilkobling::iMinnet();
        db::migrer(*tom, db::migrasjoner());
        db::opprettLeseindekser(*tom);
        return lesSkjema(*tom);
    }();
    return s;
}

std::string artAv(const std::string& type, bool bestemt) {
    if (type == "table") return bestemt ? "tabellen" : "tabell";
    if (type == "index") return bestemt ? "indeksen" : "indeks";
    if (type == "view") return bestemt ? "visningen" : "visning";
    return bestemt ? "triggeren" : "trigger";
}

std::string ubestemt(const std::string& type) { return "en " + artAv(type, false); }

}  // namespace

// One pass, where `blank` remembers a gap until the next token is copied. Gaps at either end
// therefore vanish, and the others shrink to one space or none: "CREATE TABLE  X ( a INT )"
// becomes "create table x(a int)".
std::string normalisertSql(std::string_view sql) {
    std::string ut;
    ut.reserve(sql.size());
    auto erTegn = [](char c) { return c == '(' || c == ')' || c == ',' || c == ';' || c == '='; };
    bool blank = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // A comment counts as a gap, so the words around it don't run together. Markers inside
        // quotes never get here, since quoted text is skipped whole further down.
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n') ++i;
            blank = true;
            continue;
        }
        if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const auto slutt = sql.find("*/", i + 2);
            // Stops on the closing slash, which the loop's increment then passes; an unclosed
            // comment swallows the rest.
            i = slutt == std::string_view::npos ? sql.size() : slutt + 1;
            blank = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = true;
            continue;
        }
        if (blank && !ut.empty() && !erTegn(ut.back()) && !erTegn(c)) ut += ' ';
        blank = false;
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            // A quoted name or text is kept as it is, its closing quote included.
            const char lukk = c == '[' ? ']' : c;
            std::size_t j = i + 1;
            for (; j < sql.size(); ++j) {
                if (sql[j] != lukk) continue;
                // A doubled quote stands for one inside the text, so 'it''s' ends at its last
                // quote. Brackets have no such escape.
                if (lukk != ']' && j + 1 < sql.size() && sql[j + 1] == lukk) {
                    ++j;
                    continue;
                }
                break;
            }
            // Without a closing quote `j` equals the size, and substr cuts the length to what is
            // left.
            ut.append(sql.substr(i, j + 1 - i));
            i = j;
            continue;
        }
        ut += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return ut;
}

// An empty result means that no difference was found. Objects are matched by name alone at first,
// so a view where a table is expected counts as present until the types are compared.
std::vector<std::string> skjemaavvik(db::Tilkobling& fil) {
    const Skjema& maal = forventet();
    const Skjema har = lesSkjema(fil);
    std::vector<std::string> avvik;

    // Phase 1 — objects of its own, and objects it lacks (the tables named together).
    std::vector<std::string> manglendeTabeller;
    for (const auto& [navn, o] : maal.objekter)
        if (o.type == "table" && !har.objekter.count(navn)) manglendeTabeller.push_back(navn);
    if (!manglendeTabeller.empty())
        avvik.push_back("kopien mangler tabellene " + grunn::sammenfoyd(manglendeTabeller) + ".");
    for (const auto& [navn, o] : har.objekter)
        if (!maal.objekter.count(navn))
            avvik.push_back("kopien har " + ubestemt(o.type) + " denne app-versjonen ikke har: " + navn + ".");
    // What is built on a missing table goes with it.
    for (const auto& [navn, o] : maal.objekter)
        if (o.type != "table" && !har.objekter.count(navn) &&
            std::find(manglendeTabeller.begin(), manglendeTabeller.end(), o.tabell) == manglendeTabeller.end())
            avvik.push_back("kopien mangler " + artAv(o.type, true) + " " + navn + ".");

    // Phase 2 — what both have: the columns of each table, then the definition as written.
    for (const auto& [navn, o] : maal.objekter) {
        const auto it = har.objekter.find(navn);
        if (it == har.objekter.end()) continue;
        // Must precede the column lookup: a view under a table's name has no entry in `felt`, and
        // at() would throw.
        if (it->second.type != o.type) {
            avvik.push_back("«" + navn + "» er " + ubestemt(it->second.type) + " i kopien, ikke " + ubestemt(o.type) +
                            ".");
            continue;
        }
        if (o.type == "table") {
            const auto& ventet = maal.felt.at(navn);
            const auto& faktisk = har.felt.at(navn);
            std::vector<std::string> mangler, ekstra, ulike;
            // A renamed column shows up twice, as missing under the old name and as extra under
            // the new.
            for (const auto& [k, def] : ventet) {
                const auto f = faktisk.find(k);
                if (f == faktisk.end())
                    mangler.push_back(k);
                else if (f->second != def)
                    ulike.push_back(k);
            }
            for (const auto& [k, _] : faktisk)
                if (!ventet.count(k)) ekstra.push_back(k);
            if (!mangler.empty())
                avvik.push_back("tabellen " + navn + " i kopien mangler kolonnene " + grunn::sammenfoyd(mangler) + ".");
            if (!ekstra.empty())
                avvik.push_back("tabellen " + navn + " i kopien har kolonner denne app-versjonen ikke har: " +
                                grunn::sammenfoyd(ekstra) + ".");
            if (!ulike.empty())
                avvik.push_back("tabellen " + navn + " i kopien har kolonnene " + grunn::sammenfoyd(ulike) +
                                " med en annen type, standardverdi eller nøkkel.");
            if (mangler.empty() && ekstra.empty() && ulike.empty() && it->second.sql != o.sql)
                avvik.push_back("tabellen " + navn + " i kopien har andre regler enn i denne app-versjonen.");
        } else if (it->second.sql != o.sql) {
            avvik.push_back(artAv(o.type, true) + " " + navn + " i kopien er ikke den denne app-versjonen lager.");
        }
    }
    return avvik;
}

}  // namespace brakvo::app
