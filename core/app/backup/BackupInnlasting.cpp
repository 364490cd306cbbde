/*
 * Builds an empty twin of the live database, writes a backup's rows into it and tells in the
 * owner's language what stands in the way. lagTomArbeidskopi must have made the tables before
 * lastInn runs. lastInn sets the dump down in one temporary file per table, empties the tables,
 * inserts the rows in the plan's order and calls bokregelbrudd while the transaction is still
 * open, so a refused row or a broken rule ends the load without a commit, whereas warnings do not
 * stop it. provInnlasting joins the two steps on a temporary copy, and kontrollerBackup puts the
 * check of the form in front.
 */
#include "app/backup/BackupInnlasting.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <set>

#include "app/DatabaseKopier.h"
#include "app/Gjenopprettingsfil.h"
#include "app/backup/BackupGjenoppretting.h"
#include "app/backup/BackupSjekk.h"
#include "data/poster/Bytekonvertering.h"
#include "db/Migrasjoner.h"
#include "grunn/Beloepsgrense.h"
#include "grunn/Tempfil.h"

namespace brakvo::backup {

namespace fs = std::filesystem;

namespace {

// Messages of one kind before the rest are only counted.
constexpr std::size_t kMaksMeldinger = 5;

// The columns that hold money or another decimal amount as text.
const std::set<std::string>& beloepskolonner() {
    // Matched by column name alone, whatever the table. A new amount column under another name
    // must be added here, or bokregelbrudd passes over it.
    static const std::set<std::string> k = {
        "debet",          "kredit", "beloep",   "total_beloep",   "kjop_beloep", "inngaaende_saldo",
        "pris_per_enhet", "antall", "mva_sats", "rabatt_prosent", "km",          "sats"};
    return k;
}

// Collects the messages of one kind: the first few, then how many more.
class Meldinger {
public:
    // The count goes on after the list is full, since overfor needs the total to say how many were
    // left out.
    void legg(std::string m) {
        if (++antall_ <= kMaksMeldinger) ut_.push_back(std::move(m));
    }
    void overfor(std::vector<std::string>& til) {
        til.insert(til.end(), ut_.begin(), ut_.end());
        // With 8 messages the first 5 are listed and the last line says that 3 more of the same
        // kind exist; with exactly 5 there is no such line.
        if (antall_ > kMaksMeldinger)
            til.push_back("… og " + std::to_string(antall_ - kMaksMeldinger) + " til av samme slag.");
    }

private:
    std::vector<std::string> ut_;
    std::size_t antall_ = 0;
};

// Keeps a message readable when an amount column holds a long text: 40 bytes pass unchanged, from
// 41 on the first 40 are shown with an ellipsis.
std::string kortet(std::string_view t) { return t.size() > 40 ? std::string(t.substr(0, 40)) + "…" : std::string(t); }

// A table's rows set down in the run's private folder in their order (CBOR, each after its
// length), so the tables go into the working copy in the restore's order whatever order the
// file has, with only one row in memory.
class Radlager {
public:
    Radlager() = default;
    // The destructor deletes the files, so one object alone may own them.
    Radlager(const Radlager&) = delete;
    Radlager& operator=(const Radlager&) = delete;
    // Runs on early returns and exceptions too, so the rows do not stay behind on disk. The error
    // code keeps a failed removal from throwing out of a destructor.
    ~Radlager() {
        std::error_code ec;
        for (auto& [_, f] : filer_) {
            f.ut.close();
            fs::remove(f.sti, ec);
        }
    }
    // The first row of a table creates its file, and later rows are appended, so a table keeps its
    // dump order even if its rows were to arrive mixed with those of other tables.
    void legg(const std::string& tabell, const OJson& rad) {
        auto [it, ny] = filer_.try_emplace(tabell);
        if (ny) {
            std::string mal = (grunn::tempfil::privatMappe() / "rader-XXXXXX").string();
            const int fd = ::mkstemp(mal.data());
            if (fd < 0) throw grunn::BrakvoFeil("Kunne ikke lage en midlertidig fil for gjenopprettingen.");
            ::close(fd);
            // mkstemp has already created the file under a unique name; the descriptor is closed
            // and the same path reopened as a stream. The path is stored before the opening, so
            // the destructor can remove the file whatever happens next.
            it->second.sti = mal;
            it->second.ut.open(mal, std::ios::binary | std::ios::trunc);
        }
        const auto bytes = OJson::to_cbor(rad);
        // The length goes first in the machine's own byte order, which is enough because the same
        // process reads it back in les.
        const auto n = static_cast<std::uint32_t>(bytes.size());
        it->second.ut.write(reinterpret_cast<const char*>(&n), sizeof n);
        it->second.ut.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(n));
        if (!it->second.ut) throw grunn::BrakvoFeil("Kunne ikke skrive den midlertidige filen for gjenopprettingen.");
    }
    // Ends the writing of the table it reads: its stream is closed here, and a later legg for that
    // table would throw. All rows must therefore be set down before the first call.
    void les(const std::string& tabell, const std::function<void(OJson&)>& hver) {
        auto it = filer_.find(tabell);
        // A table the dump did not mention has no file, gives no rows and so stays empty in the
        // copy.
        if (it == filer_.end()) return;
        // Closing flushes what the stream still buffers; without it the last rows could be missing
        // when the file is read.
        it->second.ut.close();
        std::ifstream inn(it->second.sti, std::ios::binary);
        std::vector<std::uint8_t> buf;
        std::uint32_t n = 0;
        while (inn.read(reinterpret_cast<char*>(&n), sizeof n)) {
            buf.resize(n);
            if (!inn.read(reinterpret_cast<char*>(buf.data()), n))
                throw grunn::BrakvoFeil("Kunne ikke lese den midlertidige filen for gjenopprettingen.");
            OJson rad = OJson::from_cbor(buf);
            hver(rad);
        }
    }

private:
    struct Fil {
        fs::path sti;
        std::ofstream ut;
    };
    std::map<std::string, Fil> filer_;
};

// SQLite's refusal of a row, said in the program's words.
std::string radfeil(const std::string& tabell, std::int64_t nr, const std::string& sqlite) {
    const std::string hvor = "Rad " + std::to_string(nr) + " i «" + tabell + "»";
    auto etter = [&](std::string_view prefiks) -> std::optional<std::string> {
        if (!sqlite.starts_with(prefiks)) return std::nullopt;
        return sqlite.substr(prefiks.size());
    };
    if (auto k = etter("NOT NULL constraint failed: ")) return hvor + " mangler verdi for «" + *k + "».";
    if (auto k = etter("UNIQUE constraint failed: ")) return hvor + " har samme verdi i «" + *k + "» som en annen rad.";
    if (auto k = etter("CHECK constraint failed: ")) return hvor + " bryter regelen «" + *k + "» for tabellen.";
    if (sqlite.starts_with("FOREIGN KEY constraint failed")) return hvor + " viser til en rad som ikke finnes.";
    if (sqlite.starts_with("datatype mismatch")) return hvor + " har en verdi av feil type.";
    // Searched for anywhere in the text, because the table's name stands in front of it. The 20 is
    // the length of the phrase with its last space, so what remains is the column name.
    if (const auto p = sqlite.find("has no column named "); p != std::string::npos)
        return hvor + " har kolonnen «" + sqlite.substr(p + 20) + "», som tabellen ikke har.";
    return hvor + " kan ikke lagres i denne app-versjonen.";
}

}  // namespace

