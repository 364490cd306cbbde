#include "app/backup/BackupArkiv.h"

#include <sstream>

#include "app/SaftEksport.h"
#include "app/backup/BackupSjekk.h"
#include "data/BilagDb.h"
#include "data/FakturaDb.h"
#include "data/FirmaDb.h"
#include "data/VedleggDb.h"
#include "domain/faktura/FakturaUtsending.h"
#include "formats/zip/Zip.h"
#include "grunn/Logg.h"

namespace brakvo::backup {

namespace fs = std::filesystem;

namespace {

// Sized for the books of one owner with room to spare; the archive is held in memory whole.
constexpr zip::Utpakkingsgrenser kGrenser{.maksPerFil = 1ull << 30, .maksTotalt = 4ull << 30};

void meld(const BackupFremdrift& f, const std::string& etikett, double andel) {
    if (f) f(etikett, andel);
}

OJson somJson(const db::Verdi& v) {
    return std::visit(
        [](const auto& x) -> OJson {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, db::Blob>)
                return OJson(x);  // the byte values, as a list
            else
                return x;
        },
        v);
}

// Every table in list order; the attachments without their bytes, which travel as entries.
OJson dump(db::Tilkobling& db, const std::vector<std::string>& tabeller) {
    OJson ut = OJson::object();
    for (const auto& t : tabeller) {
        const std::string sql = t == "vedlegg"
                                    ? "SELECT id, bilag_id, filnavn, mime_type, notat, lagt_til, sha256 FROM vedlegg"
                                    : "SELECT * FROM " + sitertNavn(t);
        OJson rader = OJson::array();
        for (const auto& rad : db.hent(sql)) {
            OJson r = OJson::object();
            for (std::size_t i = 0; i < rad.antall(); ++i) r[rad.kolonner()[i]] = somJson(rad.verdi(i));
            rader.push_back(std::move(r));
        }
        ut[t] = std::move(rader);
    }
    return ut;
}

std::string somTekst(const db::Blob& b) { return std::string(b.begin(), b.end()); }

std::string aarsliste(const std::vector<std::int64_t>& aar) {
    std::vector<std::string> tekst;
    for (auto a : aar) tekst.push_back(std::to_string(a));
    return tekst.empty() ? "ingen" : sammenfoyd(tekst);
}

bool erBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c < 0x20;
}

const std::string* finnOppforing(const std::vector<zip::ZipOppforing>& o, std::string_view navn) {
    for (const auto& e : o)
        if (e.navn == navn) return &e.data;
    return nullptr;
}

}  // namespace

std::string sammenfoyd(const std::vector<std::string>& tekster, std::string_view skille) {
    std::string ut;
    for (const auto& t : tekster) ut += (ut.empty() ? std::string() : std::string(skille)) + t;
    return ut;
}

std::string sitertNavn(std::string_view navn) {
    std::string ut = "\"";
    for (char c : navn) ut += c == '"' ? std::string("\"\"") : std::string(1, c);
    return ut + "\"";
}

std::string backupFilnavn(const grunn::Klokke& klokke) {
    return "brakvo-backup-" + klokke.naaIso().substr(0, 10) + ".zip";
}

std::string trygtFilnavn(std::string_view navn) {
    std::string ut;
    bool blank = false;
    for (std::size_t i = 0; i < navn.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(navn[i]);
        // U+00A0, the no-break space, is white space too.
        const bool nbsp = c == 0xC2 && i + 1 < navn.size() && static_cast<unsigned char>(navn[i + 1]) == 0xA0;
        if (erBlank(c) || nbsp) {
            blank = true;
            if (nbsp) ++i;
            continue;
        }
        if (blank && !ut.empty()) ut += ' ';
        blank = false;
        ut += (c == '/' || c == '\\') ? '-' : static_cast<char>(c);
    }
    return ut.empty() ? "uten-navn" : ut;
}

OJson tilJson(const BackupMetadata& m) {
    OJson j{{"generertDato", m.generertDato},
            {"appVersjon", m.appVersjon},
            {"antallBilag", m.antallBilag},
            {"antallFakturaer", m.antallFakturaer},
            {"antallVedlegg", m.antallVedlegg},
            {"regnskapsaar", m.regnskapsaar},
            {"tabeller", m.tabeller}};
    if (m.migrasjonsnivaa) j["migrasjonsnivaa"] = *m.migrasjonsnivaa;
    return j;
}

