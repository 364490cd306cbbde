// Rows the assistant's connector program writes can hold a value no screen could have saved: the
// screens still list them, showing what is damaged, their posting is refused, such a draft can
// always be discarded, and a voucher draft is approved only as every voucher is written (a real
// date in its year, readable amounts inside the bound).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "support/KommandoTest.h"

namespace {

// Puts draft rows into the database with plain SQL, past the commands' own checks, and then drives
// the commands that list, approve, discard and post them. A draft has two halves: the record
// itself, and an ai_aktivitet row that points at it through the reference column of its kind.
// lagUtkast builds a healthy record, utkast announces it, an UPDATE spoils one column, and
// skadeIListen fetches the damage the listing reports. SetUp has to seed first, because the
// voucher lines pick their accounts from konto by number, and such an INSERT ... SELECT adds no
// line when the account is absent.
class SkadedeRader : public brakvo::test::KommandoTest {
protected:
    void SetUp() override {
        KommandoTest::SetUp();
        ok("seed.seedHvisTom");
    }
    // The returned id has meaning only right after an INSERT that added a row; the callers that
    // run an UPDATE ignore it. The SQL is run as written, so a caller must bring its own quotes,
    // which is also what lets a test store text or a blob in a column meant for a figure.
    std::int64_t kjor(const std::string& sql) {
        auto leie = db();
        return leie->kjor(sql).lastInsertId;
    }
    // Leaves status out of the INSERT, so the row starts with what the schema gives it. The id is
    // read back as the highest in the table, which holds as long as nothing else adds an activity
    // between the two statements.
    std::int64_t utkast(const char* type, const char* refKolonne, std::int64_t ref) {
        kjor(std::string("INSERT INTO ai_aktivitet (type, tittel, opprettet, ") + refKolonne + ") VALUES ('" + type +
             "', 'Utkast', '2026-03-02T00:00:00.000Z', " + std::to_string(ref) + ")");
        auto leie = db();
        return leie->hentEn("SELECT MAX(id) AS id FROM ai_aktivitet")->heltall("id");
    }
};

TEST_F(SkadedeRader, ADraftWithAnUnreadableFigureCanStillBeDiscarded) {
    // The line below and the three references further down say id 1 outright. That works because
    // these tables are empty after seeding, so each INSERT makes the first row of its table.
    kjor(
        "INSERT INTO faktura (nummer, fakturadato, forfallsdato, opprettet) VALUES (1001, '2026-03-01', "
        "'2026-03-15', 'x')");
    kjor("INSERT INTO fakturalinje (faktura_id, beskrivelse, antall, pris_per_enhet) VALUES (1, 'Arbeid', 'x', '100')");
    kjor(
        "INSERT INTO fast_kostnad (navn, beloep, konto_nr, neste_forfall, aktiv, opprettet) VALUES ('Husleie', "
        "'abc', 6300, '2026-03-01', 0, 'x')");
    kjor(
        "INSERT INTO kjorebok (dato, fra, til, formal, kilometer, sats, beloep, opprettet) VALUES ('2026-03-01', "
        "'Oslo', 'Drammen', 'Kunde', 'ti', '3.50', '35', 'x')");
    const std::int64_t utkastene[] = {utkast("faktura_utkast", "ref_faktura_id", 1),
                                      utkast("fast_kostnad_utkast", "ref_fast_kostnad_id", 1),
                                      utkast("kjorebok_utkast", "ref_kjoring_id", 1)};
    // The discard must find and remove the record without needing 'x', 'abc' or 'ti' as a number.
    for (const auto id : utkastene) ok("aiAktivitetDb.forkast", {{"id", id}});
    auto leie = db();
    // Counts fakturalinje as well as the heads, so that an invoice removed without its line fails
    // here. The three activity rows are not deleted but stay as forkastet.
    for (const char* tabell : {"faktura", "fakturalinje", "fast_kostnad", "kjorebok"})
        EXPECT_EQ(leie->hentEn(std::string("SELECT COUNT(*) AS n FROM ") + tabell)->heltall("n"), 0) << tabell;
    EXPECT_EQ(leie->hentEn("SELECT COUNT(*) AS n FROM ai_aktivitet WHERE status = 'forkastet'")->heltall("n"), 3);
}

TEST_F(SkadedeRader, AVoucherDraftIsApprovedOnlyWithARealDateInItsYearAndSaneAmounts) {
    // Each case breaks one rule and keeps the others. The second has a real date, but 2025-12-31
    // lies outside regnskapsaar 2026; the last two have a date in the year, so only the amount can
    // be refused. 99999999999999 reads well as a number but has 14 digits, above 10^13.
    const struct {
        const char* dato;
        int aar;
        const char* debet;
        const char* kode;
    } tilfeller[] = {
        {"ikke-dato", 2026, "400", "ugyldig_dato"},
        {"2025-12-31", 2026, "400", "feil_regnskapsaar"},
        {"2026-03-02", 2026, "abc", "skadet"},
        {"2026-03-02", 2026, "99999999999999", "utenfor_grense"},
    };
    // Serves as sequence number, as part of the voucher number and as the voucher's row id. The
    // third use needs bilag to be empty at the start and each round to add exactly one voucher:
    // round 2 writes '2-2026' and hangs its lines on bilag_id 2.
    std::int64_t n = 0;
    for (const auto& t : tilfeller) {
        ++n;
        kjor(
            "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet) VALUES ('" +
            std::to_string(n) + "-2026', " + std::to_string(n) + ", " + std::to_string(t.aar) + ", '" + t.dato +
            "', 'Papir', 0, 'x')");
        kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT " + std::to_string(n) + ", id, '" +
             t.debet + "', '0' FROM konto WHERE nummer = 6800");
        // The same value goes on the credit side, so debit and credit agree and a lack of balance
        // cannot be the reason for the refusal.
        kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT " + std::to_string(n) +
             ", id, '0', '" + t.debet + "' FROM konto WHERE nummer = 1920");
        const auto aktivitet = utkast("bilag_kvittering", "ref_bilag_id", n);
        const Json svar = feil("aiAktivitet.godkjenn", {{"id", aktivitet}});
        EXPECT_EQ(svar["kode"], t.kode) << t.dato << " " << t.debet << ": " << svar.dump();
        auto leie = db();
        // The error code alone would not reveal a voucher marked as posted before the refusal
        // came, so the row is read back.
        EXPECT_EQ(leie->hentEn("SELECT postert FROM bilag WHERE id = $1", {n})->heltall("postert"), 0) << t.dato;
    }
}

