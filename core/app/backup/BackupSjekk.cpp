/*
 * Compares a read backup's tables, columns, metadata and schema level with the running database
 * and gathers what differs as errors and warnings. hentSkjemaInfo reads the live side from
 * SQLite's catalogue, leaving out tables that triggers fill; sjekkBackup then works on that result
 * and the parsed archive alone, without touching the database; tilJson turns the outcome into
 * JSON. Errors decide the verdict, while warnings are passed on without affecting it. Metadata
 * fields are read leniently, so a missing or oddly typed one leads to a message or a fallback text
 * instead of an exception.
 */
#include "app/backup/BackupSjekk.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "app/Skjemasammenligning.h"
#include "app/backup/Dumplesing.h"
#include "db/Migrasjoner.h"
#include "grunn/Tekst.h"

namespace brakvo::backup {

namespace {

// A value that is not an array gives an empty list, and entries that are not strings are dropped
// without a word.
std::vector<std::string> tekster(const OJson& v) {
    std::vector<std::string> ut;
    if (v.is_array())
        for (const auto& e : v)
            if (e.is_string()) ut.push_back(e.get<std::string>());
    return ut;
}

}  // namespace

std::string tekstAv(const OJson& rad, const char* nokkel, std::string_view mangler) {
    // Anything but an object counts as lacking the key, so a list entry of the wrong type falls
    // back to `mangler` too.
    auto it = rad.is_object() ? rad.find(nokkel) : rad.end();
    if (it == rad.end() || it->is_null()) return std::string(mangler);
    // A text stored as raw bytes comes back as exactly those bytes, so the result need not be
    // valid UTF-8.
    if (erTekstbytes(*it)) {
        const auto& b = it->begin()->get_binary();
        return std::string(b.begin(), b.end());
    }
    // A string comes without its quotes and other values as their JSON text: 17 gives "17", true
    // gives "true".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

namespace {

// The tables the schema's triggers write into, other than the table each trigger is on: kept by
// the schema itself from other rows (sums kept in step with the voucher lines).
std::set<std::string> avledeteTabeller(db::Tilkobling& db) {
    std::set<std::string> ut;
    for (const auto& rad : db.hent("SELECT tbl_name, sql FROM sqlite_master WHERE type = 'trigger'")) {
        const std::string sql = app::normalisertSql(rad.tekst("sql"));
        std::vector<std::string> ord;
        std::string ordet;
        // Cuts the SQL into words of letters, digits, underscores and bytes from 0x80 up, so a
        // name with UTF-8 letters stays whole and quotes around it fall away. The added space
        // makes the loop store the last word too.
        for (char c : sql + " ") {
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
                ordet += c;
            } else if (!ordet.empty()) {
                ord.push_back(std::move(ordet));
                // A moved-from string has no specified content, so it is emptied before the next
                // word is built.
                ordet.clear();
            }
        }
        // The search starts at the trigger's body, so that the event in its head, such as "after
        // update on", is not taken for a write.
        const auto begin = std::find(ord.begin(), ord.end(), "begin");
        for (auto it = begin; it != ord.end(); ++it) {
            auto neste = it + 1;
            // "into" covers both INSERT INTO and REPLACE INTO. An "update" followed by "set" is
            // the DO UPDATE SET of an upsert, which names no table of its own.
            if (*it == "into" || (*it == "update" && neste != ord.end() && *neste != "set") || *it == "from") {
                // In "update or ignore t set" the table stands two words after "or".
                if (*it == "update" && neste != ord.end() && *neste == "or") neste += 2;
                // A "from" counts only straight after "delete"; that of a SELECT names a table the
                // trigger merely reads, which must stay in the dump.
                if (*it == "from" && (it == ord.begin() || *(it - 1) != "delete")) continue;
                if (neste < ord.end() && *neste != rad.tekst("tbl_name")) ut.insert(*neste);
            }
        }
    }
    return ut;
}

}  // namespace

SkjemaInfo hentSkjemaInfo(db::Tilkobling& db) {
    SkjemaInfo s;
    // The underscore is escaped because LIKE would otherwise let it stand for any single
    // character.
    for (const auto& rad : db.hent("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                                   "ESCAPE '\\' AND name <> $1 ORDER BY name",
                                   {std::string(db::kMigrasjonsTabell)}))
        s.tabeller.push_back(rad.tekst("name"));
    // Derived tables go before the columns are read, so neither list holds them. A backup that
    // does contain one is therefore refused by sjekkBackup as having an unknown table.
    const auto avledete = avledeteTabeller(db);
    std::erase_if(s.tabeller, [&](const std::string& t) { return avledete.count(t) > 0; });
    for (const auto& t : s.tabeller)
        for (const auto& rad : db.hent("SELECT name FROM pragma_table_info($1)", {t}))
            s.kolonner[t].insert(rad.tekst("name"));
    try {
        // MAX over an empty history still returns a row, with NULL in it, which leaves the level
        // absent instead of zero.
        auto rad = db.hentEn(std::string("SELECT MAX(version) AS v FROM \"") + db::kMigrasjonsTabell + "\"");
        if (rad) s.migrasjonsnivaa = rad->valgfrittHeltall("v");
    } catch (const db::SqlFeil&) {
        // no readable history: the level stays unknown
    }
    return s;
}

OJson tilJson(const Backupsjekk& s) {
    // Created as an array from the start, so a backup without tables gives [] and not null.
    OJson tabeller = OJson::array();
    for (const auto& t : s.sammendrag.tabeller) tabeller.push_back({{"navn", t.navn}, {"rader", t.rader}});
    const auto& m = s.sammendrag;
    return {{"ok", s.ok},
            {"feil", s.feil},
            {"advarsler", s.advarsler},
            {"sammendrag",
             {{"tabeller", std::move(tabeller)},
              {"totaltRader", m.totaltRader},
              {"antallVedlegg", m.antallVedlegg},
              {"antallSafT", m.antallSafT},
              {"antallFakturaPdf", m.antallFakturaPdf},
              {"appVersjon", m.appVersjon},
              {"generertDato", m.generertDato},
              {"migrasjonsnivaa", m.migrasjonsnivaa ? OJson(*m.migrasjonsnivaa) : OJson(nullptr)}}}};
}

// No phase returns early: a backup with several faults gets all of them reported in one run.
Backupsjekk sjekkBackup(const LestBackup& backup, const SkjemaInfo& skjema) {
    Backupsjekk s;
    const std::set<std::string> live(skjema.tabeller.begin(), skjema.tabeller.end());
    std::set<std::string> dumpet;
    std::vector<std::string> ukjente;
    for (const auto& t : backup.tabeller) {
        dumpet.insert(t.navn);
        if (!live.count(t.navn)) ukjente.push_back(t.navn);
        s.sammendrag.tabeller.push_back({t.navn, t.rader});
        s.sammendrag.totaltRader += t.rader;
    }
    // Only the summary is sorted; the message about unknown tables keeps the backup's own order.
    std::sort(s.sammendrag.tabeller.begin(), s.sammendrag.tabeller.end(),
              [](const auto& a, const auto& b) { return a.navn < b.navn; });

    // Phase 1 — tables and their columns.
    if (!ukjente.empty())
        s.feil.push_back("Backupen har tabeller som ikke finnes i denne app-versjonen: " + grunn::sammenfoyd(ukjente) +
                         ".");
    std::vector<std::string> mangler;
    for (const auto& t : skjema.tabeller)
        if (!dumpet.count(t)) mangler.push_back(t);
    if (!mangler.empty())
        s.advarsler.push_back("Disse tabellene finnes ikke i backupen: " + grunn::sammenfoyd(mangler) + ".");
    for (const auto& t : backup.tabeller) {
        // An unknown table has already been reported above, so its columns are not listed as well.
        auto kjente = skjema.kolonner.find(t.navn);
        if (kjente == skjema.kolonner.end()) continue;
        std::vector<std::string> ukjenteKolonner;
        // The column "data" of "vedlegg" is accepted even when the live table has no such column;
        // every other column must be known.
        for (const auto& k : t.kolonner)
            if (!kjente->second.count(k) && !(t.navn == "vedlegg" && k == "data")) ukjenteKolonner.push_back(k);
        if (!ukjenteKolonner.empty())
            s.feil.push_back("Tabellen «" + t.navn +
                             "» i backupen har kolonner som ikke finnes i denne app-versjonen: " +
                             grunn::sammenfoyd(ukjenteKolonner) + ".");
    }

    // Phase 1b — what the metadata says against what the archive holds.
    const OJson& info = backup.metadata;
    if (auto it = info.find("tabeller"); it != info.end()) {
        // Compared as sets, so order and repeats do not matter. Without the key there is no check,
        // but a value that is not a list reads as no tables and fails against a dump that has
        // some.
        const auto oppgitt = tekster(*it);
        if (std::set<std::string>(oppgitt.begin(), oppgitt.end()) != dumpet)
            s.feil.push_back("backup-info.json stemmer ikke med database.json: tabellene er ikke de samme.");
    }
    // A count that is absent or not an integer is not checked. The size is cast to signed so that
    // a stated -1 is compared as -1 and not as a huge unsigned number.
    if (auto it = info.find("antallVedlegg");
        it != info.end() && it->is_number_integer() &&
        it->get<std::int64_t>() != static_cast<std::int64_t>(backup.vedlegg.size()))
        s.feil.push_back("backup-info.json oppgir " + std::to_string(it->get<std::int64_t>()) +
                         " vedlegg, men backupen har " + std::to_string(backup.vedlegg.size()) + ".");

    // Phase 1c — what the backup itself said of its content.
    if (auto it = info.find("korrupteVedlegg"); it != info.end() && it->is_array())
        for (const auto& v : *it)
            s.advarsler.push_back(
                "Vedlegg «" + tekstAv(v, "filnavn") + "» (bilag " + tekstAv(v, "bilagsnummer") +
                ") var skadet da backupen ble laget, og gjenopprettes slik det var: " + tekstAv(v, "aarsak"));
    // An entry with missing fields still gives a warning, with empty text in their place.
    if (auto it = info.find("ugyldigeTekster"); it != info.end() && it->is_array())
        for (const auto& v : *it)
            s.advarsler.push_back(ugyldigTekstMelding(tekstAv(v, "tabell"), tekstAv(v, "kolonne"), tekstAv(v, "rad")));
    if (auto it = info.find("utelatt"); it != info.end())
        for (const auto& t : tekster(*it)) s.advarsler.push_back("Ikke med i backupen: " + t);

    // Phase 2 — the schema level.
    std::optional<std::int64_t> nivaa;
    // A level that is not an integer, such as the text "12", is treated like a missing one.
    if (auto it = backup.metadata.find("migrasjonsnivaa"); it != backup.metadata.end() && it->is_number_integer())
        nivaa = it->get<std::int64_t>();
    // Level 12 against a live 10 is an error, 10 against 12 a warning, and equal levels say
    // nothing. When the live level is unknown there is nothing to compare with, so a stated level
    // passes without remark.
    if (!nivaa) {
        s.advarsler.push_back(
            "Backupen mangler skjemaversjon (laget av en eldre app-versjon). Kontroller dataene nøye etter "
            "gjenoppretting.");
    } else if (skjema.migrasjonsnivaa && *nivaa > *skjema.migrasjonsnivaa) {
        s.feil.push_back("Backupen er fra en nyere app-versjon (skjema " + std::to_string(*nivaa) + " > " +
                         std::to_string(*skjema.migrasjonsnivaa) + "). Oppdater appen før du gjenoppretter.");
    } else if (skjema.migrasjonsnivaa && *nivaa < *skjema.migrasjonsnivaa) {
        s.advarsler.push_back("Backupen er fra en eldre skjemaversjon (" + std::to_string(*nivaa) + " < " +
                              std::to_string(*skjema.migrasjonsnivaa) +
                              "). Den kan trolig gjenopprettes, men kontroller dataene.");
    }

    // Phase 3 — the summary.
    s.sammendrag.antallVedlegg = static_cast<std::int64_t>(backup.vedlegg.size());
    s.sammendrag.antallSafT = static_cast<std::int64_t>(backup.safT.size());
    s.sammendrag.antallFakturaPdf = backup.antallFakturaPdf;
    s.sammendrag.appVersjon = tekstAv(backup.metadata, "appVersjon", "ukjent");
    s.sammendrag.generertDato = tekstAv(backup.metadata, "generertDato", "ukjent");
    s.sammendrag.migrasjonsnivaa = nivaa;
    // Has to stay after all the phases, since an error added later would not count.
    s.ok = s.feil.empty();
    return s;
}

std::string ugyldigTekstMelding(const std::string& tabell, const std::string& kolonne, const std::string& rad) {
    return "Teksten i " + tabell + "." + kolonne + " (rad " + rad +
           ") var ikke gyldig UTF-8 og er tatt vare på byte for byte.";
}

}  // namespace brakvo::backup
