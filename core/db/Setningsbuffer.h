#pragma once
// The statements of one connection, prepared once and kept by their SQL text: an import runs the
// same few inserts hundreds of thousands of times, and preparing one costs more than running it.
// A statement is lent out whole and taken back reset with its values cleared, so a kept statement
// holds no read open and nothing of its last caller. The same text asked for while its statement
// is lent (a statement run from inside the rows of another) gets one of its own. Only the most
// recently used texts are kept, so SQL built with its values written in cannot grow the buffer.
// SQLite prepares a kept statement again by itself when the schema changes; `toem` drops them all
// for a caller that changes the schema (a migration, a restore) so nothing of the old one stays.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace brakvo::db {

class Setningsbuffer {
public:
    static constexpr std::size_t kMestBeholdt = 64;

    // The buffer of this connection, made on first use.
    static Setningsbuffer& av(sqlite3* db);
    // Called as a connection closes, before SQLite closes it: its statements are finalised.
    static void glemTilkobling(sqlite3* db);

    explicit Setningsbuffer(sqlite3* db) : db_(db) {}
    ~Setningsbuffer();
    Setningsbuffer(const Setningsbuffer&) = delete;
    Setningsbuffer& operator=(const Setningsbuffer&) = delete;

    // A prepared statement, handed back to the buffer as it goes.
    class Laan {
    public:
        Laan(Laan&& annen) noexcept;
        Laan(const Laan&) = delete;
        Laan& operator=(const Laan&) = delete;
        Laan& operator=(Laan&&) = delete;
        ~Laan();
        sqlite3_stmt* setning() const { return s_; }

    private:
        friend class Setningsbuffer;
        Laan(Setningsbuffer* eier, std::string sql, sqlite3_stmt* s, std::uint64_t generasjon)
            : eier_(eier), sql_(std::move(sql)), s_(s), generasjon_(generasjon) {}
        Setningsbuffer* eier_;
        std::string sql_;
        sqlite3_stmt* s_;
        std::uint64_t generasjon_;
    };

    // The statement for `sql`, kept or newly prepared; an SQL error is thrown as SqlFeil.
    Laan laan(std::string_view sql);
    // Finalises every kept statement; one lent out now is finalised when it comes back.
    void toem();
    std::size_t antallBeholdt() const { return poster_.size(); }

private:
    struct Post {
        std::string sql;
        sqlite3_stmt* s;
    };
    void taTilbake(std::string sql, sqlite3_stmt* s, std::uint64_t generasjon) noexcept;

    sqlite3* db_;
    std::uint64_t generasjon_ = 0;
    std::list<Post> poster_;  // most recently used first
    std::unordered_map<std::string_view, std::list<Post>::iterator> indeks_;
};

}  // namespace brakvo::db
