#include "app/backup/BackupSjekk.h"

#include <algorithm>
#include <set>

#include "db/Migrasjoner.h"
#include "domain/saldo/Kontosummer.h"

namespace brakvo::backup {

namespace {

std::vector<std::string> tekster(const OJson& v) {
    std::vector<std::string> ut;
    if (v.is_array())
        for (const auto& e : v)
            if (e.is_string()) ut.push_back(e.get<std::string>());
    return ut;
}

}  // namespace

std::string tekstAv(const OJson& rad, const char* nokkel, std::string_view mangler) {
    auto it = rad.is_object() ? rad.find(nokkel) : rad.end();
    if (it == rad.end() || it->is_null()) return std::string(mangler);
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::map<std::string, std::string> bilagsnumre(const OJson& dump) {
    std::map<std::string, std::string> ut;
    if (auto it = dump.find("bilag"); it != dump.end() && it->is_array())
        for (const auto& rad : *it)
            if (rad.is_object()) ut[tekstAv(rad, "id")] = tekstAv(rad, "nummer");
    return ut;
}

std::optional<std::string> vedleggsoppforing(const LestBackup& backup, const OJson& rad,
                                             const std::map<std::string, std::string>& numre) {
    const auto nr = numre.find(tekstAv(rad, "bilag_id"));
    if (nr == numre.end()) return std::nullopt;
    const std::string filnavn = tekstAv(rad, "filnavn");
    for (const std::string& navn : {tekstAv(rad, "id") + "-" + nr->second + "-" + filnavn, nr->second + "-" + filnavn})
        if (auto trygt = trygtFilnavn(navn); backup.vedlegg.count(trygt)) return trygt;
    return std::nullopt;
}

std::string manglerFildata(const OJson& rad, const std::map<std::string, std::string>& numre) {
    const std::string filnavn = tekstAv(rad, "filnavn");
    const auto nr = numre.find(tekstAv(rad, "bilag_id"));
    const std::string nummer = nr == numre.end() ? std::string() : nr->second;
    return "Vedlegg «" + (filnavn.empty() ? std::string("ukjent") : filnavn) + "» (bilag " +
           (nummer.empty() ? std::string("?") : nummer) + ") mangler fildata i backupen — hoppet over.";
}

SkjemaInfo hentSkjemaInfo(db::Tilkobling& db) {
    SkjemaInfo s;
    for (const auto& rad : db.hent("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                                   "ESCAPE '\\' AND name <> $1 AND name <> $2 ORDER BY name",
                                   {std::string(db::kMigrasjonsTabell), std::string(saldo::kKontosumTabell)}))
        s.tabeller.push_back(rad.tekst("name"));
    for (const auto& t : s.tabeller)
        for (const auto& rad : db.hent("SELECT name FROM pragma_table_info($1)", {t}))
            s.kolonner[t].insert(rad.tekst("name"));
    try {
        auto rad = db.hentEn(std::string("SELECT MAX(version) AS v FROM \"") + db::kMigrasjonsTabell + "\"");
        if (rad) s.migrasjonsnivaa = rad->valgfrittHeltall("v");
    } catch (const db::SqlFeil&) {
        // no readable history: the level stays unknown
    }
    return s;
}

OJson tilJson(const Backupsjekk& s) {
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

Backupsjekk sjekkBackup(const LestBackup& backup, const SkjemaInfo& skjema) {
    Backupsjekk s;
    const std::set<std::string> live(skjema.tabeller.begin(), skjema.tabeller.end());
    std::set<std::string> dumpet;
    std::vector<std::string> ukjente;
    for (const auto& [navn, rader] : backup.databaseDump.items()) {
        dumpet.insert(navn);
        if (!live.count(navn)) ukjente.push_back(navn);
        const std::int64_t antall = rader.is_array() ? static_cast<std::int64_t>(rader.size()) : 0;
        s.sammendrag.tabeller.push_back({navn, antall});
        s.sammendrag.totaltRader += antall;
    }
    std::sort(s.sammendrag.tabeller.begin(), s.sammendrag.tabeller.end(),
              [](const auto& a, const auto& b) { return a.navn < b.navn; });

    // Phase 1 — tables.
    if (!ukjente.empty())
        s.feil.push_back("Backupen har tabeller som ikke finnes i denne app-versjonen: " + sammenfoyd(ukjente) + ".");
    std::vector<std::string> mangler;
    for (const auto& t : skjema.tabeller)
        if (!dumpet.count(t)) mangler.push_back(t);
    if (!mangler.empty()) s.advarsler.push_back("Disse tabellene finnes ikke i backupen: " + sammenfoyd(mangler) + ".");
    for (const auto& [navn, rader] : backup.databaseDump.items()) {
        auto kjente = skjema.kolonner.find(navn);
        if (kjente == skjema.kolonner.end() || !rader.is_array()) continue;
        std::set<std::string> ukjenteKolonner;
        for (const auto& rad : rader)
            if (rad.is_object())
                for (const auto& [k, _] : rad.items())
                    if (!kjente->second.count(k) && !(navn == "vedlegg" && k == "data")) ukjenteKolonner.insert(k);
        if (!ukjenteKolonner.empty())
            s.feil.push_back("Tabellen «" + navn + "» i backupen har kolonner som ikke finnes i denne app-versjonen: " +
                             sammenfoyd({ukjenteKolonner.begin(), ukjenteKolonner.end()}) + ".");
    }

    // Phase 1b — what the metadata says against what the archive holds.
    const OJson& info = backup.metadata;
    if (auto it = info.find("tabeller"); it != info.end()) {
        const auto oppgitt = tekster(*it);
        if (std::set<std::string>(oppgitt.begin(), oppgitt.end()) != dumpet)
            s.feil.push_back("backup-info.json stemmer ikke med database.json: tabellene er ikke de samme.");
    }
    if (auto it = info.find("antallVedlegg");
        it != info.end() && it->is_number_integer() &&
        it->get<std::int64_t>() != static_cast<std::int64_t>(backup.vedlegg.size()))
        s.feil.push_back("backup-info.json oppgir " + std::to_string(it->get<std::int64_t>()) +
                         " vedlegg, men backupen har " + std::to_string(backup.vedlegg.size()) + ".");

    // Phase 1c — the attachments: rows without bytes, and those damaged already when archived.
    const auto numre = bilagsnumre(backup.databaseDump);
    if (auto it = backup.databaseDump.find("vedlegg"); it != backup.databaseDump.end() && it->is_array())
        for (const auto& rad : *it)
            if (rad.is_object() && !rad.empty() && !vedleggsoppforing(backup, rad, numre))
                s.advarsler.push_back(manglerFildata(rad, numre));
    if (auto it = info.find("korrupteVedlegg"); it != info.end() && it->is_array())
        for (const auto& v : *it)
            s.advarsler.push_back(
                "Vedlegg «" + tekstAv(v, "filnavn") + "» (bilag " + tekstAv(v, "bilagsnummer") +
                ") var skadet da backupen ble laget, og gjenopprettes slik det var: " + tekstAv(v, "aarsak"));
    if (auto it = info.find("utelatt"); it != info.end())
        for (const auto& t : tekster(*it)) s.advarsler.push_back("Ikke med i backupen: " + t);

    // Phase 2 — the schema level.
    std::optional<std::int64_t> nivaa;
    if (auto it = backup.metadata.find("migrasjonsnivaa"); it != backup.metadata.end() && it->is_number_integer())
        nivaa = it->get<std::int64_t>();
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
    s.ok = s.feil.empty();
    return s;
}

}  // namespace brakvo::backup
