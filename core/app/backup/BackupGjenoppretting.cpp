#include "app/backup/BackupGjenoppretting.h"

#include <map>
#include <set>

#include "app/DatabaseKopier.h"
#include "app/Gjenopprettingsfil.h"
#include "app/backup/BackupSjekk.h"
#include "data/Bytekonvertering.h"
#include "db/DatabaseKopi.h"
#include "db/Skrivesperre.h"
#include "domain/saldo/Kontosummer.h"
#include "grunn/Tekst.h"

namespace brakvo::backup {

namespace fs = std::filesystem;

namespace {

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
    for (const auto& t : sletting) plan.statements.push_back({"DELETE FROM " + sitertNavn(t), {}, std::nullopt});

    // Phase 3 — the voucher numbers the attachments' entry names carry.
    const auto numre = bilagsnumre(dump);

    // Phase 4 — one insert per row, with the row's own columns in its own order.
    for (const auto& t : plan.tabellRekkefolge) {
        const auto& rader = dump[t];
        if (!rader.is_array()) continue;
        for (const auto& rad : rader) {
            if (!rad.is_object() || rad.empty()) continue;
            std::vector<std::pair<std::string, db::Verdi>> kolonner;
            for (const auto& [k, v] : rad.items())
                if (t != "vedlegg" || k != "data") kolonner.emplace_back(k, somVerdi(v));
            std::optional<std::string> vedlegg;
            if (t == "vedlegg") {
                vedlegg = vedleggsoppforing(backup, rad, numre);
                if (!vedlegg) {
                    plan.advarsler.push_back(manglerFildata(rad, numre));
                    continue;
                }
            }
            Setning s{"INSERT INTO " + sitertNavn(t) + " (", {}, vedlegg};
            std::string plass;
            for (std::size_t i = 0; i < kolonner.size(); ++i) {
                s.sql += (i ? ", " : "") + sitertNavn(kolonner[i].first);
                plass += (i ? ", $" : "$") + std::to_string(i + 1);
                s.params.push_back(std::move(kolonner[i].second));
            }
            if (vedlegg) {
                s.sql += std::string(kolonner.empty() ? "" : ", ") + sitertNavn("data");
                plass += (kolonner.empty() ? "$" : ", $") + std::to_string(kolonner.size() + 1);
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

    // Phase 2 — no job works on the books from here, and no write of this process is taken.
    k.bakgrunnsjobber().stopp();
    Gjenopprettingsresultat res{{}, static_cast<std::int64_t>(plan.statements.size()), plan.advarsler};
    db::medSkrivesperre(k.database(), app::kGjenopprettingPaagaar, [&] {
        // Phase 3 — the working copy beside the live file, with the live file's schema.
        app::Arbeidskopi arbeid(live);
        try {
            db::kopierDatabase(*k.database().leie(), arbeid.sti());
            auto kopi = db::Tilkobling::aapneEksisterende(arbeid.sti());

            // Phase 4 — every statement in one transaction; the references are checked at the
            // commit, so a dump whose rows point at nothing is refused whole.
            zip::ZipLeser arkiv(backup.arkiv);
            db::Transaksjon t(*kopi);
            kopi->kjorSkript("PRAGMA defer_foreign_keys = ON");
            for (const auto& s : plan.statements) {
                if (!s.vedlegg) {
                    kopi->kjor(s.sql, s.params);
                    continue;
                }
                const std::string bytes =
                    arkiv.les(std::string(kVedleggMappe) + *s.vedlegg, backupGrenser().maksPerFil);
                db::Verdier params = s.params;
                params.emplace_back(data::uint8ToBase64(db::Blob(bytes.begin(), bytes.end())));
                kopi->kjor(s.sql, params);
            }
            saldo::byggKontosummerPaaNytt(*kopi);  // the triggers counted the emptying and the inserts
            t.commit();
        } catch (const std::exception& e) {
            throw grunn::BrakvoFeil(std::string("Gjenoppretting feilet (databasen er urørt): ") + e.what());
        }

        // Phase 5 — the safety copy and the working copy's pages into the live file, under its lock.
        try {
            res.sikkerhetskopiSti = app::leggInnIDatabasefil(k, arbeid.sti());
        } catch (const std::exception& e) {
            throw grunn::BrakvoFeil(std::string("Gjenoppretting feilet (databasen er urørt): ") + e.what());
        }
    });
    return res;
}

}  // namespace brakvo::backup
