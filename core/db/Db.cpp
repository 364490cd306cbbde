#include "db/Db.h"

#include <sqlite3.h>

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstring>
#include <sstream>

#include "db/Kontofunksjoner.h"
#include "db/Radpassering.h"
#include "db/Setning.h"
#include "db/Setningsbuffer.h"
#include "db/Tilstandsbuffer.h"

namespace brakvo::db {
namespace {

// An owning copy of a column, for the rows `hent` returns.
Verdi kolonneverdi(sqlite3_stmt* s, int i) {
    struct Kopi {
        Verdi operator()(std::monostate) const { return std::monostate{}; }
        Verdi operator()(std::int64_t v) const { return v; }
        Verdi operator()(double v) const { return v; }
        Verdi operator()(std::string_view v) const { return std::string(v); }
        Verdi operator()(std::span<const std::uint8_t> v) const { return Blob(v.begin(), v.end()); }
    };
    return std::visit(Kopi{}, Radvisning(s).verdi(i));
}

std::string flyttallTekst(double d) {
    // Shortest text that reads back to the same double (0.1 stays "0.1").
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    (void)ec;
    return std::string(buf, p);
}

const Verdi kIngen{};

// A script that only begins or ends a transaction leaves the schema as it was; any other (a
// migration, a pragma, a restore's copy) may change it.
bool kanEndreSkjema(std::string_view sql) {
    const auto start = sql.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    sql.remove_prefix(start);
    for (std::string_view ord : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE"}) {
        if (sql.size() < ord.size()) continue;
        bool lik = true;
        for (std::size_t i = 0; i < ord.size() && lik; ++i)
            lik = std::toupper(static_cast<unsigned char>(sql[i])) == ord[i];
        if (lik) return false;
    }
    return true;
}

}  // namespace

std::optional<std::size_t> Rad::indeks(std::string_view kolonne) const {
    for (std::size_t i = 0; i < kolonner_->size(); ++i)
        if ((*kolonner_)[i] == kolonne) return i;
    return std::nullopt;
}

Kilde Rad::kilde(std::string_view kolonne) const {
    Kilde k{"", std::string(kolonne), std::nullopt};
    const auto i = indeks(kolonne);
    if (!i || !opphav_ || (*opphav_)[*i].tabell.empty()) return k;
    k.tabell = (*opphav_)[*i].tabell;
    k.kolonne = (*opphav_)[*i].kolonne;
    for (std::size_t j = 0; j < opphav_->size(); ++j) {
        const auto& o = (*opphav_)[j];
        if (o.tabell == k.tabell && o.kolonne == "id")
            if (const auto* id = std::get_if<std::int64_t>(&verdier_[j])) k.id = *id;
    }
    return k;
}

const Verdi& Rad::verdi(std::string_view kolonne) const {
    auto i = indeks(kolonne);
    return i ? verdier_[*i] : kIngen;
}

bool Rad::erNull(std::string_view kolonne) const { return std::holds_alternative<std::monostate>(verdi(kolonne)); }

std::string Rad::tekst(std::string_view kolonne) const {
    const Verdi& v = verdi(kolonne);
    if (auto* t = std::get_if<std::string>(&v)) return *t;
    if (auto* h = std::get_if<std::int64_t>(&v)) return std::to_string(*h);
    if (auto* d = std::get_if<double>(&v)) return flyttallTekst(*d);
    if (auto* b = std::get_if<Blob>(&v)) return std::string(b->begin(), b->end());
    return {};
}

std::optional<std::string> Rad::valgfriTekst(std::string_view kolonne) const {
    if (erNull(kolonne)) return std::nullopt;
    return tekst(kolonne);
}

std::int64_t Rad::heltall(std::string_view kolonne) const {
    const Verdi& v = verdi(kolonne);
    if (auto* h = std::get_if<std::int64_t>(&v)) return *h;
    // A REAL that no integer holds (another program's row) reads as 0, as a text that is no number.
    if (auto* d = std::get_if<double>(&v)) return std::fabs(*d) < 9.2e18 ? static_cast<std::int64_t>(*d) : 0;
    if (auto* t = std::get_if<std::string>(&v)) {
        std::int64_t x = 0;
        std::from_chars(t->data(), t->data() + t->size(), x);
        return x;
    }
    return 0;
}

std::optional<std::int64_t> Rad::valgfrittHeltall(std::string_view kolonne) const {
    if (erNull(kolonne)) return std::nullopt;
    return heltall(kolonne);
}

double Rad::flyttall(std::string_view kolonne) const {
    const Verdi& v = verdi(kolonne);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* h = std::get_if<std::int64_t>(&v)) return static_cast<double>(*h);
    if (auto* t = std::get_if<std::string>(&v)) {
        double x = 0;
        std::from_chars(t->data(), t->data() + t->size(), x);
        return x;
    }
    return 0;
}