void lagTomArbeidskopi(const fs::path& liveSti, const fs::path& sti) {
    auto tilkobling = db::Tilkobling::aapneEksisterende(liveSti);
    db::Tilkobling& live = *tilkobling;
    // One read transaction around all the reads, so the settings, the schema, the migration
    // history and the id counters come from the same moment even if another process writes
    // meanwhile.
    db::Lesetransaksjon lesing(live);
    auto pragma = [&](const char* navn) { return live.hentEn(std::string("PRAGMA ") + navn)->heltall(navn); };
    auto kopi = db::Tilkobling::aapne(sti);
    // Phase 1 — the header's settings, before the first table fixes the page size.
    kopi->kjorSkript("PRAGMA page_size = " + std::to_string(pragma("page_size")) +
                     "; PRAGMA auto_vacuum = " + std::to_string(pragma("auto_vacuum")) +
                     "; PRAGMA user_version = " + std::to_string(pragma("user_version")) +
                     "; PRAGMA application_id = " + std::to_string(pragma("application_id")) + ";");

    // Phase 2 — the schema as the live file has it, tables before what is built on them; the
    // migration history and the id counters, so a restored file is at the live file's level and
    // hands out no id twice.
    db::Transaksjon t(*kopi);
    // Rows without SQL are the indexes SQLite makes itself for UNIQUE and PRIMARY KEY, and names
    // beginning with sqlite_ are reserved; both come with the tables. The underscore is escaped
    // because LIKE would otherwise take it for any character. Triggers come last, as they may
    // stand on views, and rowid keeps the live order within each kind.
    for (const auto& rad : live.hent("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE "
                                     "'sqlite\\_%' ESCAPE '\\' ORDER BY CASE type WHEN 'table' THEN 0 "
                                     "WHEN 'index' THEN 1 WHEN 'view' THEN 2 ELSE 3 END, rowid"))
        kopi->kjorSkript(rad.tekst("sql"));
    const std::string historikk = sitertNavn(db::kMigrasjonsTabell);
    for (const char* tabell : {db::kMigrasjonsTabell, "sqlite_sequence"}) {
        // sqlite_sequence exists only when some table uses AUTOINCREMENT, so its absence is
        // normal.
        if (!live.hentEn("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = $1", {std::string(tabell)}))
            continue;
        for (const auto& rad : live.hent("SELECT * FROM " + sitertNavn(tabell))) {
            std::string kolonner, plass;
            db::Verdier verdier;
            // Columns and placeholders grow side by side: the two columns of sqlite_sequence, name
            // and seq, give $1, $2. Values are bound as read, so their types survive.
            for (std::size_t i = 0; i < rad.antall(); ++i) {
                kolonner += (i ? ", " : "") + sitertNavn(rad.kolonner()[i]);
                plass += (i ? ", $" : "$") + std::to_string(i + 1);
                verdier.push_back(rad.verdi(i));
            }
            std::string sql = "INSERT INTO ";
            sql += sitertNavn(tabell);
            sql += " (" + kolonner;
            sql += ") VALUES (" + plass;
            sql += ")";
            kopi->kjor(sql, verdier);
        }
    }
    t.commit();
    // Must follow the commit, since SQLite cannot switch to WAL inside a transaction.
    kopi->hent("PRAGMA journal_mode = WAL");
}

