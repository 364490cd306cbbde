#include "app/DatabaseKopier.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/Gjenopprettingsfil.h"
#include "db/ChecksumReparasjon.h"
#include "db/DatabaseKopi.h"
#include "db/Skrivesperre.h"
#include "db/SqlTjeneste.h"
#include "db/Tilkoblingseier.h"
#include "grunn/AtomiskSkriving.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/DataMappe.h"
#include "grunn/Logg.h"
#include "grunn/LokalLagring.h"
#include "grunn/Tekst.h"

namespace brakvo::app {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefiks = "brakvo-";
constexpr std::string_view kEndelse = ".db";
constexpr std::string_view kSikkerhetskopi = "FOR-RESTORE";

bool erKopinavn(std::string_view navn) {
    return navn.size() >= kPrefiks.size() + kEndelse.size() && navn.starts_with(kPrefiks) && navn.ends_with(kEndelse);
}

// A folder the program makes for the copies is the owner's alone (0700), as the data folder is: each
// copy holds the whole books. A folder that is there already keeps the rights the owner gave it.
void lagMappe(const fs::path& mappe) {
    std::error_code ec;
    if (fs::create_directories(mappe, ec)) fs::permissions(mappe, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (!ec && !fs::is_directory(mappe, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) throw grunn::BrakvoFeil("Kunne ikke opprette backup-mappe " + mappe.string() + ": " + ec.message());
}

// Written under a temporary name of its own and renamed, so a copy cut short never carries a
// copy's name, two copies at once never share a file, and a copy in the same second replaces the
// earlier one whole. The books are for the owner alone: the copy is never readable by others.
void kopierTil(db::Tilkobling& kilde, const fs::path& maal) {
    grunn::skrivFilAtomiskVia(
        maal, [&](const fs::path& midlertidig) { db::kopierDatabase(kilde, midlertidig); }, grunn::kBareEier);
}

// A folder as it is compared: "/a/b/", "/a/./b" and "/a/b" are one folder.
fs::path somMappe(const fs::path& p) {
    fs::path n = p.lexically_normal();
    if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
    return n;
}

// A safety copy never replaces an earlier one: within the same second (restoring the safety copy
// just taken, say) it gets a number, or it would overwrite the very copy being put back.
fs::path nySikkerhetskopiSti(const fs::path& mappe, const grunn::Klokke& klokke) {
    const std::string stamme = std::string(kPrefiks) + std::string(kSikkerhetskopi) + "-" + db::kopiTidsstempel(klokke);
    fs::path sti = mappe / (stamme + std::string(kEndelse));
    std::error_code ec;
    for (int n = 2; fs::exists(sti, ec); ++n) sti = mappe / (stamme + "-" + std::to_string(n) + std::string(kEndelse));
    return sti;
}

}  // namespace

fs::path standardBackupMappe(const Kontekst& k) { return k.hjemmeMappe() / "Documents" / "Brakvo-backups"; }

fs::path backupMappe(Kontekst& k) {
    auto lagret = k.lager().hent(kBackupMappeNokkel);
    if (lagret) {
        std::string sti = grunn::trimmet(*lagret);
        if (!sti.empty()) return sti;
    }
    return standardBackupMappe(k);
}

void settBackupMappe(Kontekst& k, const std::optional<std::string>& sti) {
    auto& lager = k.lager();
    const std::string trimmet = sti ? grunn::trimmet(*sti) : std::string();
    if (trimmet.empty()) return lager.fjern(kBackupMappeNokkel);
    // A relative path would follow the program's working folder from run to run.
    if (!fs::path(trimmet).is_absolute()) throw grunn::BrakvoFeil("Backup-mappa må være en full sti: " + trimmet);
    // The whole books go there and the retention deletes copies there: only a folder the owner
    // picked in the folder dialog this run. The current one stays allowed; without HOME and with
    // none chosen there is no current one, and picking one is the way out.
    std::optional<fs::path> naa;
    try {
        naa = backupMappe(k);
    } catch (const grunn::BrakvoFeil&) {
    }
    if (!naa || somMappe(trimmet) != somMappe(*naa)) k.skrivetilgang().kontroller(trimmet);
    lagMappe(trimmet);
    lager.sett(kBackupMappeNokkel, *sti);
}

fs::path lagDatabaseKopi(Kontekst& k) {
    const fs::path mappe = backupMappe(k);
    lagMappe(mappe);
    fs::path kopi = mappe / (std::string(kPrefiks) + db::kopiTidsstempel(k.klokke()) + std::string(kEndelse));
    kopierTil(*k.database().leie(), kopi);
    k.lager().sett(kSisteBackupNokkel, k.klokke().naaIso());
    try {
        ryddGamleKopier(k);
    } catch (const std::exception& e) {
        grunn::logg(std::string("Retention-rydding feilet: ") + e.what());
    }
    return kopi;
}

std::optional<fs::path> autoBackup(Kontekst& k) {
    try {
        if (auto siste = sisteBackupTidspunkt(k))
            if (auto t = grunn::klokke::lesIso(*siste)) {
                const auto gaatt = k.klokke().naa() - *t;
                // A time ahead of the clock (set wrong once) must not hold the copies back for good.
                if (gaatt >= decltype(gaatt)::zero() && gaatt < AUTO_BACKUP_INTERVALL_MS) return std::nullopt;
            }
        return lagDatabaseKopi(k);
    } catch (const std::exception& e) {
        grunn::logg(std::string("Auto-backup feilet: ") + e.what());
    }
    return std::nullopt;
}

std::optional<std::string> sisteBackupTidspunkt(Kontekst& k) { return k.lager().hent(kSisteBackupNokkel); }

std::optional<std::string> tidspunktFraKopinavn(std::string_view navn) {
    constexpr std::size_t kLengde = 19;  // YYYY-MM-DD-HH-MM-SS
    if (!erKopinavn(navn) || navn.size() != kPrefiks.size() + kLengde + kEndelse.size()) return std::nullopt;
    const std::string_view midt = navn.substr(kPrefiks.size(), kLengde);
    for (std::size_t i = 0; i < kLengde; ++i) {
        const bool skille = i == 4 || (i > 4 && (i - 4) % 3 == 0);
        if (skille ? midt[i] != '-' : !std::isdigit(static_cast<unsigned char>(midt[i]))) return std::nullopt;
    }
    std::string t(midt);
    t[10] = 'T';
    t[13] = ':';
    t[16] = ':';
    return t;
}

std::vector<DatabaseKopiOppforing> listDatabaseKopier(Kontekst& k) {
    std::vector<DatabaseKopiOppforing> ut;
    const fs::path mappe = backupMappe(k);
    std::error_code ec;
    if (!fs::is_directory(mappe, ec)) return ut;
    for (fs::directory_iterator it(mappe, ec), slutt; !ec && it != slutt; it.increment(ec)) {
        std::string navn = it->path().filename().string();
        if (!erKopinavn(navn)) continue;
        std::error_code stat;
        const auto storrelse = fs::file_size(it->path(), stat);
        ut.push_back({it->path(), navn, tidspunktFraKopinavn(navn), stat ? 0 : storrelse});
    }
    std::sort(ut.begin(), ut.end(), [](const auto& a, const auto& b) {
        const auto ta = a.tidspunkt.value_or(""), tb = b.tidspunkt.value_or("");
        return ta != tb ? ta > tb : a.navn > b.navn;
    });
    return ut;
}

std::set<std::string> velgKopierSomBeholdes(const std::vector<DatabaseKopiOppforing>& kopier,
                                            grunn::klokke::Tidspunkt naa) {
    std::set<std::string> behold;
    std::vector<const DatabaseKopiOppforing*> medTid;
    for (const auto& k : kopier) {
        if (!k.tidspunkt || k.navn.find(kSikkerhetskopi) != std::string::npos)
            behold.insert(k.navn);
        else
            medTid.push_back(&k);
    }
    std::sort(medTid.begin(), medTid.end(), [](auto* a, auto* b) { return *a->tidspunkt > *b->tidspunkt; });

    // The stamp is the UTC time of the copy, so it is read as UTC: the 30 days are counted from it
    // and its month and year are those of the name, whatever the local time zone.
    const auto grense = naa - std::chrono::days(BEHOLD_DAGER);
    for (auto* k : medTid)
        if (auto t = grunn::klokke::lesIso(*k->tidspunkt + ".000Z"); t && *t >= grense) behold.insert(k->navn);

    // Newest first, so the first copy met in a period is that period's newest.
    auto nyesteIHverPeriode = [&](std::size_t tegn, int antall) {
        std::set<std::string> perioder;
        for (auto* k : medTid) {
            const std::string periode = k->tidspunkt->substr(0, tegn);
            if (perioder.count(periode)) continue;
            if (static_cast<int>(perioder.size()) == antall) break;
            perioder.insert(periode);
            behold.insert(k->navn);
        }
    };
    nyesteIHverPeriode(7, BEHOLD_MAANEDER);
    nyesteIHverPeriode(4, BEHOLD_AAR);
    return behold;
}

std::vector<std::string> ryddGamleKopier(Kontekst& k) {
    const auto kopier = listDatabaseKopier(k);
    const auto behold = velgKopierSomBeholdes(kopier, k.klokke().naa());
    std::vector<std::string> fjernet;
    for (const auto& kopi : kopier) {
        if (behold.count(kopi.navn)) continue;
        std::error_code ec;
        fs::remove(kopi.sti, ec);
        if (ec)
            grunn::logg("Kunne ikke slette gammel backup " + kopi.navn + ": " + ec.message());
        else
            fjernet.push_back(kopi.navn);
    }
    return fjernet;
}

fs::path databaseFilSti(const Kontekst& k) { return db::databaseFil(grunn::kDatabaseUrl, k.dataMappe()); }

fs::path lagSikkerhetskopi(Kontekst& k) {
    const fs::path live = databaseFilSti(k);
    const fs::path mappe = backupMappe(k);
    lagMappe(mappe);
    fs::path sikkerhetskopi = nySikkerhetskopiSti(mappe, k.klokke());
    std::error_code ec;
    // A connection of its own, so a live file at an older schema is copied as it is, unmigrated. A
    // damaged file is no database to read: its bytes are kept as they are, for whoever repairs it.
    if (erSkadetDatabasefil(live))
        fs::copy_file(live, sikkerhetskopi, fs::copy_options::none);
    else if (fs::exists(live, ec))
        kopierTil(*db::Tilkobling::aapneEksisterende(live), sikkerhetskopi);
    return sikkerhetskopi;
}

Gjenoppretting gjenopprettDatabaseKopi(Kontekst& k, const fs::path& sti, const Stegmelding& steg) {
    constexpr std::int64_t kSteg = 3;
    const auto meld = [&](std::string etikett, std::int64_t ferdig) {
        if (steg) steg(std::move(etikett), ferdig, kSteg);
    };
    const fs::path live = databaseFilSti(k);
    std::error_code ec;
    // Only a copy the panel lists: a file in the backup folder with a copy's name.
    if (somMappe(sti.parent_path()) != somMappe(backupMappe(k)) || !erKopinavn(sti.filename().string()))
        throw grunn::BrakvoFeil("Kan bare gjenopprette en kopi fra backup-mappa: " + sti.string(), "ikke_tillatt");
    if (!fs::is_regular_file(sti, ec)) throw grunn::BrakvoFeil("Backup-fil finnes ikke: " + sti.string());
    // No job may hold the books between the safety copy and the swap.
    k.bakgrunnsjobber().stopp();
    fs::create_directories(live.parent_path(), ec);
    fs::path sikkerhetskopi;
    db::medSkrivesperre(k.database(), kGjenopprettingPaagaar, [&] {
        // Read through SQLite into a working copy and checked there: a file that is not our books
        // is refused before anything of the live books is touched.
        meld("Leser kopien", 0);
        Arbeidskopi arbeid(live);
        try {
            db::kopierDatabase(*db::Tilkobling::aapneEksisterende(sti), arbeid.sti());
        } catch (const std::exception& e) {
            throw grunn::BrakvoFeil("Kunne ikke lese backup-fila " + sti.string() + ": " + e.what());
        }
        // A copy taken before the start-up repair of a stale migration checksum gets that repair
        // too, as the live file did, or the check below would refuse our own books. A file the
        // repair cannot read is refused by the check, with its reason.
        try {
            db::reparerMigrasjonChecksums(arbeid.sti());
        } catch (const std::exception& e) {
            grunn::logg(std::string("Migrasjons-checksum-reparasjon av kopien feilet: ") + e.what());
        }
        meld("Sjekker kopien", 1);
        {
            auto kopi = db::Tilkobling::aapneEksisterende(arbeid.sti());
            sjekkOgOppgraderKopi(*kopi);
            tilpassSidestorrelse(*kopi, live);
        }
        meld("Tar sikkerhetskopi og legger inn kopien", 2);
        sikkerhetskopi = leggInnIDatabasefil(k, arbeid.sti());
    });
    return {sikkerhetskopi, live};
}

}  // namespace brakvo::app