bool Rad::flagg(std::string_view kolonne) const {
    const Verdi& v = verdi(kolonne);
    if (auto* h = std::get_if<std::int64_t>(&v)) return *h != 0;
    if (auto* d = std::get_if<double>(&v)) return *d != 0;
    if (auto* t = std::get_if<std::string>(&v)) return !t->empty() && *t != "0";
    if (auto* b = std::get_if<Blob>(&v)) return !b->empty();
    return false;
}

std::unique_ptr<Tilkobling> Tilkobling::aapne(const std::filesystem::path& fil) {
    return aapneMed(fil, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX);
}

std::unique_ptr<Tilkobling> Tilkobling::aapneEksisterende(const std::filesystem::path& fil) {
    return aapneMed(fil, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX);
}

std::unique_ptr<Tilkobling> Tilkobling::aapneMed(const std::filesystem::path& fil, int flagg) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fil.string().c_str(), &db, flagg, nullptr);
    if (rc != SQLITE_OK) {
        std::string melding = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw SqlFeil(melding, rc);
    }
    std::unique_ptr<Tilkobling> t(new Tilkobling(db, fil));
    registrerRadpassering(db);
    registrerKontofunksjoner(db);
    sqlite3_busy_timeout(db, 5000);
    t->kjorSkript("PRAGMA foreign_keys = ON;");
    return t;
}

std::unique_ptr<Tilkobling> Tilkobling::iMinnet() { return aapne(":memory:"); }

Tilkobling::~Tilkobling() {
    Tilstandsbuffer::glemTilkobling(this);
    settSperregrunn(db_, std::nullopt);
    ledigeLesere_.clear();
    // The kept statements go before the connection they were prepared on.
    Setningsbuffer::glemTilkobling(db_);
    sqlite3_close_v2(db_);
}

bool Tilkobling::kanHaLesere() const { return !fil_.empty() && fil_ != ":memory:"; }

std::unique_ptr<Tilkobling> Tilkobling::taLeser() {
    {
        std::lock_guard lk(leserLaas_);
        if (!ledigeLesere_.empty()) {
            auto leser = std::move(ledigeLesere_.back());
            ledigeLesere_.pop_back();
            return leser;
        }
    }
    auto leser = aapneMed(fil_, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX);
    // A reader passes its range once, in the order it lies: a page it has read is not asked for
    // again, so a small cache keeps the readers kept for the next pass from holding megabytes each.
    leser->kjorSkript("PRAGMA cache_size = -512");
    return leser;
}

void Tilkobling::leverLeser(std::unique_ptr<Tilkobling> leser) {
    std::lock_guard lk(leserLaas_);
    ledigeLesere_.push_back(std::move(leser));
}

// The three calls below lend the caller's values to SQLite without a copy: the statement is
// reset with its bindings cleared as `laan` goes, before the call returns, and the values, an
// argument of the call, live until it has.
KjorResultat Tilkobling::kjor(std::string_view sql, const Verdier& verdier) {
    std::lock_guard lk(laas_);
    const auto laan = Setningsbuffer::av(db_).laan(sql);
    sqlite3_stmt* const s = laan.setning();
    bind(db_, s, verdier, Binding::Laant);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) kast(db_, rc);
    return {sqlite3_changes64(db_), sqlite3_last_insert_rowid(db_)};
}

std::vector<Rad> Tilkobling::hent(std::string_view sql, const Verdier& verdier) {
    std::lock_guard lk(laas_);
    const auto laan = Setningsbuffer::av(db_).laan(sql);
    sqlite3_stmt* const s = laan.setning();
    bind(db_, s, verdier, Binding::Laant);
    int rc = SQLITE_OK;
    int n = 0;
    std::shared_ptr<std::vector<std::string>> kolonner;
    std::shared_ptr<std::vector<Kolonneopphav>> opphav;
    std::vector<Rad> rader;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // The columns as the first step has them: a kept statement SQLite prepared again for a
        // schema another connection changed has them only from then.
        if (!kolonner) {
            n = sqlite3_column_count(s);
            kolonner = std::make_shared<std::vector<std::string>>();
            opphav = std::make_shared<std::vector<Kolonneopphav>>();
            for (int i = 0; i < n; ++i) {
                kolonner->emplace_back(sqlite3_column_name(s, i));
                const char* tabell = sqlite3_column_table_name(s, i);
                const char* kolonne = sqlite3_column_origin_name(s, i);
                opphav->push_back({tabell ? tabell : "", kolonne ? kolonne : ""});
            }
        }
        std::vector<Verdi> v;
        v.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) v.push_back(kolonneverdi(s, i));
        rader.emplace_back(kolonner, std::move(v), opphav);
    }
    if (rc != SQLITE_DONE) kast(db_, rc);
    return rader;
}

