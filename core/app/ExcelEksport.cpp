/*
 * Writes a year's accounts to one Excel workbook: income statement, balance sheet, trial balance
 * and a ledger sheet for each account with movements. The balances are computed once and handed to
 * every sheet, while the ledger lines are streamed from the database through Hovedbokskriver. The
 * export reads inside one transaction, so sums and lines describe the same state of the books.
 * Each sheet is written through an Ark, which remembers its own row, and the file takes the
 * target's name only when complete.
 */
#include "app/ExcelEksport.h"

#include <cctype>
#include <map>

#include "app/Hovedbokskriver.h"
#include "data/FirmaDb.h"
#include "db/Sidebuffer.h"
#include "domain/rapporter/Regnskapsrapporter.h"
#include "domain/saldo/Bevegelser.h"
#include "domain/saldo/Saldoberegner.h"
#include "formats/xlsx/Arbeidsbok.h"
#include "grunn/AtomiskSkriving.h"

namespace brakvo::app {

namespace {

using saldo::tekstAv;

// The page cache while the ledger lines are read: enough for the lines of a year of some 100 000
// vouchers, which ledger order visits all over the file.
constexpr std::int64_t kSidebufferKib = 32 * 1024;

std::string firmanavn(db::Tilkobling& db) {
    const auto firma = data::FirmaDb(db).hent();
    return firma ? firma->navn : std::string();
}

// A line's stored amount for its cell: in øre where the text reads as a plain amount, which it
// nearly always does, so a year of lines makes no decimal.
Hovedbokslinje::Beloep beloepAv(const db::Radvisning& rad, int kolonne, int idKolonne) {
    // Øre is tried first; the decimal is made only when there is no scaled value or it does not
    // convert to øre.
    const saldo::Beloep b = saldo::lesBeloep(rad, kolonne, idKolonne);
    if (b.skalert)
        if (const auto ore = saldo::oreAv(*b.skalert)) return *ore;
    return saldo::desimalAv(b);
}

std::string smaa(std::string s) {
    // The cast is needed because UTF-8 bytes above 127 can be negative as char, which tolower does
    // not accept.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Writes rows of one sheet from its top, whichever sheet was written last.
class Ark {
public:
    Ark(xlsx::Arbeidsbok& bok, std::string_view navn, const std::vector<double>& bredder)
        : bok_(bok), nummer_(bok_.nyttArk(navn, bredder)) {}
    // The sheet is selected before each write, since another Ark may have used the shared workbook
    // in between. The row stays put until neste(), so the cells of one row can be chained.
    Ark& tekst(std::uint16_t k, std::string_view t) { return bok_.velgArk(nummer_), bok_.tekst(rad_, k, t), *this; }
    Ark& tall(std::uint16_t k, std::int64_t v) { return bok_.velgArk(nummer_), bok_.heltall(rad_, k, v), *this; }
    Ark& beloep(std::uint16_t k, const grunn::Desimal& d) {
        return bok_.velgArk(nummer_), bok_.beloep(rad_, k, d), *this;
    }
    Ark& beloep(std::uint16_t k, const Hovedbokslinje::Beloep& b) {
        bok_.velgArk(nummer_);
        if (const auto* ore = std::get_if<std::int64_t>(&b))
            bok_.beloepIOre(rad_, k, *ore);
        else
            bok_.beloep(rad_, k, std::get<grunn::Desimal>(b));
        return *this;
    }
    void neste(std::uint32_t antall = 1) { rad_ += antall; }

private:
    xlsx::Arbeidsbok& bok_;
    std::size_t nummer_;
    std::uint32_t rad_ = 0;
};

void tittelrader(Ark& ark, const std::string& tittel, const std::string& firma,
                 std::initializer_list<std::string_view> overskrifter) {
    // Counting from 0, the title is on row 0, the company on row 1 and the headings on row 3; the
    // sheet is left at row 4 for the first data.
    ark.tekst(0, tittel).neste();
    ark.tekst(0, firma).neste(2);
    std::uint16_t k = 0;
    for (auto o : overskrifter) ark.tekst(k++, o);
    ark.neste();
}

void kontorader(Ark& ark, const rapporter::Rapportblokk& b) {
    for (const auto& l : b.linjer) {
        ark.tall(0, l.nummer).tekst(1, l.navn).beloep(2, l.beloep);
        ark.neste();
    }
}

void resultatark(xlsx::Arbeidsbok& bok, std::int64_t aar, const std::string& firma,
                 const std::vector<saldo::KontoSaldo>& saldoer, const grunn::Desimal& aarsresultat) {
    Ark ark(bok, "Resultatregnskap", {10, 40, 18});
    tittelrader(ark, "Resultatregnskap " + std::to_string(aar), firma, {"Konto", "Navn", "Beløp"});
    const auto r = rapporter::lagResultatregnskap(saldoer);
    auto blokk = [&](const rapporter::Rapportblokk& b) {
        // An empty block leaves no trace, not even its title. One with two accounts that starts on
        // row 4 has the accounts on rows 5 and 6 and its sum on row 7, and the next block starts
        // on row 9.
        if (b.linjer.empty()) return;
        ark.tekst(0, b.tittel).neste();
        kontorader(ark, b);
        ark.tekst(1, "Sum " + smaa(b.tittel)).beloep(2, b.sum).neste(2);
    };
    for (const auto& b : r.driftsblokker) blokk(b);
    ark.tekst(1, "DRIFTSRESULTAT").beloep(2, r.driftsresultat).neste(2);
    if (r.finans) blokk(*r.finans);
    // The balance sheet is handed this same figure, so the two sheets build on one result.
    ark.tekst(1, "ÅRETS RESULTAT").beloep(2, aarsresultat);
}

void balanseark(xlsx::Arbeidsbok& bok, std::int64_t aar, const std::string& firma,
                const std::vector<saldo::KontoSaldo>& saldoer, const grunn::Desimal& aarsresultat) {
    Ark ark(bok, "Balanse", {10, 40, 18});
    tittelrader(ark, "Balanse pr. 31.12." + std::to_string(aar), firma, {"Konto", "Navn", "Beløp"});
    const auto b = rapporter::lagBalanse(saldoer, aarsresultat);
    ark.tekst(0, "EIENDELER").neste();
    kontorader(ark, b.eiendeler);
    ark.tekst(1, "Sum eiendeler").beloep(2, b.eiendeler.sum).neste(2);
    ark.tekst(0, "EGENKAPITAL OG GJELD").neste();
    kontorader(ark, b.egenkapitalOgGjeld);
    ark.tekst(1, "Årets resultat (legges til EK)").beloep(2, b.aarsresultat).neste();
    ark.tekst(1, "Sum egenkapital og gjeld").beloep(2, b.sumEgenkapitalOgGjeld).neste(2);
    ark.tekst(1, "Differanse (skal være 0)").beloep(2, b.differanse);
}

void saldobalanseark(xlsx::Arbeidsbok& bok, std::int64_t aar, const std::string& firma,
                     const std::vector<saldo::KontoSaldo>& saldoer) {
    Ark ark(bok, "Saldobalanse", {10, 35, 15, 15, 15, 15});
    tittelrader(ark, "Saldobalanse " + std::to_string(aar), firma,
                {"Konto", "Navn", "Inngående", "Sum debet", "Sum kredit", "Utgående"});
    const auto sb = rapporter::lagSaldobalanse(saldoer);
    for (const auto& s : sb.saldoer) {
        ark.tall(0, s.konto.nummer).tekst(1, s.konto.navn).beloep(2, s.inngaaendeBalanse).beloep(3, s.sumDebet);
        ark.beloep(4, s.sumKredit).beloep(5, s.utgaaendeBalanse).neste();
    }
    // The count is of the rows just written, taken from the report rather than from the list
    // passed in.
    ark.tekst(1, "Sum (" + std::to_string(sb.saldoer.size()) + " kontoer)").beloep(2, sb.inngaaende);
    ark.beloep(3, sb.debet).beloep(4, sb.kredit).beloep(5, sb.utgaaende);
}

// The ledger sheets of every account with movements, from one read of the year's lines in ledger
// order through the index of the counted vouchers: each line goes to its account's sheet as it
// comes, so no sort of the year is needed and the workbook keeps only each sheet's current row.
// The cells are written on the writer's thread while the read goes on.
void hovedbokark(xlsx::Arbeidsbok& bok, db::Tilkobling& db, std::int64_t aar,
                 const std::vector<saldo::KontoSaldo>& saldoer) {
    struct Hovedbokark {
        const saldo::KontoSaldo& saldo;
        Ark ark;
    };
    std::vector<Hovedbokark> arkene;
    std::map<std::int64_t, std::size_t> arkForKonto;
    for (const auto& s : saldoer) {
        // An account with negative sums (corrections) has movements too.
        if (s.sumDebet.erNull() && s.sumKredit.erNull()) continue;
        const std::string navn = std::to_string(s.konto.nummer) + " " + s.konto.navn;
        arkForKonto.emplace(s.konto.id, arkene.size());
        // The reference holds only for this turn of the loop, since the next emplace_back may move
        // the sheets. The map therefore stores an index, taken from size() before the sheet is
        // added.
        Ark& ark = arkene.emplace_back(Hovedbokark{s, Ark(bok, navn, {12, 12, 30, 30, 14, 14})}).ark;
        ark.tekst(0, "Hovedbok " + navn + " — " + std::to_string(aar)).neste(2);
        ark.tekst(0, "Inngående saldo:").beloep(2, s.inngaaendeBalanse).neste();
        ark.tekst(0, "Utgående saldo:").beloep(2, s.utgaaendeBalanse).neste(2);
        std::uint16_t k = 0;
        for (auto o : {"Bilag", "Dato", "Beskrivelse", "Spesifikasjon", "Debet", "Kredit"}) ark.tekst(k++, o);
        ark.neste();
    }
    Hovedbokskriver skriver([&](const Hovedbokslinje& l) {
        Ark& ark = arkene[l.ark].ark;
        ark.tekst(0, l.bilag).tekst(1, l.dato).tekst(2, l.beskrivelse).tekst(3, l.spesifikasjon);
        ark.beloep(4, l.debet).beloep(5, l.kredit).neste();
    });
    // Named so that it lives to the end of the function; a temporary would be gone before the
    // query runs.
    const db::Sidebuffer sidebuffer(db, kSidebufferKib);
    // Date comes first, then sequence number, with the two ids as tie-breakers. The callback reads
    // the columns by position, so a change here must be followed there: 3 is the voucher's
    // description, 4 the line's own and 7 the line's id.
    db.forHverRad("SELECT bl.konto_id, b.nummer, b.dato, b.beskrivelse, bl.beskrivelse, bl.debet, bl.kredit, bl.id" +
                      saldo::telteLinjerIRekkefolge() + " ORDER BY b.dato, b.sekvensnummer, b.id, bl.id",
                  {aar}, [&](const db::Radvisning& rad) {
                      const auto konto = rad.verdi(0);
                      const auto* id = std::get_if<std::int64_t>(&konto);
                      const auto a = id ? arkForKonto.find(*id) : arkForKonto.end();
                      // Lines without an integer account id, or on an account without a sheet, are
                      // passed over.
                      if (a == arkForKonto.end()) return;
                      skriver.legg({a->second, tekstAv(rad, 1), tekstAv(rad, 2), tekstAv(rad, 3), tekstAv(rad, 4),
                                    beloepAv(rad, 5, 7), beloepAv(rad, 6, 7)});
                  });
    // Must come before the sums, which go on each sheet's current row: that row follows the last
    // line only when every queued line is written.
    skriver.fullfor();
    for (auto& a : arkene) a.ark.tekst(3, "Sum bevegelse").beloep(4, a.saldo.sumDebet).beloep(5, a.saldo.sumKredit);
}

}  // namespace

std::string excelFilnavn(db::Tilkobling& db, std::int64_t aar, const grunn::Dato& iDagUtc) {
    std::string firma = firmanavn(db);
    // Characters that Windows refuses in file names become hyphens, one for one: "A/B" for 2024
    // gives "Regnskap-2024-A-B-" and then the date. Without a company name its hyphen is left out
    // too.
    for (char& c : firma)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '-';
    return "Regnskap-" + std::to_string(aar) + "-" + (firma.empty() ? "" : firma + "-") + iDagUtc.tekst() + ".xlsx";
}

void eksporterExcel(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar, const std::filesystem::path& sti,
                    const Excelfremdrift& fremdrift) {
    const auto steg = [&](const char* etikett, std::int64_t ferdig) {
        // Each step is reported as it begins, with the number already done, so the last report is
        // 3 of 4 and the return itself marks the end.
        if (fremdrift) fremdrift(etikett, ferdig, 4);
    };
    // Phase 1 — the year's figures, read once, in the same state as the lines below.
    steg("Beregner saldoer", 0);
    // Held until the function returns, so a write committed by another connection meanwhile cannot
    // make the ledger lines disagree with the balances.
    db::Lesetransaksjon les(db);
    const std::string firma = firmanavn(db);
    saldo::Saldoberegner sb(db, klokke);
    const std::vector<saldo::KontoSaldo> saldoer = sb.beregnSaldoer(aar);
    const grunn::Desimal aarsresultat = sb.beregnAarsresultat(aar, saldoer);

    // Phase 2 — the sheets in their fixed order, into a file beside the target.
    grunn::skrivFilAtomiskVia(sti, [&](const std::filesystem::path& midlertidig) {
        xlsx::Arbeidsbok bok(midlertidig);
        steg("Skriver rapportene", 1);
        resultatark(bok, aar, firma, saldoer, aarsresultat);
        balanseark(bok, aar, firma, saldoer, aarsresultat);
        saldobalanseark(bok, aar, firma, saldoer);
        steg("Skriver hovedboken", 2);
        hovedbokark(bok, db, aar, saldoer);
        steg("Lagrer filen", 3);
        // Closed inside the callback, because the file must be complete before it is renamed to
        // the target.
        bok.lukk();
    });
}

}  // namespace brakvo::app