std::string lagBackupReadme(const BackupMetadata& m) {
    const std::string tabeller = sammenfoyd(m.tabeller);
    const std::vector<std::string> linjer = {
        "# Backup fra Brakvo",
        "",
        "Generert: " + m.generertDato,
        "App-versjon: " + m.appVersjon,
        "",
        "Denne pakken inneholder en komplett kopi av regnskapsdataene dine. Du eier",
        "disse dataene og kan oppbevare dem hvor du vil (bokføringsloven krever at de",
        "tas vare på i minst 5 år).",
        "",
        "## Innhold",
        "",
        "- **saf-t/** — SAF-T-filer (én per regnskapsår: " + aarsliste(m.regnskapsaar) + ").",
        "  Dette er Skatteetatens standardformat for regnskapsdata, og kan leses inn i",
        "  de fleste norske regnskapssystemer (og i Brakvo via «Importer arkiv»).",
        "- **fakturaer/** — Alle fakturaene dine som PDF (" + std::to_string(m.antallFakturaer) + " stk).",
        "- **kvitteringer/** — Alle vedlegg/kvitteringer du har lastet opp (" + std::to_string(m.antallVedlegg) +
            " stk).",
        "- **database.json** — Full rådump av alle tabeller (" + std::to_string(m.tabeller.size()) + " tabeller:",
        "  " + tabeller + "). Teknisk format — for full gjenoppretting.",
        "- **backup-info.json** — Metadata om denne backupen.",
        "",
        "## Gjenoppretting",
        "",
        "SAF-T-filene under **saf-t/** kan importeres tilbake i Brakvo eller et",
        "annet system. **database.json** er en eksakt rådump for teknisk gjenoppretting.",
        "",
        "Antall bilag i backupen: " + std::to_string(m.antallBilag) + ".",
    };
    std::string ut;
    for (const auto& l : linjer) ut += l + "\n";
    return ut;
}

FullBackup lagFullBackup(db::Tilkobling& db, const grunn::Klokke& klokke, const std::string& appVersjon,
                         const fs::path& sti, const BackupFremdrift& fremdrift) {
    BackupMetadata m;
    m.generertDato = klokke.naaIso();
    m.appVersjon = appVersjon;

    // Phase 1 — the tables, the schema level and the raw dump.
    meld(fremdrift, "Henter database", 0.05);
    const SkjemaInfo skjema = hentSkjemaInfo(db);
    m.tabeller = skjema.tabeller;
    m.migrasjonsnivaa = skjema.migrasjonsnivaa;
    const OJson databaseDump = dump(db, m.tabeller);

    // Phase 2 — one SAF-T file per year that has a voucher outside the trash.
    meld(fremdrift, "Genererer SAF-T", 0.2);
    std::vector<zip::ZipOppforing> saft, fakturaer, vedlegg;
    for (const auto& rad : db.hent("SELECT DISTINCT regnskapsaar FROM bilag WHERE slettet_tidspunkt IS NULL "
                                   "ORDER BY regnskapsaar"))
        m.regnskapsaar.push_back(rad.heltall("regnskapsaar"));
    for (auto aar : m.regnskapsaar) {
        try {
            std::ostringstream xml;
            app::genererSaft(db, klokke, aar, xml);
            saft.push_back(
                {std::string(kSaftMappe) + trygtFilnavn("saf-t-" + std::to_string(aar) + ".xml"), xml.str()});
        } catch (const std::exception& e) {
            grunn::logg("Kunne ikke generere SAF-T for " + std::to_string(aar) + ": " + e.what());
        }
    }

    // Phase 3 — every invoice as PDF, when there is a company to print as the seller.
    meld(fremdrift, "Lager faktura-PDF-er", 0.4);
    const auto alleFakturaer = data::FakturaDb(db, klokke).alle();
    m.antallFakturaer = static_cast<std::int64_t>(alleFakturaer.size());
    if (data::FirmaDb(db).hent()) {
        std::size_t i = 0;
        for (const auto& f : alleFakturaer) {
            try {
                fakturaer.push_back(
                    {std::string(kFakturaMappe) + trygtFilnavn("Faktura-" + std::to_string(f.nummer) + ".pdf"),
                     faktura::fakturaDokument(db, klokke, f.id).pdf});
            } catch (const std::exception& e) {
                grunn::logg("Kunne ikke lage PDF for faktura " + std::to_string(f.nummer) + ": " + e.what());
            }
            meld(fremdrift, "Lager faktura-PDF-er", 0.4 + 0.3 * static_cast<double>(++i) / alleFakturaer.size());
        }
    }

    // Phase 4 — the attachments of vouchers outside the trash, each verified against its hash.
    meld(fremdrift, "Henter vedlegg", 0.75);
    data::VedleggDb vedleggDb(db, klokke);
    const auto bilag = data::BilagDb(db, klokke).alle();
    m.antallBilag = static_cast<std::int64_t>(bilag.size());
    for (const auto& b : bilag)
        for (const auto& v : vedleggDb.forBilag(b.id)) {
            try {
                vedlegg.push_back(
                    {std::string(kVedleggMappe) + trygtFilnavn(std::to_string(v.id) + "-" + b.nummer + "-" + v.filnavn),
                     somTekst(vedleggDb.hentData(v.id))});
            } catch (const std::exception& e) {
                grunn::logg("Kunne ikke hente vedlegg " + std::to_string(v.id) + ": " + e.what());
            }
        }
    m.antallVedlegg = static_cast<std::int64_t>(vedlegg.size());

    // Phase 5 — the archive, entries in their fixed order.
    meld(fremdrift, "Pakker ZIP", 0.9);
    std::vector<zip::ZipOppforing> alle;
    alle.reserve(saft.size() + fakturaer.size() + vedlegg.size() + 3);
    for (auto* gruppe : {&saft, &fakturaer, &vedlegg})
        for (auto& o : *gruppe) alle.push_back(std::move(o));
    alle.push_back({kDatabaseJson, databaseDump.dump(2)});
    alle.push_back({kBackupInfoJson, tilJson(m).dump(2)});
    alle.push_back({"README.md", lagBackupReadme(m)});
    try {
        zip::skrivZip(sti, alle);
    } catch (const zip::ZipFeil& e) {
        throw grunn::BrakvoFeil("Kunne ikke skrive backup-filen " + sti.string() + ": " + e.what());
    }

    meld(fremdrift, "Ferdig", 1);
    return {sti, std::move(m)};
}