using Json = brakvo::commands::Json;

// The type and the reference column of the row that announces a draft of each kind.
const std::map<std::string, std::pair<const char*, const char*>> kUtkastrader{
    {"faktura", {"faktura_utkast", "ref_faktura_id"}},
    {"fast", {"fast_kostnad_utkast", "ref_fast_kostnad_id"}},
    {"kjorebok", {"kjorebok_utkast", "ref_kjoring_id"}},
    {"bilag", {"bilag_kvittering", "ref_bilag_id"}},
};

// The draft of each kind as the connector writes it, healthy; returns the ids of its rows by table.
std::map<std::string, std::int64_t> lagUtkast(const std::string& art,
                                              const std::function<std::int64_t(const std::string&)>& kjor) {
    // The order of this map is part of the result: callers take begin() as the head record. It
    // holds because "bilag" is a prefix of "bilagslinje" and "faktura" of "fakturalinje", and a
    // prefix sorts first. An unordered map, or a further table whose name sorts before the head's,
    // would send them to the wrong row.
    std::map<std::string, std::int64_t> id;
    if (art == "faktura") {
        // Takes the next free number, 1001 in an empty table, so that several drafts can stand in
        // the same database.
        id["faktura"] = kjor(
            "INSERT INTO faktura (nummer, fakturadato, forfallsdato, opprettet) SELECT COALESCE(MAX(nummer), 1000) + "
            "1, "
            "'2026-03-01', '2026-03-15', 'x' FROM faktura");
        id["fakturalinje"] = kjor(
            "INSERT INTO fakturalinje (faktura_id, beskrivelse, antall, pris_per_enhet, mva_sats, rabatt_prosent) "
            "VALUES (" +
            std::to_string(id["faktura"]) + ", 'Arbeid', '2', '500', '25', '0')");
    } else if (art == "fast") {
        id["fast_kostnad"] = kjor(
            "INSERT INTO fast_kostnad (navn, beloep, mva_sats, konto_nr, neste_forfall, aktiv, opprettet) VALUES "
            "('Husleie', '1000', '25', 6300, '2026-03-01', 0, 'x')");
    } else if (art == "kjorebok") {
        // The figures agree with each other: 40 km at 3.50 is 140, the sum a later test expects
        // for a healthy trip.
        id["kjorebok"] = kjor(
            "INSERT INTO kjorebok (dato, fra, til, formal, kilometer, sats, beloep, opprettet) VALUES ('2026-03-01', "
            "'Oslo', 'Drammen', 'Kunde', '40', '3.50', '140', 'x')");
    } else {
        // Number and sequence are both worked out from the highest sequence so far: an empty table
        // gives 1 and '1-2026', the next voucher 2 and '2-2026'. The parentheses finish the
        // addition before || joins it to the text.
        id["bilag"] = kjor(
            "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet) SELECT "
            "(COALESCE(MAX(sekvensnummer), 0) + 1) || '-2026', COALESCE(MAX(sekvensnummer), 0) + 1, 2026, "
            "'2026-03-02', 'Papir', 0, 'x' FROM bilag");
        const std::string b = std::to_string(id["bilag"]);
        // Only the id of this debit line is kept. A case that damages kredit therefore spoils the
        // '0' on the 6800 line, not the 400 on the 1920 line.
        id["bilagslinje"] = kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT " + b +
                                 ", id, '400', '0' FROM konto WHERE nummer = 6800");
        kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) SELECT " + b +
             ", id, '0', '400' FROM konto WHERE nummer = 1920");
    }
    return id;
}