Innlasting lastInn(db::Tilkobling& kopi, const LestBackup& backup) {
    Innlasting ut;
    const Gjenopprettingsplan plan = byggGjenopprettingsSetninger(backup);
    db::Transaksjon t(kopi);
    // Holds only for the current transaction, so it must be set after the transaction has begun.
    // References are then not judged row by row, which lets a row point to one that is inserted
    // later; bokregelbrudd finds those still missing before the commit.
    kopi.kjorSkript("PRAGMA defer_foreign_keys = ON");

    // Phase 1 — everything emptied, children first.
    for (const auto& s : plan.statements) kopi.kjor(s.sql, s.params);
    ut.antallSetninger = static_cast<std::int64_t>(plan.statements.size());

    // Phase 2 — the rows set down by table, then written in the plan's order, each attachment's
    // bytes read from the archive as its row is written.
    Radlager lager;
    lesDumpRader(backup, [&](const std::string& tabell, OJson& rad) { lager.legg(tabell, rad); });
    zip::ZipLeser arkiv(backup.arkiv);
    for (const auto& tabell : plan.tabellRekkefolge) {
        std::int64_t nr = 0;
        bool stopp = false;
        lager.les(tabell, [&](OJson& rad) {
            // Counted before any row is passed over, so the number in a message is the row's place
            // in its table in the dump.
            ++nr;
            // les cannot be broken off, so after a refused row the rest of the table is read but
            // ignored.
            if (stopp || rad.empty()) return;
            std::optional<std::string> oppforing;
            if (tabell == "vedlegg") {
                std::optional<std::string> nummer;
                // The voucher is looked up in the copy itself, which works because bilag precedes
                // vedlegg in the restore order. Without an integer bilag_id or a matching voucher
                // the number stays empty.
                if (auto b = rad.find("bilag_id"); b != rad.end() && b->is_number_integer())
                    if (auto r = kopi.hentEn("SELECT nummer FROM bilag WHERE id = $1", {b->get<std::int64_t>()}))
                        nummer = r->tekst("nummer");
                oppforing = vedleggsoppforing(backup, rad, nummer);
                // An attachment without bytes is left out with a warning rather than an error, so
                // the rest of the books can still be restored.
                if (!oppforing) {
                    ut.advarsler.push_back(manglerFildata(rad, nummer));
                    return;
                }
            }
            Setning s = innsetting(tabell, rad, oppforing);
            if (oppforing) {
                const std::string bytes =
                    arkiv.les(std::string(kVedleggMappe) + *oppforing, backupGrenser().maksPerFil);
                // Must be added after innsetting has set the row's own parameters, because the
                // column data takes the last placeholder. The bytes of one attachment at a time
                // are held.
                s.params.emplace_back(data::uint8ToBase64(db::Blob(bytes.begin(), bytes.end())));
            }
            try {
                kopi.kjor(s.sql, s.params);
                ++ut.antallSetninger;
            } catch (const db::SqlFeil& e) {
                ut.feil.push_back(radfeil(tabell, nr, e.what()));
                stopp = true;
            }
        });
        // One refused row ends the whole load, so feil then holds a single message and later
        // tables are not tried. The transaction is left without a commit.
        if (stopp) return ut;
    }

    // Phase 3 — the books' rules over what was written; committed only when they hold.
    ut.feil = bokregelbrudd(kopi);
    // Only feil decides; a load with warnings, such as skipped attachments, is still committed.
    if (ut.feil.empty()) t.commit();
    return ut;
}

