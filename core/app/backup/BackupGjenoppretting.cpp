#include "app/backup/BackupGjenoppretting.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/DatabaseKopier.h"
#include "app/backup/BackupSjekk.h"
#include "data/Bytekonvertering.h"
#include "db/DatabaseKopi.h"
#include "grunn/Tekst.h"

namespace brakvo::backup {

namespace fs = std::filesystem;

namespace {

bool erBytes(const OJson& v) {
    return v.is_array() && std::all_of(v.begin(), v.end(), [](const OJson& b) {
               return b.is_number_unsigned() && b.get<std::uint64_t>() <= 255;
           });
}

db::Verdi somVerdi(const OJson& v) {
    if (v.is_null()) return db::nullverdi();
    if (v.is_boolean()) return db::flagg(v.get<bool>());
    if (v.is_number_integer()) {
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return v.get<double>();
        return v.get<std::int64_t>();
    }
    if (v.is_number_float()) return v.get<double>();
    if (v.is_string()) return v.get<std::string>();
    // A BLOB as the dump writes it; an empty list included.
    if (erBytes(v)) return v.get<db::Blob>();
    return v.dump();
}

std::string tekstAv(const OJson& rad, const char* nokkel) {
    auto it = rad.find(nokkel);
    if (it == rad.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Closes and removes the working copy, whatever state it is in.
void fjernArbeidskopi(std::unique_ptr<db::Tilkobling>& db, const fs::path& sti) {
    db.reset();
    std::error_code ec;
    for (const char* endelse : {"", "-wal", "-shm", "-journal"}) {
        fs::path p = sti;
        p += endelse;
        fs::remove(p, ec);
    }
}

}  // namespace

bool erBekreftet(const std::string& skrevet) { return grunn::versaler(grunn::trimmet(skrevet)) == kBekreftelsesord; }

Gjenopprettingsplan byggGjenopprettingsSetninger(const LestBackup& backup) {
    Gjenopprettingsplan plan;
    const auto& dump = backup.databaseDump;
    const std::set<std::string> kjente(GJENOPPRETTING_REKKEFOLGE.begin(), GJENOPPRETTING_REKKEFOLGE.end());

    // Phase 1 — the orders: known tables first in their fixed order, then the rest as dumped.
    std::vector<std::string> ekstra;
    for (const auto& [navn, _] : dump.items())
        if (!kjente.count(navn)) ekstra.push_back(navn);
    for (const auto& t : GJENOPPRETTING_REKKEFOLGE)
        if (dump.contains(t)) plan.tabellRekkefolge.push_back(t);
    plan.tabellRekkefolge.insert(plan.tabellRekkefolge.end(), ekstra.begin(), ekstra.end());

    // Phase 2 — empty everything, children first.
    std::vector<std::string> sletting = ekstra;
    sletting.insert(sletting.end(), GJENOPPRETTING_REKKEFOLGE.rbegin(), GJENOPPRETTING_REKKEFOLGE.rend());
    for (const auto& t : sletting) plan.statements.push_back({"DELETE FROM " + sitertNavn(t), {}});

    // Phase 3 — the voucher numbers the attachments' entry names carry.
    std::map<std::string, std::string> bilagsnummer;
    if (auto it = dump.find("bilag"); it != dump.end() && it->is_array())
        for (const auto& rad : *it)
            if (rad.is_object()) bilagsnummer[tekstAv(rad, "id")] = tekstAv(rad, "nummer");

    // Phase 4 — one insert per row, with the row's own columns in its own order.
    for (const auto& t : plan.tabellRekkefolge) {
        const auto& rader = dump[t];
        if (!rader.is_array()) continue;
        for (const auto& rad : rader) {
            if (!rad.is_object() || rad.empty()) continue;
            std::vector<std::pair<std::string, db::Verdi>> kolonner;
            for (const auto& [k, v] : rad.items()) kolonner.emplace_back(k, somVerdi(v));
            if (t == "vedlegg") {
                const std::string filnavn = tekstAv(rad, "filnavn");
                const auto nr = bilagsnummer.find(tekstAv(rad, "bilag_id"));
                const std::string nummer = nr == bilagsnummer.end() ? std::string() : nr->second;
                const std::string* bytes = nullptr;
                for (const std::string& navn :
                     {tekstAv(rad, "id") + "-" + nummer + "-" + filnavn, nummer + "-" + filnavn}) {
                    auto funnet = backup.vedlegg.find(trygtFilnavn(navn));
                    if (nr != bilagsnummer.end() && funnet != backup.vedlegg.end()) {
                        bytes = &funnet->second;
                        break;
                    }
                }
                if (!bytes) {
                    plan.advarsler.push_back("Vedlegg «" + (filnavn.empty() ? std::string("ukjent") : filnavn) +
                                             "» (bilag " + (nummer.empty() ? std::string("?") : nummer) +
                                             ") mangler fildata i backupen — hoppet over.");
                    continue;
                }
                std::erase_if(kolonner, [](const auto& k) { return k.first == "data"; });
                kolonner.emplace_back("data", data::uint8ToBase64(db::Blob(bytes->begin(), bytes->end())));
            }
            Setning s{"INSERT INTO " + sitertNavn(t) + " (", {}};
            std::string plass;
            for (std::size_t i = 0; i < kolonner.size(); ++i) {
                s.sql += (i ? ", " : "") + sitertNavn(kolonner[i].first);
                plass += (i ? ", $" : "$") + std::to_string(i + 1);
                s.params.push_back(std::move(kolonner[i].second));
            }
            s.sql += ") VALUES (" + plass + ")";
            plan.statements.push_back(std::move(s));
        }
    }
    return plan;
}

Gjenopprettingsresultat gjenopprettFraBackup(app::Kontekst& k, const LestBackup& backup) {
    // Phase 1 — the archive is checked here again, against the schema the file has now.
    {
        const auto sjekk = sjekkBackup(backup, hentSkjemaInfo(*k.database().leie()));
        if (!sjekk.ok)
            throw grunn::BrakvoFeil("Backupen kan ikke gjenopprettes trygt i denne app-versjonen. " +
                                    sammenfoyd(sjekk.feil, " "));
    }
    const Gjenopprettingsplan plan = byggGjenopprettingsSetninger(backup);
    const fs::path live = app::databaseFilSti(k);
    std::error_code ec;
    if (!fs::exists(live, ec)) throw grunn::BrakvoFeil("Fant ikke den aktive databasefilen: " + live.string());

    // Phase 2 — no job works on the books from here; the safety copy of the live file.
    k.bakgrunnsjobber().stopp();
    Gjenopprettingsresultat res{app::lagSikkerhetskopi(k), static_cast<std::int64_t>(plan.statements.size()),
                                plan.advarsler};

    // Phase 3 — the working copy beside the live file, holding every committed change.
    fs::path arbeid = live;
    arbeid += ".restore-tmp";
    std::unique_ptr<db::Tilkobling> kopi;
    fjernArbeidskopi(kopi, arbeid);
    try {
        db::kopierDatabase(*k.database().leie(), arbeid);
        kopi = db::Tilkobling::aapneEksisterende(arbeid);

        // Phase 4 — every statement in one transaction; the references are checked at the commit,
        // so a dump whose rows point at nothing is refused whole.
        db::Transaksjon t(*kopi);
        kopi->kjorSkript("PRAGMA defer_foreign_keys = ON");
        for (const auto& s : plan.statements) kopi->kjor(s.sql, s.params);
        t.commit();
        // Closing the last connection folds the log into the file; what is renamed must be whole.
        kopi.reset();
        fs::path logg = arbeid;
        logg += "-wal";
        if (fs::exists(logg, ec) && fs::file_size(logg, ec) > 0)
            throw std::runtime_error("arbeidskopiens logg ble ikke skrevet inn i filen");
    } catch (const std::exception& e) {
        fjernArbeidskopi(kopi, arbeid);
        throw grunn::BrakvoFeil(std::string("Gjenoppretting feilet (databasen er urørt): ") + e.what());
    }

    // Phase 5 — the working copy in place of the live file, with every connection closed.
    try {
        app::settInnDatabasefil(k, arbeid);
    } catch (const std::exception& e) {
        fjernArbeidskopi(kopi, arbeid);
        throw grunn::BrakvoFeil(std::string("Gjenoppretting feilet (databasen er urørt): ") + e.what());
    }
    return res;
}

}  // namespace brakvo::backup
