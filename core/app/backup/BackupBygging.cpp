// The building of the full backup: one read of the books, the attachments streamed into the
// archive one at a time.
#include <sstream>

#include "app/SaftEksport.h"
#include "app/backup/BackupArkiv.h"
#include "app/backup/BackupSjekk.h"
#include "data/FakturaDb.h"
#include "data/FirmaDb.h"
#include "data/VedleggDb.h"
#include "data/Bytekonvertering.h"
#include "domain/faktura/FakturaUtsending.h"
#include "grunn/AtomiskSkriving.h"
#include "grunn/Logg.h"

namespace brakvo::backup {

namespace fs = std::filesystem;

namespace {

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
    auto databaseDump = std::make_shared<std::string>(dump(db, m.tabeller).dump(2));

    // Phase 2 — one SAF-T file per year that has a voucher outside the trash.
    meld(fremdrift, "Genererer SAF-T", 0.2);
    std::vector<zip::ZipOppforing> filer;
    for (const auto& rad : db.hent("SELECT DISTINCT regnskapsaar FROM bilag WHERE slettet_tidspunkt IS NULL "
                                   "ORDER BY regnskapsaar"))
        m.regnskapsaar.push_back(rad.heltall("regnskapsaar"));
    for (auto aar : m.regnskapsaar) {
        try {
            std::ostringstream xml;
            app::genererSaft(db, klokke, aar, xml);
            filer.push_back(
                {std::string(kSaftMappe) + trygtFilnavn("saf-t-" + std::to_string(aar) + ".xml"), xml.str()});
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
                filer.push_back(
                    {std::string(kFakturaMappe) + trygtFilnavn("Faktura-" + std::to_string(f.nummer) + ".pdf"),
                     faktura::fakturaDokument(db, klokke, f.id).pdf});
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
    std::vector<zip::StrommetOppforing> alle;
    alle.reserve(filer.size());
    for (auto& f : filer)
        alle.push_back({std::move(f.navn),
                        [data = std::make_shared<std::string>(std::move(f.data))] { return std::move(*data); }});
    const auto vedlegg = db.hent(
        "SELECT v.id, v.filnavn, b.nummer FROM vedlegg v JOIN bilag b ON b.id = v.bilag_id "
        "ORDER BY b.slettet_tidspunkt IS NOT NULL, b.sekvensnummer DESC, b.regnskapsaar DESC, b.id DESC, v.id");
    const double antallVedlegg = std::max<double>(1, static_cast<double>(vedlegg.size()));
    std::size_t lest = 0;
    for (const auto& v : vedlegg) {
        const std::int64_t id = v.heltall("id");
        const std::string nummer = v.tekst("nummer");
        alle.push_back(
            {std::string(kVedleggMappe) + trygtFilnavn(std::to_string(id) + "-" + nummer + "-" + v.tekst("filnavn")),
             [&, id, nummer] {
                 meld(fremdrift, "Henter vedlegg", 0.75 + 0.15 * static_cast<double>(lest++) / antallVedlegg);
                 return vedleggsbytes(db, id, nummer, m.korrupteVedlegg);
             }});
    }
    m.antallVedlegg = static_cast<std::int64_t>(vedlegg.size());

    // Phase 5 — the archive, entries in their fixed order; the metadata and the README come last,
    // when every attachment has been read and the damaged ones are known.
    alle.push_back({kDatabaseJson, [databaseDump] { return std::move(*databaseDump); }});
    alle.push_back({kBackupInfoJson, [&] {
                        meld(fremdrift, "Pakker ZIP", 0.9);
                        return tilJson(m).dump(2);
                    }});
    alle.push_back({"README.md", [&] { return lagBackupReadme(m); }});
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