std::vector<std::string> bokregelbrudd(db::Tilkobling& kopi) {
    std::vector<std::string> feil;

    // Phase 1 — every reference to a row that is there.
    Meldinger referanser;
    // Each row gives the table, the rowid, the parent table and the key's number. The rowid is
    // null for a table made WITHOUT ROWID, which is shown as a question mark.
    kopi.forHverRad("PRAGMA foreign_key_check", {}, [&](const db::Radvisning& r) {
        const auto tabell = std::get<std::string_view>(r.verdi(0));
        const auto forelder = std::get<std::string_view>(r.verdi(2));
        const auto rad = r.verdi(1);
        const std::string radnr =
            std::holds_alternative<std::int64_t>(rad) ? std::to_string(std::get<std::int64_t>(rad)) : "?";
        referanser.legg("Rad " + radnr + " i «" + std::string(tabell) + "» viser til en rad i «" +
                        std::string(forelder) + "» som ikke finnes i backupen.");
    });
    referanser.overfor(feil);

    // Phase 2 — amounts in the books' form: a decimal within the program's bound.
    Meldinger beloep;
    for (const auto& t : kopi.hent("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                   "'sqlite\\_%' ESCAPE '\\' ORDER BY name")) {
        const std::string tabell = t.tekst("name");
        for (const auto& k : kopi.hent("SELECT name FROM pragma_table_info($1) WHERE upper(type) = 'TEXT'", {tabell})) {
            const std::string kolonne = k.tekst("name");
            // Together with the TEXT filter above, this leaves alone a column that shares a listed
            // name but is declared with another type.
            if (!beloepskolonner().count(kolonne)) continue;
            kopi.forHverRad("SELECT rowid, " + sitertNavn(kolonne) + " FROM " + sitertNavn(tabell) + " WHERE " +
                                sitertNavn(kolonne) + " IS NOT NULL",
                            {}, [&](const db::Radvisning& r) {
                                const auto v = r.verdi(1);
                                // A TEXT column turns stored numbers into text, so what is not
                                // text here is a BLOB; null is already left out by the query.
                                const auto* tekst = std::get_if<std::string_view>(&v);
                                std::optional<grunn::Desimal> d;
                                if (tekst) d = grunn::Desimal::prov(*tekst);
                                if (d && grunn::innenforBeloepsgrense(*d)) return;
                                std::string melding = "Ugyldig beløp i «" + tabell;
                                melding += "." + kolonne;
                                melding += "» (rad " + std::to_string(r.heltall(0));
                                melding += "): «" + (tekst ? kortet(*tekst) : std::string("ikke tekst"));
                                melding += "».";
                                beloep.legg(melding);
                            });
        }
    }
    beloep.overfor(feil);

    // Phase 3 — every posted voucher balances, as it must to be posted; a reversal mirrors what
    // was posted and is not held to it.
    Meldinger balanse;
    // The difference must exceed this: 100.00 against 99.99 passes, 100.00 against 99.98 is
    // reported.
    static const grunn::Desimal toleranse = grunn::Desimal::fraTekst("0.01");
    std::optional<std::int64_t> bilag;
    std::string nummer;
    grunn::Desimal debet, kredit;
    // Judges the voucher whose lines have just been summed. On the first row no voucher is set
    // yet, so it does nothing.
    auto avslutt = [&] {
        if (bilag && (debet - kredit).abs() > toleranse)
            balanse.legg("Bilag " + nummer + " i backupen balanserer ikke: debet (" + debet.tekst() + ") ≠ kredit (" +
                         kredit.tekst() + ").");
    };
    kopi.forHverRad(
        "SELECT b.id, b.nummer, l.debet, l.kredit FROM bilag b JOIN bilagslinje l ON l.bilag_id = b.id "
        "WHERE b.postert = 1 AND b.reversering_av IS NULL ORDER BY b.id",
        {}, [&](const db::Radvisning& r) {
            const std::int64_t id = r.heltall(0);
            // Relies on the query's ORDER BY b.id, which keeps a voucher's lines together; in
            // another order its sums would be split and reported as unbalanced. The empty optional
            // differs from every id, so the first row also starts a voucher.
            if (id != bilag) {
                avslutt();
                bilag = id;
                const auto n = r.verdi(1);
                nummer = std::holds_alternative<std::string_view>(n) ? std::string(std::get<std::string_view>(n))
                                                                     : std::to_string(id);
                debet = kredit = grunn::Desimal();
            }
            // An amount that does not read is named above.
            for (int i : {2, 3}) {
                const auto v = r.verdi(i);
                // A null or unreadable amount adds nothing to the sum, so a voucher with a bad
                // amount may be named both in the amounts and here.
                if (const auto* t = std::get_if<std::string_view>(&v))
                    if (auto d = grunn::Desimal::prov(*t); d && grunn::innenforBeloepsgrense(*d))
                        (i == 2 ? debet : kredit) += *d;
            }
        });
    // No row follows the last voucher to trigger its judgement, so it is closed here.
    avslutt();
    balanse.overfor(feil);
    return feil;
}

Innlasting provInnlasting(app::Kontekst& k, const LestBackup& backup) {
    app::Arbeidskopi arbeid(app::databaseFilSti(k));
    lagTomArbeidskopi(app::databaseFilSti(k), arbeid.sti());
    // The connection is a temporary that lasts until lastInn has returned and is gone before
    // arbeid is destroyed, so the copy is no longer open through it when it is cleared away.
    return lastInn(*db::Tilkobling::aapneEksisterende(arbeid.sti()), backup);
}

Backupsjekk kontrollerBackup(app::Kontekst& k, const LestBackup& backup) {
    Backupsjekk s = sjekkBackup(backup, hentSkjemaInfo(*k.database().leie()));
    // A backup whose form is wrong is not loaded, and the caller gets the form's errors alone.
    if (!s.ok) return s;
    Innlasting inn = provInnlasting(k, backup);
    s.feil = std::move(inn.feil);
    s.advarsler.insert(s.advarsler.end(), inn.advarsler.begin(), inn.advarsler.end());
    // Set anew from the load's errors; warnings from either step leave the backup valid.
    s.ok = s.feil.empty();
    return s;
}

}  // namespace brakvo::backup