std::optional<Rad> Tilkobling::hentEn(std::string_view sql, const Verdier& verdier) {
    auto rader = hent(sql, verdier);
    if (rader.empty()) return std::nullopt;
    return std::move(rader.front());
}

Radvisning::Verdi Radvisning::verdi(int i) const {
    switch (sqlite3_column_type(s_, i)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(s_, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(s_, i);
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
            return std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, i)));
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s_, i));
            return std::span<const std::uint8_t>(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, i)));
        }
        default:
            return std::monostate{};
    }
}

std::int64_t Radvisning::heltall(int i) const { return sqlite3_column_int64(s_, i); }

Kilde Radvisning::kilde(int i, int idKolonne) const {
    const char* tabell = sqlite3_column_table_name(s_, i);
    const char* navn = sqlite3_column_origin_name(s_, i);
    return {tabell ? tabell : "", navn ? navn : sqlite3_column_name(s_, i), sqlite3_column_int64(s_, idKolonne)};
}

void Tilkobling::forHverRad(std::string_view sql, const Verdier& verdier,
                            const std::function<void(const Radvisning&)>& hver) {
    std::lock_guard lk(laas_);
    const auto laan = Setningsbuffer::av(db_).laan(sql);
    sqlite3_stmt* const s = laan.setning();
    bind(db_, s, verdier, Binding::Laant);
    int rc = SQLITE_OK;
    const Radvisning rad(s);
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) hver(rad);
    if (rc != SQLITE_DONE) kast(db_, rc);
}

void Tilkobling::kjorSkript(std::string_view sql) {
    std::lock_guard lk(laas_);
    if (kanEndreSkjema(sql)) Setningsbuffer::av(db_).toem();
    std::string s(sql);
    char* feil = nullptr;
    int rc = sqlite3_exec(db_, s.c_str(), nullptr, nullptr, &feil);
    if (rc != SQLITE_OK) {
        const std::string tekst = feil ? feil : sqlite3_errstr(rc);
        sqlite3_free(feil);
        kastFeil(db_, rc, tekst);
    }
}

bool Tilkobling::iTransaksjon() const { return sqlite3_get_autocommit(db_) == 0; }

Transaksjon::Transaksjon(Tilkobling& db) : db_(db), laas_(db.laas()) {
    if (!db_.iTransaksjon()) {
        db_.kjorSkript("BEGIN IMMEDIATE");
    } else {
        // One name for every level: a transaction ends before the one around it, and RELEASE and
        // ROLLBACK TO take the innermost savepoint of the name, so the two statements are
        // prepared once per connection instead of for each voucher of an import.
        navn_ = "sp";
        db_.kjor("SAVEPOINT sp");
    }
}

void Transaksjon::commit() {
    if (navn_.empty())
        db_.kjorSkript("COMMIT");
    else
        db_.kjor("RELEASE sp");
    ferdig_ = true;
}

Transaksjon::~Transaksjon() {
    if (ferdig_) return;
    try {
        if (navn_.empty())
            db_.kjorSkript("ROLLBACK");
        else
            db_.kjorSkript("ROLLBACK TO " + navn_ + "; RELEASE " + navn_);
    } catch (...) {
        // A rollback that fails leaves SQLite to roll back when the connection closes.
    }
}

Lesetransaksjon::Lesetransaksjon(Tilkobling& db) : db_(db), laas_(db.laas()) {
    if (db_.iTransaksjon()) return;
    db_.kjorSkript("BEGIN DEFERRED");
    egen_ = true;
}

Lesetransaksjon::~Lesetransaksjon() {
    if (egen_) avsluttLesing(db_);
}

void avsluttLesing(Tilkobling& db) noexcept {
    try {
        db.kjorSkript("COMMIT");
    } catch (...) {
        try {
            db.kjorSkript("ROLLBACK");
        } catch (...) {
            // Nothing was written; SQLite ends the read when the connection closes.
        }
    }
}

}  // namespace brakvo::db