// The damage the screen of the draft's kind shows for its record.
Json skadeIListen(const std::string& art, std::int64_t id, const std::function<Json(const char*, const Json&)>& ok) {
    // The id sits at a different depth in each reply, so every caller passes its own way of
    // reading it.
    const auto finn = [&](const Json& liste, const auto& idAv) -> Json {
        for (const auto& e : liste)
            if (idAv(e) == id) return e;
        return nullptr;
    };
    if (art == "faktura") {
        const Json rad = finn(ok("fakturaListe.liste", Json::object())["treff"],
                              [](const Json& e) { return e["faktura"]["id"].get<std::int64_t>(); });
        // Looked at only for a damaged invoice, since a healthy one has a real total.
        if (rad["skade"].is_string()) {
            EXPECT_EQ(rad["totalsum"], "0") << "a damaged invoice sums nowhere";
        }
        return rad["skade"];
    }
    if (art == "fast")
        return finn(ok("fasteKostnader.oversikt", Json::object())["kostnader"],
                    [](const Json& e) { return e["kostnad"]["id"].get<std::int64_t>(); })["kostnad"]["skade"];
    // The list is asked for by year, so a trip whose date was spoiled to '2026-ti-01' must still
    // turn up under 2026.
    if (art == "kjorebok")
        return finn(ok("kjorebok.liste", {{"aar", 2026}})["turer"],
                    [](const Json& e) { return e["id"].get<std::int64_t>(); })["skade"];
    // A voucher's damage, or else the first of its lines'.
    Json skade =
        finn(ok("bilagDb.alle", Json::object()), [](const Json& e) { return e["id"].get<std::int64_t>(); })["skade"];
    // Lines come in a reply of their own. The null check lets the voucher's own damage win and,
    // after that, keeps a later line from replacing the first one found.
    const Json linjer = ok("bilagDb.linjer", {{"bilagId", id}});
    for (const auto& l : linjer)
        if (skade.is_null()) skade = l["skade"];
    return skade;
}