LestBackup lesBackupZip(const fs::path& sti) {
    const std::string mb = " MB";
    std::vector<zip::ZipOppforing> oppforinger;
    try {
        oppforinger = zip::lesZip(sti, kGrenser);
    } catch (const zip::ZipFeil& e) {
        using A = zip::ZipFeil::Art;
        switch (e.art()) {
            case A::farligNavn:
                throw BackupFormatFeil("Backupen har et ugyldig filnavn: «" + e.navn() +
                                       "» (absolutt sti eller «..»). Filen er avvist.");
            case A::forStorFil:
                throw BackupFormatFeil("«" + e.navn() + "» i backupen er for stor (over " +
                                       std::to_string(kGrenser.maksPerFil >> 20) + mb + " utpakket). Filen er avvist.");
            case A::forStorTotalt:
                throw BackupFormatFeil("Backupen er for stor (over " + std::to_string(kGrenser.maksTotalt >> 20) + mb +
                                       " utpakket). Filen er avvist.");
            case A::forHoytForhold:
                throw BackupFormatFeil("«" + e.navn() + "» i backupen pakkes ut til mer enn " +
                                       std::to_string(kGrenser.maksForhold) +
                                       " ganger sin pakkede størrelse. Filen er avvist.");
            case A::ugyldig:
                break;
        }
        throw BackupFormatFeil("Klarte ikke pakke ut filen — er det en gyldig backup-ZIP?");
    }

    const std::string* database = finnOppforing(oppforinger, kDatabaseJson);
    if (!database) throw BackupFormatFeil("Mangler database.json — dette ser ikke ut som en Brakvo-backup.");
    const std::string* info = finnOppforing(oppforinger, kBackupInfoJson);
    if (!info) throw BackupFormatFeil("Mangler backup-info.json (metadata).");

    LestBackup b;
    try {
        b.databaseDump = OJson::parse(*database);
    } catch (const OJson::exception&) {
        throw BackupFormatFeil("database.json er ødelagt (ugyldig JSON).");
    }
    if (!b.databaseDump.is_object()) throw BackupFormatFeil("database.json har uventet format.");
    try {
        b.metadata = OJson::parse(*info);
    } catch (const OJson::exception&) {
        throw BackupFormatFeil("backup-info.json er ødelagt (ugyldig JSON).");
    }

    for (auto& o : oppforinger) {
        const std::string_view navn = o.navn;
        if (navn.starts_with(kVedleggMappe))
            b.vedlegg[std::string(navn.substr(kVedleggMappe.size()))] = std::move(o.data);
        else if (navn.starts_with(kSaftMappe))
            b.safT[std::string(navn.substr(kSaftMappe.size()))] = std::move(o.data);
        else if (navn.starts_with(kFakturaMappe))
            ++b.antallFakturaPdf;
    }
    return b;
}

}  // namespace brakvo::backup
