#include "app/backup/BackupGjenoppretting.h"

#include <set>

#include "app/DatabaseKopier.h"
#include "app/Gjenopprettingsfil.h"
#include "app/backup/BackupInnlasting.h"
#include "app/backup/BackupSjekk.h"
#include "app/backup/Dumplesing.h"
#include "db/Skrivesperre.h"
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
    if (v.is_binary()) return db::Blob(v.get_binary().begin(), v.get_binary().end());
    // A text kept byte for byte goes back as a text of those bytes.
    if (erTekstbytes(v)) {
        const auto& b = v.begin()->get_binary();
        return std::string(b.begin(), b.end());
    }
    return v.dump();
}

}  // namespace

bool erBekreftet(const std::string& skrevet) { return grunn::versaler(grunn::trimmet(skrevet)) == kBekreftelsesord; }

std::optional<std::string> vedleggsoppforing(const LestBackup& backup, const OJson& rad,
                                             const std::optional<std::string>& nummer) {
    if (!nummer) return std::nullopt;
    const std::string filnavn = tekstAv(rad, "filnavn");
    for (const std::string& navn : {tekstAv(rad, "id") + "-" + *nummer + "-" + filnavn, *nummer + "-" + filnavn})
        if (auto trygt = trygtFilnavn(navn); backup.vedlegg.count(trygt)) return trygt;
    return std::nullopt;
}

std::string manglerFildata(const OJson& rad, const std::optional<std::string>& nummer) {
    const std::string filnavn = tekstAv(rad, "filnavn");
    return "Vedlegg «" + (filnavn.empty() ? std::string("ukjent") : filnavn) + "» (bilag " +
           (nummer && !nummer->empty() ? *nummer : std::string("?")) + ") mangler fildata i backupen — hoppet over.";
}

Gjenopprettingsplan byggGjenopprettingsSetninger(const LestBackup& backup) {
    Gjenopprettingsplan plan;
    const std::set<std::string> kjente(GJENOPPRETTING_REKKEFOLGE.begin(), GJENOPPRETTING_REKKEFOLGE.end());

    // Phase 1 — the orders: known tables first in their fixed order, then the rest as dumped.
    std::vector<std::string> ekstra;
    for (const auto& t : backup.tabeller)
        if (!kjente.count(t.navn)) ekstra.push_back(t.navn);
    for (const auto& t : GJENOPPRETTING_REKKEFOLGE)
        if (backup.tabell(t)) plan.tabellRekkefolge.push_back(t);
    plan.tabellRekkefolge.insert(plan.tabellRekkefolge.end(), ekstra.begin(), ekstra.end());

    // Phase 2 — empty everything, children first.
    std::vector<std::string> sletting = ekstra;
    sletting.insert(sletting.end(), GJENOPPRETTING_REKKEFOLGE.rbegin(), GJENOPPRETTING_REKKEFOLGE.rend());
    for (const auto& t : sletting) plan.statements.push_back({"DELETE FROM " + sitertNavn(t), {}, std::nullopt});
    return plan;
}

Setning innsetting(const std::string& tabell, const OJson& rad, const std::optional<std::string>& vedlegg) {
    Setning s{"INSERT INTO " + sitertNavn(tabell) + " (", {}, vedlegg};
    std::string plass;
    std::size_t n = 0;
    for (const auto& [k, v] : rad.items()) {
        if (tabell == "vedlegg" && k == "data") continue;
        s.sql += (n ? ", " : "") + sitertNavn(k);
        plass += (n ? ", $" : "$") + std::to_string(n + 1);
        s.params.push_back(somVerdi(v));
        ++n;
    }
    if (vedlegg) {
        s.sql += std::string(n ? ", " : "") + sitertNavn("data");
        plass += (n ? ", $" : "$") + std::to_string(n + 1);
    }
    s.sql += ") VALUES (" + plass + ")";
    return s;
}

Gjenopprettingsresultat gjenopprettFraBackup(app::Kontekst& k, const LestBackup& backup) {
    // Phase 1 — the archive's form is checked here again, against the schema the file has now.
    {
        const auto sjekk = sjekkBackup(backup, hentSkjemaInfo(*k.database().leie()));
        if (!sjekk.ok)
            throw grunn::BrakvoFeil("Backupen kan ikke gjenopprettes trygt i denne app-versjonen. " +
                                    grunn::sammenfoyd(sjekk.feil, " "));
    }
    const fs::path live = app::databaseFilSti(k);
    std::error_code ec;
    if (!fs::exists(live, ec)) throw grunn::BrakvoFeil("Fant ikke den aktive databasefilen: " + live.string());

    // Phase 2 — no job works on the books from here, and no write of this process is taken.
    k.bakgrunnsjobber().stopp();
    Gjenopprettingsresultat res;
    db::medSkrivesperre(k.database(), app::kGjenopprettingPaagaar, [&] {
        // Phase 3 — the rows into an empty working copy with the live file's schema, held to the
        // books' rules there; the references are checked before the commit, so a dump whose rows
        // point at nothing is refused whole.
        app::Arbeidskopi arbeid(live);
        Innlasting inn;
        try {
            lagTomArbeidskopi(live, arbeid.sti());
            inn = lastInn(*db::Tilkobling::aapneEksisterende(arbeid.sti()), backup);
        } catch (const BackupFormatFeil&) {
            throw;
        } catch (const std::exception& e) {
            throw grunn::BrakvoFeil(std::string("Gjenoppretting feilet (databasen er urørt): ") + e.what());
        }
        if (!inn.feil.empty())
            throw grunn::BrakvoFeil("Gjenoppretting feilet (databasen er urørt): " + grunn::sammenfoyd(inn.feil, " "));
        res.antallSetninger = inn.antallSetninger;
        res.advarsler = inn.advarsler;

        // Phase 4 — the safety copy and the working copy's pages into the live file, under its lock.
        try {
            res.sikkerhetskopiSti = app::leggInnIDatabasefil(k, arbeid.sti());
        } catch (const std::exception& e) {
            throw grunn::BrakvoFeil(std::string("Gjenoppretting feilet (databasen er urørt): ") + e.what());
        }
    });
    return res;
}

}  // namespace brakvo::backup