TEST_F(SkadedeRader, ADamagedDraftIsListedWithItsDamageRefusedWhenApprovedAndDiscardable) {
    // verdi is pasted into the UPDATE as it stands, which is why the texts carry their own quotes
    // and the blobs are written X'..'. Some values look nearly right: '12,50' has a decimal comma,
    // and '2026-02-30' has the form of a date but is no day in the calendar. The voucher's date is
    // the one case with another code, the same ugyldig_dato as in the voucher test above.
    const struct {
        const char* art;
        const char* tabell;
        const char* kolonne;
        const char* verdi;  // SQL literal as the connector wrote it
        const char* kode;   // of the approval's refusal
    } tilfeller[] = {
        {"faktura", "fakturalinje", "antall", "'x'", "skadet"},
        {"faktura", "fakturalinje", "pris_per_enhet", "'12,50'", "skadet"},
        {"faktura", "fakturalinje", "mva_sats", "X'FF00'", "skadet"},
        {"faktura", "fakturalinje", "rabatt_prosent", "''", "skadet"},
        {"faktura", "faktura", "fakturadato", "'ikke-dato'", "skadet"},
        {"faktura", "faktura", "forfallsdato", "'2026-02-30'", "skadet"},
        {"fast", "fast_kostnad", "beloep", "'abc'", "skadet"},
        {"fast", "fast_kostnad", "mva_sats", "'25 %'", "skadet"},
        {"fast", "fast_kostnad", "neste_forfall", "'neste mnd'", "skadet"},
        {"kjorebok", "kjorebok", "kilometer", "'ti'", "skadet"},
        {"kjorebok", "kjorebok", "sats", "'3,50'", "skadet"},
        {"kjorebok", "kjorebok", "beloep", "X'00'", "skadet"},
        {"kjorebok", "kjorebok", "dato", "'2026-ti-01'", "skadet"},
        {"bilag", "bilagslinje", "debet", "'abc'", "skadet"},
        {"bilag", "bilagslinje", "kredit", "'1.2.3'", "skadet"},
        {"bilag", "bilag", "dato", "'ikke-dato'", "ugyldig_dato"},
    };
    // The helpers are free functions and cannot reach the fixture's protected members, so they are
    // handed these two lambdas.
    const auto kjorSql = [this](const std::string& sql) { return kjor(sql); };
    const auto okKall = [this](const char* navn, const Json& args) { return ok(navn, args); };
    for (const auto& t : tilfeller) {
        const std::string hva = std::string(t.tabell) + "." + t.kolonne + " = " + t.verdi;
        auto id = lagUtkast(t.art, kjorSql);
        const std::int64_t ref = id.begin()->second;  // the table names sort the head before its lines
        const auto& [type, refKolonne] = kUtkastrader.at(t.art);
        const auto aktivitet = utkast(type, refKolonne, ref);
        // Damages the row of the named table, which need not be the one the activity points at:
        // for fakturalinje.antall the line is changed while the reference is to the invoice. The
        // damage thus has to be found through the head.
        kjor(std::string("UPDATE ") + t.tabell + " SET " + t.kolonne + " = " + t.verdi +
             " WHERE id = " + std::to_string(id[t.tabell]));

        // The screens read: the start screen, the draft's own list and the drafts panel.
        ok("dashboard.oversikt");
        const Json skade = skadeIListen(t.art, ref, okKall);
        // Stops the test here if there is no text, because the next check reads skade as a string
        // and would throw.
        ASSERT_TRUE(skade.is_string()) << hva;
        EXPECT_NE(skade.get<std::string>().find(std::string(t.tabell) + "." + t.kolonne), std::string::npos)
            << hva << ": " << skade;
        // Stays null if the panel does not hold the draft. Its "skade" is then null too and
        // differs from the text, so a missing row fails the comparison below.
        Json panelrad;
        const Json panel = ok("aiAktivitet.panel");
        for (const auto& r : panel["rader"])
            if (r["id"] == aktivitet) panelrad = r;
        EXPECT_EQ(panelrad["skade"], skade) << hva;

        // The approval is refused and leaves the draft waiting.
        const Json svar = feil("aiAktivitet.godkjenn", {{"id", aktivitet}});
        EXPECT_EQ(svar["kode"], t.kode) << hva << ": " << svar.dump();
        {
            // The inner scope lets go of leie before the discard command runs.
            auto leie = db();
            EXPECT_EQ(leie->hentEn("SELECT status FROM ai_aktivitet WHERE id = $1", {aktivitet})->tekst("status"),
                      "venter_bruker")
                << hva;
            // Counts posted vouchers of every kind of draft, since approving an invoice, a cost or
            // a trip must not leave one behind either.
            EXPECT_EQ(leie->hentEn("SELECT COUNT(*) AS n FROM bilag WHERE postert = 1")->heltall("n"), 0) << hva;
        }

        // Discarding it works.
        ok("aiAktivitetDb.forkast", {{"id", aktivitet}});
        auto leie = db();
        const std::string hode = id.begin()->first;
        // A voucher counts as gone once slettet_tidspunkt is set, even if its row is still there.
        // For the other kinds the row itself must be gone.
        const char* igjen =
            hode == "bilag" ? "SELECT COUNT(*) AS n FROM bilag WHERE id = $1 AND slettet_tidspunkt IS NULL" : nullptr;
        const std::string sql = igjen ? igjen : "SELECT COUNT(*) AS n FROM " + hode + " WHERE id = $1";
        EXPECT_EQ(leie->hentEn(sql, {ref})->heltall("n"), 0) << hva;
    }
}

