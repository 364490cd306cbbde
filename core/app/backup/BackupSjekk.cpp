#include "app/backup/BackupSjekk.h"

#include <algorithm>
#include <set>

#include "db/Migrasjoner.h"

namespace brakvo::backup {

namespace {

std::string metadataTekst(const OJson& metadata, const char* nokkel) {
    auto it = metadata.is_object() ? metadata.find(nokkel) : metadata.end();
    if (it == metadata.end() || it->is_null()) return "ukjent";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

SkjemaInfo hentSkjemaInfo(db::Tilkobling& db) {
    SkjemaInfo s;
    for (const auto& rad : db.hent("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                                   "ESCAPE '\\' AND name <> $1 ORDER BY name",
                                   {std::string(db::kMigrasjonsTabell)}))
        s.tabeller.push_back(rad.tekst("name"));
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
    s.sammendrag.appVersjon = metadataTekst(backup.metadata, "appVersjon");
    s.sammendrag.generertDato = metadataTekst(backup.metadata, "generertDato");
    s.sammendrag.migrasjonsnivaa = nivaa;
    s.ok = s.feil.empty();
    return s;
}

}  // namespace brakvo::backup
