#pragma once
// A thin wrapper over one SQLite connection: statements with numbered placeholders ($1, $2, …),
// rows read by column name, and nested transactions through savepoints.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace brakvo::db {

using Blob = std::vector<std::uint8_t>;
// NULL, INTEGER, REAL, TEXT, BLOB.
using Verdi = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;
using Verdier = std::vector<Verdi>;

inline Verdi nullverdi() { return std::monostate{}; }
inline Verdi flagg(bool b) { return std::int64_t{b ? 1 : 0}; }
template <class T>
Verdi valgfri(const std::optional<T>& v) {
    if (!v) return std::monostate{};
    if constexpr (std::is_integral_v<T>)
        return static_cast<std::int64_t>(*v);
    else
        return Verdi(*v);
}

// The SQLite error text, as the service reports it ("UNIQUE constraint failed: kunde.nummer").
class SqlFeil : public std::runtime_error {
public:
    SqlFeil(const std::string& melding, int kode) : std::runtime_error(melding), kode_(kode) {}
    int kode() const { return kode_; }

private:
    int kode_;
};

// Where a stored value was read: its table and column, and its row's id when the statement
// selected that too. The table is empty for a computed column.
struct Kilde {
    std::string tabell;
    std::string kolonne;
    std::optional<std::int64_t> id;
};

// The table and column each result column of a statement comes from (empty when computed).
struct Kolonneopphav {
    std::string tabell;
    std::string kolonne;
};

class Rad {
public:
    Rad(std::shared_ptr<const std::vector<std::string>> kolonner, std::vector<Verdi> verdier,
        std::shared_ptr<const std::vector<Kolonneopphav>> opphav = nullptr)
        : kolonner_(std::move(kolonner)), opphav_(std::move(opphav)), verdier_(std::move(verdier)) {}

    bool har(std::string_view kolonne) const { return indeks(kolonne).has_value(); }
    const Verdi& verdi(std::string_view kolonne) const;  // monostate when the column is absent
    const Verdi& verdi(std::size_t i) const { return verdier_.at(i); }
    std::size_t antall() const { return verdier_.size(); }
    const std::vector<std::string>& kolonner() const { return *kolonner_; }

    bool erNull(std::string_view kolonne) const;
    // NULL reads as the empty text, 0 or 0.0; numbers are converted as SQLite would show them.
    std::string tekst(std::string_view kolonne) const;
    std::optional<std::string> valgfriTekst(std::string_view kolonne) const;
    std::int64_t heltall(std::string_view kolonne) const;
    std::optional<std::int64_t> valgfrittHeltall(std::string_view kolonne) const;
    double flyttall(std::string_view kolonne) const;
    // A 0/1 flag: true for any non-zero, non-empty value.
    bool flagg(std::string_view kolonne) const;
    // For messages about a value that cannot be read.
    Kilde kilde(std::string_view kolonne) const;

private:
    std::optional<std::size_t> indeks(std::string_view kolonne) const;
    std::shared_ptr<const std::vector<std::string>> kolonner_;
    std::shared_ptr<const std::vector<Kolonneopphav>> opphav_;
    std::vector<Verdi> verdier_;
};

// A row of a statement being stepped, read straight from SQLite's buffer; valid only inside the
// callback of `forHverRad`. For reads too large to copy into Rad objects first.
class Radvisning {
public:
    explicit Radvisning(sqlite3_stmt* s) : s_(s) {}
    // NULL, INTEGER, REAL, TEXT or BLOB; text and bytes are views into the buffer.
    using Verdi = std::variant<std::monostate, std::int64_t, double, std::string_view, std::span<const std::uint8_t>>;
    Verdi verdi(int kolonne) const;
    std::int64_t heltall(int kolonne) const;
    // For messages about a value that cannot be read; the row's id is read from idKolonne.
    Kilde kilde(int kolonne, int idKolonne) const;

private:
    sqlite3_stmt* s_;
};

struct KjorResultat {
    std::int64_t rowsAffected = 0;
    std::int64_t lastInsertId = 0;
};

class Tilkobling {
public:
    // Opens (creating when absent) with foreign keys on and a 5-second busy timeout.
    static std::unique_ptr<Tilkobling> aapne(const std::filesystem::path& fil);
    // The same settings, but fails instead of creating a file that is not there.
    static std::unique_ptr<Tilkobling> aapneEksisterende(const std::filesystem::path& fil);
    static std::unique_ptr<Tilkobling> iMinnet();
    ~Tilkobling();
    Tilkobling(const Tilkobling&) = delete;
    Tilkobling& operator=(const Tilkobling&) = delete;

    KjorResultat kjor(std::string_view sql, const Verdier& verdier = {});
    std::vector<Rad> hent(std::string_view sql, const Verdier& verdier = {});
    std::optional<Rad> hentEn(std::string_view sql, const Verdier& verdier = {});
    // Steps through the rows without copying them; the connection stays locked until the last.
    void forHverRad(std::string_view sql, const Verdier& verdier, const std::function<void(const Radvisning&)>& hver);
    // Runs a script of several statements without placeholders (migrations, pragmas).
    void kjorSkript(std::string_view sql);

    bool iTransaksjon() const;
    const std::filesystem::path& fil() const { return fil_; }
    sqlite3* raa() { return db_; }
    // Serialises use of the connection from several threads; taken by every call above.
    std::recursive_mutex& laas() { return laas_; }

    // Read-only connections to the same file, for `Lesere`: kept between uses and closed before
    // this one, so this connection is the file's last and cleans up its log as it closes. A
    // database in memory has none (`kanHaLesere`).
    bool kanHaLesere() const;
    std::unique_ptr<Tilkobling> taLeser();
    void leverLeser(std::unique_ptr<Tilkobling> leser);

private:
    Tilkobling(sqlite3* db, std::filesystem::path fil) : db_(db), fil_(std::move(fil)) {}
    static std::unique_ptr<Tilkobling> aapneMed(const std::filesystem::path& fil, int flagg);
    sqlite3* db_;
    std::filesystem::path fil_;
    mutable std::recursive_mutex laas_;
    std::mutex leserLaas_;
    std::vector<std::unique_ptr<Tilkobling>> ledigeLesere_;
};

// One unit of work: BEGIN IMMEDIATE at the outermost level (so numbers taken as "highest plus
// one" cannot clash with another writer), a SAVEPOINT when nested. Rolled back unless committed.
class Transaksjon {
public:
    explicit Transaksjon(Tilkobling& db);
    ~Transaksjon();
    Transaksjon(const Transaksjon&) = delete;
    Transaksjon& operator=(const Transaksjon&) = delete;
    void commit();

private:
    Tilkobling& db_;
    std::unique_lock<std::recursive_mutex> laas_;
    std::string navn_;  // empty at the outermost level
    bool ferdig_ = false;
};

// Ends a read begun with BEGIN. Nothing was written, so a COMMIT that fails only needs a ROLLBACK.
void avsluttLesing(Tilkobling& db) noexcept;

// Several reads that must agree: one snapshot of the file from the first read to the end, so a
// writer in another process (the assistant's connector) cannot land between them. Inside a
// transaction it adds nothing; that one is a snapshot already.
class Lesetransaksjon {
public:
    explicit Lesetransaksjon(Tilkobling& db);
    ~Lesetransaksjon();
    Lesetransaksjon(const Lesetransaksjon&) = delete;
    Lesetransaksjon& operator=(const Lesetransaksjon&) = delete;

private:
    Tilkobling& db_;
    std::unique_lock<std::recursive_mutex> laas_;
    bool egen_ = false;
};

}  // namespace brakvo::db
