/*
 * Gives a test class its own temporary database with a small chart of accounts, and short calls to
 * fill and inspect it. The constructor fixes the clock before it inserts the accounts, and the
 * destructor lets the clock go again. The row ids returned by kunde and prosjekt are passed on to
 * faktura, which stores through the production FakturaDb on the same connection and clock. The
 * readers go back to the tables by voucher number, so a test compares what was really written.
 * Faults set up with feilVedOppdatering last until fjernFeil is called for the same table.
 */
#pragma once
// A migrated database with the accounts the postings use (the VAT accounts inactive, as the
// standard chart seeds them), a fixed clock, and readers that show a voucher as its postings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/FakturaDb.h"
#include "grunn/Klokke.h"
#include "support/TempDb.h"

namespace brakvo::test {

// Amounts are text so that they reach Desimal without passing through a double. The discount may
// be left out: {"2", "100", "25"} is two units at 100 with a rate of 25 and no discount.
struct Linje {
    const char* antall;
    const char* pris;
    const char* sats;
    const char* rabatt = "0";
};

// One voucher line as the books show it: account number, debit, credit, text, VAT code.
struct Postering {
    std::int64_t konto;
    // Kept as the stored text and compared as text, so "100" and "100.00" count as different
    // postings.
    std::string debet;
    std::string kredit;
    std::string tekst;
    std::int64_t mvaKode = 0;
    friend bool operator==(const Postering&, const Postering&) = default;
    // GoogleTest finds this by argument-dependent lookup and uses it in failure messages, which
    // would otherwise show the raw bytes of the struct.
    friend void PrintTo(const Postering& p, std::ostream* os) {
        *os << p.konto << " D " << p.debet << " K " << p.kredit << " \"" << p.tekst << "\" mva " << p.mvaKode;
    }
};

class BokforingFixtur : public ::testing::Test {
protected:
    explicit BokforingFixtur(TempDb::Modus modus = TempDb::BareFil);
    ~BokforingFixtur() override;

    db::Tilkobling& db() { return tdb_.db(); }
    grunn::Klokke& klokke() { return tdb_.klokke(); }
    const std::filesystem::path& fil() const { return tdb_.fil(); }
    void settIDag(const char* isoTidspunkt);

    void slettKonto(int nummer);
    std::int64_t kunde(const std::string& navn);
    std::int64_t faktura(const std::string& dato, std::optional<std::int64_t> kundeId, const std::vector<Linje>& linjer,
                         std::optional<std::int64_t> prosjektId = std::nullopt);
    data::Faktura hentFaktura(std::int64_t id);
    std::int64_t prosjekt(const std::string& navn);