TEST_F(SkadedeRader, AHealthyRecordReadsWithoutDamageBesideADamagedOne) {
    const auto kjorSql = [this](const std::string& sql) { return kjor(sql); };
    const auto okKall = [this](const char* navn, const Json& args) { return ok(navn, args); };
    const struct {
        const char* art;
        const char* kolonne;  // of the head row
    } tilfeller[] = {{"faktura", "fakturadato"}, {"fast", "beloep"}, {"kjorebok", "kilometer"}, {"bilag", "dato"}};
    for (const auto& t : tilfeller) {
        const auto frisk = lagUtkast(t.art, kjorSql);
        // Copies the pair out of the map before the temporary map dies at the end of the
        // statement. Binding by reference here would leave tabell and id dangling.
        const auto [tabell, id] = *lagUtkast(t.art, kjorSql).begin();
        kjor("UPDATE " + tabell + " SET " + t.kolonne + " = 'x' WHERE id = " + std::to_string(id));
        // Both records are in the same listing, so this catches damage in one spilling over to its
        // neighbour.
        EXPECT_TRUE(skadeIListen(t.art, frisk.begin()->second, okKall).is_null()) << t.art;
        EXPECT_TRUE(skadeIListen(t.art, id, okKall).is_string()) << t.art;
    }
    // Only the healthy trip is offered for the collective posting, and it posts.
    const Json liste = ok("kjorebok.liste", {{"aar", 2026}});
    // Two trips exist, and both still have a readable beloep of 140; only kilometer was spoiled in
    // one. A sum of 280 would mean the damaged trip was counted.
    ASSERT_EQ(liste["ubokforte"].size(), 1u) << liste.dump();
    EXPECT_EQ(liste["sumTotalt"], "140") << liste.dump();
    ok("kjorebok.bokforSamlebilag", {{"aar", 2026}, {"kjoringIder", liste["ubokforte"]}});
}

TEST_F(SkadedeRader, AnActiveFixedCostWithAnUnreadableAmountIsNotPosted) {
    kjor(
        "INSERT INTO fast_kostnad (navn, beloep, konto_nr, neste_forfall, aktiv, opprettet) VALUES ('Husleie', "
        "'abc', 6300, '2026-03-01', 1, 'x')");
    // The run itself succeeds and reports the cost it could not post as an entry in feil, naming
    // the column. The voucher count at the end shows that no empty voucher was left behind.
    const Json kjoring = ok("fasteKostnader.bokfor");
    EXPECT_EQ(kjoring["antall"], 0);
    ASSERT_EQ(kjoring["feil"].size(), 1u) << kjoring.dump();
    EXPECT_NE(kjoring["feil"][0].get<std::string>().find("fast_kostnad.beloep"), std::string::npos) << kjoring.dump();
    auto leie = db();
    EXPECT_EQ(leie->hentEn("SELECT COUNT(*) AS n FROM bilag")->heltall("n"), 0);
}

}  // namespace
