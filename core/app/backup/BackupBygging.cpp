// The building of the full backup: one read of the books, the attachments streamed into the
// archive one at a time.
#include <algorithm>
#include <fstream>
#include <unistd.h>

#include "app/SaftEksport.h"
#include "app/backup/BackupArkiv.h"
#include "app/backup/BackupSjekk.h"
#include "app/backup/Dumplesing.h"
#include "data/FakturaDb.h"
#include "data/FirmaDb.h"
#include "data/VedleggDb.h"
#include "data/poster/Bytekonvertering.h"
#include "domain/faktura/FakturaUtsending.h"
#include "grunn/AtomiskSkriving.h"
#include "grunn/Cp1252.h"
#include "grunn/Logg.h"
#include "grunn/Tempfil.h"

namespace brakvo::backup {

namespace fs = std::filesystem;

namespace {

void meld(const BackupFremdrift& f, const std::string& etikett, double andel) {
    if (f) f(etikett, andel);
}

// One value as the dump writes it: a text that is not valid UTF-8 as its bytes, so it is kept
// as it is (and named), a BLOB as the list of its byte values.
void skrivVerdi(std::ostream& ut, const db::Radvisning::Verdi& v, bool& ugyldig) {
    ugyldig = false;
    if (std::holds_alternative<std::monostate>(v)) {
        ut << "null";
    } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
        ut << *n;
    } else if (const auto* d = std::get_if<double>(&v)) {
        ut << OJson(*d).dump();
    } else if (const auto* t = std::get_if<std::string_view>(&v)) {
        if (grunn::erGyldigUtf8(*t)) {
            ut << OJson(std::string(*t)).dump();
        } else {
            ugyldig = true;
            ut << "{\"" << kTekstbytes << "\": " << OJson(std::vector<std::uint8_t>(t->begin(), t->end())).dump()
               << "}";
        }
    } else {
        const auto& b = std::get<std::span<const std::uint8_t>>(v);
        ut << OJson(std::vector<std::uint8_t>(b.begin(), b.end())).dump();
    }
}

// Every table in list order, row by row as SQLite steps through them, in the layout of a JSON
// text indented by two spaces; the attachments without their bytes, which travel as entries.
void skrivDump(std::ostream& ut, db::Tilkobling& db, const std::vector<std::string>& tabeller,
               std::vector<UgyldigTekst>& ugyldige) {
    ut << "{";
    bool forsteTabell = true;
    for (const auto& t : tabeller) {
        std::vector<std::string> kolonner;
        if (t == "vedlegg")
            kolonner = {"id", "bilag_id", "filnavn", "mime_type", "notat", "lagt_til", "sha256"};
        else
            for (const auto& rad : db.hent("SELECT name FROM pragma_table_info($1) ORDER BY cid", {t}))
                kolonner.push_back(rad.tekst("name"));
        const auto idKolonne = std::find(kolonner.begin(), kolonner.end(), "id");
        std::string sql = "SELECT ";
        for (std::size_t i = 0; i < kolonner.size(); ++i) sql += (i ? ", " : "") + sitertNavn(kolonner[i]);
        sql += " FROM " + sitertNavn(t);
        std::vector<std::string> navn;
        navn.reserve(kolonner.size());
        for (const auto& k : kolonner) navn.push_back(OJson(k).dump());

        ut << (forsteTabell ? "\n  " : ",\n  ") << OJson(t).dump() << ": [";
        forsteTabell = false;
        std::int64_t plass = 0;
        db.forHverRad(sql, {}, [&](const db::Radvisning& r) {
            ut << (plass++ ? ",\n    {" : "\n    {");
            for (std::size_t i = 0; i < kolonner.size(); ++i) {
                ut << (i ? ",\n      " : "\n      ") << navn[i] << ": ";
                bool ugyldig = false;
                skrivVerdi(ut, r.verdi(static_cast<int>(i)), ugyldig);
                if (ugyldig) {
                    const auto id = idKolonne != kolonner.end()
                                        ? r.verdi(static_cast<int>(idKolonne - kolonner.begin()))
                                        : db::Radvisning::Verdi{};
                    const auto* n = std::get_if<std::int64_t>(&id);
                    ugyldige.push_back({t, kolonner[i], n ? *n : plass});
                }
            }
            ut << (kolonner.empty() ? "}" : "\n    }");
        });
        ut << (plass ? "\n  ]" : "]");
    }
    ut << (forsteTabell ? "}" : "\n}");
}

// The reader the whole backup is read through: a read-only connection of its own when the file
// can have one, so the program's own writers are not held up while the archive is made; else the
// connection itself. Its read transaction is one state of the books from the first read to the end.
class Lesning {
public:
    explicit Lesning(db::Tilkobling& live) : live_(live) {
        {
            // Held, so the question is whether this thread is inside a transaction (whose own
            // writes a reader would not see), not whether another thread's is under way.
            std::lock_guard lk(live.laas());
            if (live.kanHaLesere() && !live.iTransaksjon()) leser_ = live.taLeser();
        }
        transaksjon_.emplace(db());
    }
    ~Lesning() {
        transaksjon_.reset();
        if (leser_) live_.leverLeser(std::move(leser_));
    }
    Lesning(const Lesning&) = delete;
    Lesning& operator=(const Lesning&) = delete;
    db::Tilkobling& db() { return leser_ ? *leser_ : live_; }

private:
    db::Tilkobling& live_;
    std::unique_ptr<db::Tilkobling> leser_;
    std::optional<db::Lesetransaksjon> transaksjon_;
};

// The bytes as stored, checked against the stored hash without writing anything (the read is
// read-only); a mismatch is recorded, and the bytes still go into the archive.
std::string vedleggsbytes(db::Tilkobling& db, std::int64_t id, const std::string& nummer,
                          std::vector<SkadetVedlegg>& skadet) {
    auto rad = db.hentEn("SELECT data, sha256, filnavn FROM vedlegg WHERE id = $1", {id});
    if (!rad) return {};
    const db::Blob bytes = data::decodeRawBlob(rad->verdi("data"));
    const auto lagret = rad->valgfriTekst("sha256");
    if (lagret && !lagret->empty()) {
        const std::string faktisk = data::sha256Hex(bytes);
        if (faktisk != *lagret) {
            const std::string filnavn = rad->valgfriTekst("filnavn").value_or("ukjent");
            skadet.push_back({id, nummer, filnavn, data::VedleggKorruptError(id, filnavn, *lagret, faktisk).what()});
        }
    }
    return std::string(bytes.begin(), bytes.end());
}

// A folder of this backup's own in the run's private folder, removed with what is in it.
class Mellomlager {
public:
    Mellomlager() {
        std::string mal = (grunn::tempfil::privatMappe() / "backup-XXXXXX").string();
        if (!::mkdtemp(mal.data())) throw grunn::BrakvoFeil("Kunne ikke lage en midlertidig mappe for backupen.");
        mappe_ = mal;
    }
    ~Mellomlager() {
        std::error_code ec;
        fs::remove_all(mappe_, ec);
    }
    Mellomlager(const Mellomlager&) = delete;
    Mellomlager& operator=(const Mellomlager&) = delete;
    fs::path nyFil() { return mappe_ / std::to_string(++antall_); }

private:
    fs::path mappe_;
    int antall_ = 0;
};

}  // namespace