    std::vector<Postering> posteringer(const std::string& bilagsnummer);
    std::optional<db::Rad> bilag(const std::string& nummer);
    std::int64_t antall(const char* tabell);
    // Makes every UPDATE of the table fail, as a broken disk or a lost lock would.
    void feilVedOppdatering(const char* tabell);
    void fjernFeil(const char* tabell);

private:
    TempDb tdb_;
};

namespace fixtur {
// The account class has no field here, since the constructor derives it from the number.
struct Standardkonto {
    int nummer;
    const char* navn;
    int mvaKode;
    bool aktiv;
};
// The VAT accounts start inactive in the standard chart; the postings must find them anyway.
constexpr Standardkonto kKontoer[] = {
    {1500, "Kundefordringer", 0, true},   {1920, "Bankinnskudd", 0, true},         {1930, "Sparekonto", 0, true},
    {2060, "Privatuttak", 0, true},       {2700, "Utgående MVA 25%", 0, false},    {2701, "Utgående MVA 15%", 0, false},
    {2702, "Utgående MVA 12%", 0, false}, {3000, "Salgsinntekt 25%", 3, true},     {3100, "Salgsinntekt 15%", 31, true},
    {3150, "Salgsinntekt 12%", 32, true}, {3200, "Salgsinntekt fritatt", 5, true}, {7140, "Reisekostnad", 0, true},
};
}  // namespace fixtur

inline BokforingFixtur::BokforingFixtur(TempDb::Modus modus) : tdb_(modus) {
    settIDag("2026-03-15T10:00:00Z");
    for (const auto& k : fixtur::kKontoer)
        db().kjor("INSERT INTO konto (nummer, navn, klasse, mva_kode, aktiv) VALUES ($1, $2, $3, $4, $5)",
                  {std::int64_t{k.nummer}, std::string(k.navn), std::int64_t{k.nummer / 1000}, std::int64_t{k.mvaKode},
                   db::flagg(k.aktiv)});
}

// Runs before tdb_ is destroyed, so the clock can still be reached when it is released.
inline BokforingFixtur::~BokforingFixtur() { tdb_.klokke().settFast(std::nullopt); }

// May be called again in the middle of a test to move the day; the constructor's date is only the
// starting point.
inline void BokforingFixtur::settIDag(const char* isoTidspunkt) {
    tdb_.klokke().settFast(grunn::klokke::lesIso(isoTidspunkt));
}

// Lets a test see what happens when an account is missing. A number that no account has deletes
// nothing.
inline void BokforingFixtur::slettKonto(int nummer) {
    db().kjor("DELETE FROM konto WHERE nummer = $1", {std::int64_t{nummer}});
}

// Customer numbers continue from the highest in the table, with 1000 as the floor when it is
// empty: the first customer gets 1001, the next 1002. The value returned is the row id, not this
// number.
inline std::int64_t BokforingFixtur::kunde(const std::string& navn) {
    return db()
        .kjor(
            "INSERT INTO kunde (nummer, navn, opprettet) VALUES ((SELECT COALESCE(MAX(nummer), 1000) + 1 FROM kunde), "
            "$1, '2026-01-01T00:00:00.000Z')",
            {navn})
        .lastInsertId;
}

inline std::int64_t BokforingFixtur::prosjekt(const std::string& navn) {
    return db()
        .kjor("INSERT INTO prosjekter (navn, opprettet) VALUES ($1, '2026-01-01T00:00:00.000Z')", {navn})
        .lastInsertId;
}

inline std::int64_t BokforingFixtur::faktura(const std::string& dato, std::optional<std::int64_t> kundeId,
                                             const std::vector<Linje>& linjer, std::optional<std::int64_t> prosjektId) {
    data::Faktura f;
    f.kundeId = kundeId;
    f.fakturadato = dato;
    // Due the same day, so a test that moves the clock past the invoice date also moves it past
    // the due date.
    f.forfallsdato = dato;
    f.notat = "Takk for handelen";
    f.vaarReferanse = "Ola";
    f.prosjektId = prosjektId;
    std::vector<data::Fakturalinje> ls;
    for (const auto& l : linjer) {
        data::Fakturalinje fl;
        fl.beskrivelse = "Arbeid";
        fl.antall = grunn::Desimal::fraTekst(l.antall);
        fl.prisPerEnhet = grunn::Desimal::fraTekst(l.pris);
        fl.mvaSats = grunn::Desimal::fraTekst(l.sats);
        fl.rabattProsent = grunn::Desimal::fraTekst(l.rabatt);
        ls.push_back(fl);
    }
    return data::FakturaDb(db(), tdb_.klokke()).opprett(f, ls).id;
}

inline data::Faktura BokforingFixtur::hentFaktura(std::int64_t id) {
    auto f = data::FakturaDb(db(), tdb_.klokke()).finn(id);
    // Throws rather than handing back an empty value, so the test stops with the missing id in the
    // message.
    if (!f) throw std::runtime_error("ingen faktura " + std::to_string(id));
    return *f;
}

inline std::vector<Postering> BokforingFixtur::posteringer(const std::string& bilagsnummer) {
    std::vector<Postering> ut;
    // Ordered by row id, so lines come in the order they were inserted and a comparison also
    // checks that order. The left join keeps a line whose account is gone, and an unknown voucher
    // number gives an empty list.
    for (const auto& r : db().hent("SELECT k.nummer, l.debet, l.kredit, l.beskrivelse, l.mva_kode FROM bilagslinje l "
                                   "JOIN bilag b ON b.id = l.bilag_id LEFT JOIN konto k ON k.id = l.konto_id "
                                   "WHERE b.nummer = $1 ORDER BY l.id",
                                   {bilagsnummer}))
        ut.push_back(
            {r.heltall("nummer"), r.tekst("debet"), r.tekst("kredit"), r.tekst("beskrivelse"), r.heltall("mva_kode")});
    return ut;
}

inline std::optional<db::Rad> BokforingFixtur::bilag(const std::string& nummer) {
    return db().hentEn("SELECT * FROM bilag WHERE nummer = $1", {nummer});
}

inline std::int64_t BokforingFixtur::antall(const char* tabell) {
    // A table name cannot be a bound parameter, hence the concatenation. COUNT gives one row even
    // for an empty table, so the result can be read straight away.
    return db().hentEn(std::string("SELECT COUNT(*) AS n FROM ") + tabell)->heltall("n");
}

inline void BokforingFixtur::feilVedOppdatering(const char* tabell) {
    // The trigger fires per row, so an UPDATE that matches no row still succeeds, as do inserts
    // and deletes. ABORT undoes the failing statement but leaves an open transaction for the
    // caller to roll back. The name is built from the table, giving test_feil_bilag for bilag, so
    // a second call before fjernFeil fails.
    db().kjorSkript(std::string("CREATE TRIGGER test_feil_") + tabell + " BEFORE UPDATE ON " + tabell +
                    " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;");
}

inline void BokforingFixtur::fjernFeil(const char* tabell) {
    db().kjorSkript(std::string("DROP TRIGGER test_feil_") + tabell + ";");
}

// Expects a call to throw E with this message and kode.
template <class E, class F>
void forventFeil(F&& f, const std::string& melding, const std::string& kode) {
    // Only E is caught; another exception type escapes to GoogleTest and fails the test there. The
    // checks are non-fatal, so the test goes on after a mismatch.
    try {
        f();
        ADD_FAILURE() << "ingen feil, ventet: " << melding;
    } catch (const E& e) {
        EXPECT_EQ(e.what(), melding);
        EXPECT_EQ(e.kode(), kode) << melding;
    }
}

}  // namespace brakvo::test
