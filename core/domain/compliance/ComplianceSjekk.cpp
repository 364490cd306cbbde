/*
 * Builds the compliance card by running one function per topic, each of which reads the database
 * or the backup status and returns a finished item with its status and text. kjorComplianceSjekk
 * counts the vouchers first, because the retention item needs that number, and then collects the
 * items in the order they are shown. The checks of documentation, balance and numbering look only
 * at posted vouchers outside the trash, while drafts get an item of their own. tilJson turns one
 * item into what the screen receives.
 */
#include "domain/compliance/ComplianceSjekk.h"

#include <chrono>
#include <map>

#include "data/poster/Radverdier.h"
#include "domain/faktura/Innbetalingstekst.h"
#include "grunn/Dato.h"
#include "grunn/Desimal.h"

namespace brakvo::compliance {

namespace {

constexpr const char* kLovdata = "https://lovdata.no";
// kLovdata is a compile-time constant, so it is ready when the links below are built during
// start-up.
LovLenke lenke(const char* tekst, const char* sti) { return {tekst, std::string(kLovdata) + sti}; }
const LovLenke kParagraf13 = lenke("Bokføringsloven §13", "/lov/2004-11-19-73/§13");
const LovLenke kParagraf7 = lenke("Bokføringsloven §7", "/lov/2004-11-19-73/§7");
const LovLenke kForskrift51 = lenke("Bokføringsforskriften §5-1", "/forskrift/2004-12-01-1558/§5-1");

// Vouchers the program made from its own records carry their documentation in those records and
// need no receipt: an invoice's booking (and a credit note's) by the number the invoice keeps, its
// payment by the text the payment gives it while the invoice is paid or credited, every reversal,
// and the vouchers that a depreciation, an accrual month or a trip points to. True for voucher `b`.
// The payment's invoice is looked up by the number its text holds (through the number's index),
// so the check stays one lookup a voucher however many invoices there are.
const std::string& trengerVedlegg() {
    // Built at the first call and kept, so the returned reference stays valid. The text is a bare
    // condition: the caller supplies the AND before it and must name the voucher table b.
    static const std::string sql = [] {
        // The number is cast to an integer for the lookup and compared as text afterwards. A text
        // of "012" would find invoice 12, but "12" is not "012", so it exempts nothing.
        const std::string nr = faktura::innbetalingsnummerSql("b.beskrivelse");
        return "b.reversering_av IS NULL"
               " AND NOT EXISTS (SELECT 1 FROM faktura f WHERE f.bilagsnummer = b.nummer)"
               " AND NOT EXISTS (SELECT 1 FROM faktura f WHERE f.nummer = CAST(" +
               nr + " AS INTEGER) AND CAST(f.nummer AS TEXT) = " + nr +
               " AND f.status IN ('betalt', 'kreditert'))"
               " AND NOT EXISTS (SELECT 1 FROM avskrivning a WHERE a.bilag_id = b.id)"
               " AND NOT EXISTS (SELECT 1 FROM periodisering_postering pp WHERE pp.bilag_id = b.id)"
               " AND NOT EXISTS (SELECT 1 FROM kjorebok k WHERE k.bilag_id = b.id)";
    }();
    return sql;
}

// Backups older than two start-up intervals mean the daily copy has stopped.
constexpr std::int64_t kGammelBackupTimer = 48;

// The query must name its column "antall"; no row counts as 0.
std::int64_t antall(db::Tilkobling& db, std::string_view sql) {
    auto r = db.hentEn(sql);
    return r ? r->heltall("antall") : 0;
}

// m is the number of vouchers outside the trash, drafts included, the same selection as the query
// for the oldest date below.
ComplianceSjekk oppbevaring(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t m) {
    const std::string tittel = "5-års oppbevaring (Bokføringsloven §13)";
    if (m == 0)
        return {tittel, "Du må oppbevare bilag, fakturaer og dokumentasjon i minst 5 år etter regnskapsårets utgang.",
                "info", "Du har ingen bilag enda — vil bli sjekket når du registrerer det første.", kParagraf13};
    // An aggregate without GROUP BY gives exactly one row, so the result can be dereferenced
    // directly.
    const std::string eldste =
        db.hentEn("SELECT MIN(dato) as eldste FROM bilag WHERE slettet_tidspunkt IS NULL")->tekst("eldste");
    // Stays "0" when the oldest date cannot be parsed.
    std::string aar = "0";
    if (auto d = grunn::Dato::prov(eldste)) {
        using namespace std::chrono;
        const auto fra = system_clock::time_point(days(d->dagnummer()));
        const auto dager = duration_cast<hours>(klokke.naa() - fra).count() / 24;
        // Whole years of 365 days, rounded down: 800 days give 2. A date ahead of the clock gives
        // 0 instead of a negative age.
        aar = std::to_string(dager < 0 ? 0 : dager / 365);
    }
    return {
        tittel, "Alle bilagene dine er lagret i den lokale databasen og inkludert i automatiske backups.", "ok",
        std::to_string(m) + " bilag bevart, eldste fra " + (eldste.empty() ? "—" : eldste) + " (" + aar + " år siden).",
        kParagraf13};
}

ComplianceSjekk dokumentasjon(db::Tilkobling& db) {
    const std::string posterte = " WHERE b.postert = 1 AND b.slettet_tidspunkt IS NULL AND " + trengerVedlegg();
    const std::int64_t p = antall(db, "SELECT COUNT(*) as antall FROM bilag b" + posterte);
    // The same filter with one more condition, so x can never exceed p.
    const std::int64_t x = antall(db, "SELECT COUNT(*) as antall FROM bilag b" + posterte +
                                          " AND NOT EXISTS (SELECT 1 FROM vedlegg v WHERE v.bilag_id = b.id)");
    // Also taken when no voucher needs a receipt, so p is above 0 from here on. At the limit
    // below, 3 of 10 is a warning (30 > 30 is false) and 4 of 10 an error (40 > 30).
    if (x == 0)
        return {"Bilag har dokumentasjon (Bokføringsforskriften §5-1)",
                "Hvert posterte bilag bør ha vedlegg (kvittering, faktura, kontrakt) som dokumenterer transaksjonen.",
                "ok", "Alle posterte bilag har minst ett vedlegg.", std::nullopt};
    // More than 30 % undocumented, counted in whole vouchers: x / p > 0.3 ⇔ 10x > 3p.
    return {"Bilag uten dokumentasjon",
            std::to_string(x) + " bilag mangler vedlegg. Skattemyndighetene kan kreve dokumentasjon ved kontroll.",
            10 * x > 3 * p ? "feil" : "advarsel",
            std::to_string(x) + " av " + std::to_string(p) +
                " posterte bilag mangler kvittering/faktura.\nBilag appen lager selv (faktura, innbetaling, "
                "kreditnota, avskrivning, periodisering, kjørebok og reverseringer) trenger ikke eget vedlegg.",
            kForskrift51};
}

ComplianceSjekk balanse(db::Tilkobling& db) {
    struct Sum {
        std::string nummer;
        grunn::Desimal debet, kredit;
    };
    // Keyed by voucher id, not by number, so vouchers of different years with the same number are
    // not added together.
    std::map<std::int64_t, Sum> summer;
    for (const auto& r :
         db.hent("SELECT b.id, b.nummer, l.debet, l.kredit FROM bilag b JOIN bilagslinje l ON l.bilag_id = b.id"
                 " WHERE b.postert = 1 AND b.slettet_tidspunkt IS NULL ORDER BY b.id")) {
        // The first line of a voucher creates its entry with zero sums. The join gives no row for
        // a voucher without lines, so such a voucher is not judged here.
        auto& s = summer[r.heltall("id")];
        s.nummer = r.tekst("nummer");
        s.debet += data::lesDesimal(r, "debet");
        s.kredit += data::lesDesimal(r, "kredit");
    }
    const grunn::Desimal toleranse = grunn::Desimal::fraTekst("0.01");
    // The pointers lead into the map, which must not be changed while they are in use.
    std::vector<const Sum*> skjeve;
    // A difference of exactly 0.01 passes in either direction; 0.02 is reported.
    for (const auto& [id, s] : summer)
        if ((s.debet - s.kredit).abs() > toleranse) skjeve.push_back(&s);
    if (skjeve.empty())
        return {"Dobbel bokføring — alle bilag balanserer",
                "Alle posterte bilag har Sum debet = Sum kredit. Dette er kjernen i regnskapsloven.", "ok",
                std::nullopt, std::nullopt};
    std::string detalj;
    // At most five vouchers are named, while the description gives the full count.
    for (std::size_t i = 0; i < skjeve.size() && i < 5; ++i) {
        if (i) detalj += "\n";
        detalj += "Bilag " + skjeve[i]->nummer + ": debet " + skjeve[i]->debet.medDesimaler(2) + " ≠ kredit " +
                  skjeve[i]->kredit.medDesimaler(2);
    }
    return {"Bilag som ikke balanserer",
            std::to_string(skjeve.size()) + " bilag har Debet ≠ Kredit. Disse bør rettes opp.", "feil", detalj,
            std::nullopt};
}

// Compares, year by year, how many vouchers there are with the span of their numbers. Posted
// vouchers in the trash are left out, so trashing one in the middle of the series shows up as a
// gap.
ComplianceSjekk bilagsserie(db::Tilkobling& db) {
    std::string hull;
    for (const auto& r :
         db.hent("SELECT regnskapsaar, COUNT(*) as antall, MIN(sekvensnummer) as lavest,"
                 " MAX(sekvensnummer) as hoyest FROM bilag WHERE postert = 1 AND slettet_tidspunkt IS NULL"
                 " GROUP BY regnskapsaar ORDER BY regnskapsaar")) {
        const auto n = r.heltall("antall"), lav = r.heltall("lavest"), hoy = r.heltall("hoyest");
        // With numbers 1 to 10 and 4 missing, the span is 10 - 1 + 1 = 10 but the count is 9, so
        // the year is listed.
        if (hoy - lav + 1 == n) continue;
        if (!hull.empty()) hull += ", ";
        hull += r.tekst("regnskapsaar") + ": " + std::to_string(n) + " bilag, men nummer " + std::to_string(lav) + "-" +
                std::to_string(hoy);
    }
    if (hull.empty())
        return {"Fortløpende bilagsserie (Bokføringsloven §7)",
                "Bilagsnummer skal være fortløpende uten hull innen samme regnskapsår.", "ok",
                "Ingen hull i bilagsnummerne dine.", kParagraf7};
    return {"Hull i bilagsnummer",
            "Skattemyndighetene krever fortløpende nummerering. Hull kan oppstå hvis bilag slettes.", "advarsel", hull,
            kParagraf7};
}

// The order of the tests decides the status: without a copy the item is a warning even if the
// folder is missing too, and age is judged only when the folder exists.
ComplianceSjekk backupsjekk(const grunn::Klokke& klokke, const Backupstatus& b) {
    const std::string tittel = "Automatisk backup";
    const std::string beskrivelse = "Appen lager backup hver 24. time. Backups lagres i " + b.mappe + ".";
    const std::string manuell = "Manuell backup kan tas fra Innstillinger → Data & Backup → Lag backup nå.";
    // A stored time that cannot be read is treated as no copy at all.
    const auto siste = b.sisteKopi ? grunn::klokke::lesIso(*b.sisteKopi) : std::nullopt;
    if (!siste) return {tittel, beskrivelse, "advarsel", "Ingen backup er tatt ennå. " + manuell, std::nullopt};
    if (!b.mappeFinnes)
        return {tittel, beskrivelse, "feil",
                "Backup-mappen finnes ikke (lenger). Velg en mappe som er tilgjengelig. " + manuell, std::nullopt};
    // Part hours are dropped, so a copy 48 hours and 59 minutes old still counts as 48 and passes;
    // the warning starts at 49.
    const std::int64_t timer = std::chrono::duration_cast<std::chrono::hours>(klokke.naa() - *siste).count();
    // Written from the parsed instant: the stored text may be a bare date or lack seconds.
    const std::string iso = grunn::klokke::isoTidspunkt(*siste);
    // Takes the date and the hours and minutes around the "T": "2024-03-05T08:15:00Z" becomes
    // "2024-03-05 08:15". A copy dated ahead of the clock is shown as 0 hours old.
    const std::string naar = "Siste backup: " + iso.substr(0, 10) + " " + iso.substr(11, 5) + " UTC (" +
                             std::to_string(timer < 0 ? 0 : timer) + " timer siden).";
    if (timer > kGammelBackupTimer)
        return {tittel, beskrivelse, "advarsel", naar + " Den daglige kopien er ikke tatt på over to døgn. " + manuell,
                std::nullopt};
    return {tittel, beskrivelse, "ok", naar + " " + manuell, std::nullopt};
}

}  // namespace

std::vector<ComplianceSjekk> kjorComplianceSjekk(db::Tilkobling& db, const grunn::Klokke& klokke,
                                                 const Backupstatus& backup) {
    const std::int64_t m = antall(db, "SELECT COUNT(*) as antall FROM bilag WHERE slettet_tidspunkt IS NULL");
    const std::int64_t v =
        antall(db, "SELECT COUNT(*) as antall FROM bilag WHERE postert = 0 AND slettet_tidspunkt IS NULL");
    // A braced list is evaluated from left to right, so the checks run in the order they are
    // shown.
    std::vector<ComplianceSjekk> ut{oppbevaring(db, klokke, m), dokumentasjon(db), balanse(db), bilagsserie(db)};
    // Without drafts the item is left out entirely; one to five are information, six or more a
    // warning.
    if (v > 0)
        ut.push_back({"Utkast — bilag som ikke er postert",
                      "Utkast inkluderes ikke i regnskapsrapportene. Sjekk om de skal posteres eller slettes.",
                      v > 5 ? "advarsel" : "info", std::to_string(v) + " bilag i utkast-status.", std::nullopt});
    // Counts what is stored, the trash included, so the voucher figure can be higher than m.
    const auto t = db.hentEn(
        "SELECT COUNT(*) as bilag, (SELECT COUNT(*) FROM bilagslinje) as linjer,"
        " (SELECT COUNT(*) FROM vedlegg) as vedlegg, (SELECT COUNT(*) FROM faktura) as faktura FROM bilag");
    // k must be one of the column names in the query above.
    auto tall = [&](const char* k) { return std::to_string(t ? t->heltall(k) : 0); };
    ut.push_back({"GDPR — hvor er dataene dine?", "Alle regnskapsdata lagres LOKALT på maskinen din.", "ok",
                  "Bilag: " + tall("bilag") + " · Bilagslinjer: " + tall("linjer") + " · Vedlegg: " + tall("vedlegg") +
                      " · Fakturaer: " + tall("faktura"),
                  std::nullopt});
    ut.push_back(backupsjekk(klokke, backup));
    return ut;
}

nlohmann::json tilJson(const ComplianceSjekk& s) {
    nlohmann::json j{{"tittel", s.tittel}, {"beskrivelse", s.beskrivelse}, {"status", s.status}};
    // Missing details and links are left out as keys, not sent as null, so the receiver must test
    // whether they are there.
    if (s.detalj) j["detalj"] = *s.detalj;
    if (s.lovLenke) j["lovLenke"] = {{"tekst", s.lovLenke->tekst}, {"url", s.lovLenke->url}};
    return j;
}

}  // namespace brakvo::compliance