FullBackup lagFullBackup(db::Tilkobling& live, const grunn::Klokke& klokke, const std::string& appVersjon,
                         const fs::path& sti, const BackupFremdrift& fremdrift) {
    BackupMetadata m;
    m.generertDato = klokke.naaIso();
    m.appVersjon = appVersjon;
    Lesning lesning(live);
    db::Tilkobling& db = lesning.db();

    // Phase 1 — the tables, the schema level and the raw dump.
    meld(fremdrift, "Henter database", 0.05);
    const SkjemaInfo skjema = hentSkjemaInfo(db);
    m.tabeller = skjema.tabeller;
    m.migrasjonsnivaa = skjema.migrasjonsnivaa;

    // Phase 2 — one SAF-T file per year that has a voucher outside the trash, each streamed into
    // a file of its own in the run's private folder, packed from there.
    meld(fremdrift, "Genererer SAF-T", 0.2);
    Mellomlager mellom;
    std::vector<zip::StrommetOppforing> alle;
    for (const auto& rad : db.hent("SELECT DISTINCT regnskapsaar FROM bilag WHERE slettet_tidspunkt IS NULL "
                                   "ORDER BY regnskapsaar"))
        m.regnskapsaar.push_back(rad.heltall("regnskapsaar"));
    for (auto aar : m.regnskapsaar) {
        const fs::path fil = mellom.nyFil();
        try {
            std::ofstream xml(fil, std::ios::binary | std::ios::trunc);
            app::genererSaft(db, klokke, aar, xml);
            xml.flush();
            if (!xml) throw grunn::BrakvoFeil("kunne ikke skrive den midlertidige filen");
            alle.push_back(zip::StrommetOppforing::medFil(
                std::string(kSaftMappe) + trygtFilnavn("saf-t-" + std::to_string(aar) + ".xml"), fil));
        } catch (const std::exception& e) {
            grunn::logg("Kunne ikke generere SAF-T for " + std::to_string(aar) + ": " + e.what());
            m.utelatt.push_back("SAF-T for " + std::to_string(aar) + ": " + e.what());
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
                alle.push_back(zip::StrommetOppforing::medData(
                    std::string(kFakturaMappe) + trygtFilnavn("Faktura-" + std::to_string(f.nummer) + ".pdf"),
                    [pdf = std::make_shared<std::string>(faktura::fakturaDokument(db, klokke, f.id).pdf)] {
                        return std::move(*pdf);
                    }));
            } catch (const std::exception& e) {
                grunn::logg("Kunne ikke lage PDF for faktura " + std::to_string(f.nummer) + ": " + e.what());
                m.utelatt.push_back("PDF for faktura " + std::to_string(f.nummer) + ": " + e.what());
            }
            meld(fremdrift, "Lager faktura-PDF-er", 0.4 + 0.3 * static_cast<double>(++i) / alleFakturaer.size());
        }
    }

    // Phase 4 — every attachment row, the trash's too, vouchers newest first as the journal lists
    // them; the bytes are read while the archive is written.
    meld(fremdrift, "Henter vedlegg", 0.75);
    m.antallBilag = db.hentEn("SELECT COUNT(*) AS n FROM bilag WHERE slettet_tidspunkt IS NULL")->heltall("n");
    const auto vedlegg = db.hent(
        "SELECT v.id, v.filnavn, b.nummer FROM vedlegg v JOIN bilag b ON b.id = v.bilag_id "
        "ORDER BY b.slettet_tidspunkt IS NOT NULL, b.sekvensnummer DESC, b.regnskapsaar DESC, b.id DESC, v.id");
    const double antallVedlegg = std::max<double>(1, static_cast<double>(vedlegg.size()));
    std::size_t lest = 0;
    for (const auto& v : vedlegg) {
        const std::int64_t id = v.heltall("id");
        const std::string nummer = v.tekst("nummer");
        alle.push_back(zip::StrommetOppforing::medData(
            std::string(kVedleggMappe) + trygtFilnavn(std::to_string(id) + "-" + nummer + "-" + v.tekst("filnavn")),
            [&, id, nummer] {
                meld(fremdrift, "Henter vedlegg", 0.75 + 0.15 * static_cast<double>(lest++) / antallVedlegg);
                return vedleggsbytes(db, id, nummer, m.korrupteVedlegg);
            }));
    }
    m.antallVedlegg = static_cast<std::int64_t>(vedlegg.size());

    // Phase 5 — the archive, entries in their fixed order; the metadata and the README come last,
    // when every attachment has been read and the damaged ones are known.
    alle.push_back(zip::StrommetOppforing::medSkriver(
        kDatabaseJson, [&](std::ostream& ut) { skrivDump(ut, db, m.tabeller, m.ugyldigeTekster); }));
    alle.push_back(zip::StrommetOppforing::medData(kBackupInfoJson, [&] {
        meld(fremdrift, "Pakker ZIP", 0.9);
        // A file name that is not UTF-8 is named here with U+FFFD; its bytes are in the dump.
        return tilJson(m).dump(2, ' ', false, OJson::error_handler_t::replace);
    }));
    alle.push_back(zip::StrommetOppforing::medData("README.md", [&] { return lagBackupReadme(m); }));
    try {
        // The books' bytes are for the owner alone, wherever the archive is put, also while it is
        // being written.
        grunn::skrivFilAtomiskVia(
            sti, [&](const fs::path& tmp) { zip::skrivZip(tmp, alle); }, grunn::kBareEier);
    } catch (const zip::ZipFeil& e) {
        throw grunn::BrakvoFeil("Kunne ikke skrive backup-filen " + sti.string() + ": " + e.what());
    }

    meld(fremdrift, "Ferdig", 1);
    return {sti, std::move(m)};
}

}  // namespace brakvo::backup
