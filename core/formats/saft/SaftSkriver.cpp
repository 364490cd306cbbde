/*
 * Streams an accounting file as XML through one writer, with elements opened in one method and
 * closed in another, so the calls have a fixed order: hode, kontoer, kunder, mvaTabell, journal,
 * ferdig. Transactions go through a second writer into a stream of their own, which must be
 * finished before journal takes it in. Because the journal's totals stand ahead of its
 * transactions, the caller needs the sums by then. The helpers at the top hold the shared rules
 * for cutting texts and for writing amounts without a sign.
 */
#include "formats/saft/SaftSkriver.h"

#include <algorithm>
#include <sstream>

#include "formats/saft/Landkoder.h"
#include "grunn/Tekst.h"

namespace brakvo::saft {

using grunn::Desimal;

namespace {

// The schema's text types.
constexpr std::size_t kKort = 18, kMiddels1 = 35, kMiddels2 = 70, kLang = 256;

// Line breaks and tabs become blanks: a SAF-T text is one line.
std::string enLinje(std::string tekst) {
    // Each character is replaced by exactly one blank, so the length is unchanged and a CR LF pair
    // becomes two blanks.
    std::replace_if(
        tekst.begin(), tekst.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return tekst;
}

// Drops blanks, tabs and line breaks, and also each character in `ogsaa`: "12 34.56" with "."
// gives "123456". The empty default adds nothing to what is dropped.
std::string utenBlanke(std::string_view tekst, std::string_view ogsaa = {}) {
    std::string ut;
    for (char c : tekst)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && ogsaa.find(c) == std::string_view::npos) ut += c;
    return ut;
}

}  // namespace

// The sign is lost here, so a caller must express the side through the element name it picks.
std::string saftBeloep(const Desimal& d) { return d.abs().medDesimaler(2); }

std::string saftBeloep(Ore ore) {
    // Negated as unsigned: -ore would overflow for the smallest 64-bit value.
    const std::uint64_t a = ore < 0 ? 0 - static_cast<std::uint64_t>(ore) : static_cast<std::uint64_t>(ore);
    // The two zeros only hold the places that the next lines overwrite: -123405 gives a = 123405,
    // then "1234.00", then "1234.05". An amount of 5 øre gives "0.05".
    std::string ut = std::to_string(a / 100) + ".00";
    ut[ut.size() - 2] = static_cast<char>('0' + a % 100 / 10);
    ut[ut.size() - 1] = static_cast<char>('0' + a % 10);
    return ut;
}

namespace {

// The Transaction elements stand inside AuditFile, GeneralLedgerEntries and Journal.
constexpr std::size_t kTransaksjonsdybde = 3;

// In plain ASCII a byte is a character, so size() can be compared with `maks` directly. Bytes of a
// multi-byte character fail the range test whether char is signed or not, and take the slower path
// below.
void tekst(grunn::XmlSkriver& xml, const char* navn, const std::string& verdi, std::size_t maks) {
    // A short line of printable ASCII, as nearly every text of the books, is written as it stands.
    if (verdi.size() <= maks && std::all_of(verdi.begin(), verdi.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
        xml.element(navn, verdi);
        return;
    }
    // The cut comes last, so the limit applies to the text as it will be written, counted in
    // characters and not bytes.
    xml.element(navn, grunn::forsteTegn(enLinje(grunn::xmlGyldigTekst(verdi)), maks));
}

// The whole value, or (when it does not fit) an empty element where one is required, else none.
void helTekst(grunn::XmlSkriver& xml, const char* navn, const std::string& verdi, std::size_t maks, bool paakrevd) {
    // Fit is judged by cutting and comparing: if the cut changes nothing, the value is within
    // `maks` by the same count that `tekst` uses.
    const std::string t = enLinje(grunn::xmlGyldigTekst(verdi));
    if (grunn::forsteTegn(t, maks) == t)
        xml.element(navn, t);
    else if (paakrevd)
        xml.element(navn, "");
}

void beloep(grunn::XmlSkriver& xml, const char* navn, const Desimal& d) { xml.element(navn, saftBeloep(d)); }
void beloep(grunn::XmlSkriver& xml, const char* navn, Ore ore) { xml.element(navn, saftBeloep(ore)); }

void adresse(grunn::XmlSkriver& xml, const SaftAdresse& a) {
    xml.aapne("Address");
    tekst(xml, "StreetName", a.gate, kLang);
    tekst(xml, "City", grunn::versaler(a.poststed), kLang);
    tekst(xml, "PostalCode", a.postnummer, kMiddels2);
    if (const auto kode = landkode(a.land)) xml.element("Country", *kode);
    xml.lukk();
}

}  // namespace

// AuditFile stays open across all the later calls. The namespace is set before anything is written
// inside the element.
SaftSkriver::SaftSkriver(std::ostream& ut) : xml_(ut) {
    xml_.aapne("AuditFile");
    xml_.navnerom("urn:StandardAuditFile-Taxation-Financial:NO");
}

void SaftSkriver::hode(const SaftHode& h) {
    const SaftFirma& f = h.firma;
    xml_.aapne("Header");
    xml_.element("AuditFileVersion", "1.30");
    xml_.element("AuditFileCountry", "NO");
    xml_.element("AuditFileDateCreated", h.opprettetDato);
    xml_.element("SoftwareCompanyName", "Brakvo");
    xml_.element("SoftwareID", "Brakvo");
    xml_.element("SoftwareVersion", "2.0.0");
    xml_.aapne("Company");
    tekst(xml_, "RegistrationNumber", f.organisasjonsnummer, kMiddels1);
    tekst(xml_, "Name", f.navn, kLang);
    adresse(xml_, f.adresse);
    // The contact person is the company name: its first word, then the others joined by blanks.
    std::istringstream ord(enLinje(f.navn));
    std::string fornavn, etternavn;
    // Extraction skips runs of blanks, so "Fjord og  Fjell AS" gives "Fjord" and "og Fjell AS". A
    // name of one word leaves etternavn empty, and LastName is still written.
    ord >> fornavn;
    for (std::string o; ord >> o;) etternavn += (etternavn.empty() ? "" : " ") + o;
    xml_.aapne("Contact");
    xml_.aapne("ContactPerson");
    tekst(xml_, "FirstName", fornavn, kMiddels1);
    tekst(xml_, "LastName", etternavn, kMiddels2);
    xml_.lukk();
    // Blanks are removed before the length test, so spacing does not use up the 18 characters.
    // When the number still does not fit, Telephone is written empty, while an e-mail address that
    // is too long gets no element at all.
    helTekst(xml_, "Telephone", utenBlanke(f.telefon), kKort, true);
    helTekst(xml_, "Email", f.epost, kMiddels2, false);
    xml_.lukk();
    if (!f.bankkonto.empty()) {
        xml_.aapne("BankAccount");
        tekst(xml_, "BankAccountNumber", utenBlanke(f.bankkonto, "."), kMiddels1);
        xml_.element("CurrencyCode", "NOK");
        xml_.lukk();
    }
    xml_.lukk();  // Company
    xml_.element("DefaultCurrencyCode", "NOK");
    xml_.aapne("SelectionCriteria");
    xml_.element("SelectionStartDate", std::to_string(h.aar) + "-01-01");
    xml_.element("SelectionEndDate", std::to_string(h.aar) + "-12-31");
    xml_.lukk();
    xml_.element("TaxAccountingBasis", "A");
    tekst(xml_, "UserID", f.epost, kLang);
    xml_.lukk();  // Header
}

// Leaves MasterFiles open for the customers and the tax table; mvaTabell closes it.
void SaftSkriver::kontoer(const std::vector<SaftKonto>& kontoer) {
    xml_.aapne("MasterFiles");
    xml_.aapne("GeneralLedgerAccounts");
    for (const SaftKonto& k : kontoer) {
        xml_.aapne("Account");
        xml_.element("AccountID", std::to_string(k.nummer));
        tekst(xml_, "AccountDescription", k.navn, kLang);
        tekst(xml_, "GroupingCategory", k.gruppering.kategori, kLang);
        tekst(xml_, "GroupingCode", k.gruppering.kode, kMiddels1);
        xml_.element("AccountType", "GL");
        // The amount is written without its sign, so the element name carries it: -1500 becomes
        // OpeningCreditBalance 1500.00, and zero counts as debit. Opening and closing are judged
        // separately, so one account may open in debit and close in credit.
        beloep(xml_, k.inngaaende.erNegativ() ? "OpeningCreditBalance" : "OpeningDebitBalance", k.inngaaende);
        beloep(xml_, k.utgaaende.erNegativ() ? "ClosingCreditBalance" : "ClosingDebitBalance", k.utgaaende);
        xml_.lukk();
    }
    xml_.lukk();
}

void SaftSkriver::kunder(const std::vector<SaftKunde>& kunder) {
    // Without customers the Customers element is left out altogether, not written empty.
    if (kunder.empty()) return;
    xml_.aapne("Customers");
    for (const SaftKunde& k : kunder) {
        xml_.aapne("Customer");
        if (!k.organisasjonsnummer.empty()) tekst(xml_, "RegistrationNumber", k.organisasjonsnummer, kMiddels1);
        tekst(xml_, "Name", k.navn, kLang);
        adresse(xml_, k.adresse);
        xml_.element("CustomerID", std::to_string(k.kundenummer));
        xml_.lukk();
    }
    xml_.lukk();
}

// Must be called even when `koder` is empty, since the last lukk closes the MasterFiles that
// kontoer opened. All codes share a single TaxTableEntry.
void SaftSkriver::mvaTabell(const std::vector<SaftMvaKode>& koder) {
    if (!koder.empty()) {
        xml_.aapne("TaxTable");
        xml_.aapne("TaxTableEntry");
        xml_.element("TaxType", "MVA");
        xml_.element("Description", "Merverdiavgift");
        for (const SaftMvaKode& k : koder) {
            xml_.aapne("TaxCodeDetails");
            xml_.element("TaxCode", std::to_string(k.kode));
            tekst(xml_, "Description", k.navn, kLang);
            // Tests whether a rate is present, not its value: a rate of zero is written as 0.00.
            if (k.prosent) xml_.element("TaxPercentage", k.prosent->medDesimaler(2));
            xml_.element("Country", "NO");
            xml_.element("StandardTaxCode", k.standardTaxCode);
            xml_.element("BaseRate", "100");
            xml_.lukk();
        }
        xml_.lukk();
        xml_.lukk();
    }
    xml_.lukk();  // MasterFiles
}

// The count and totals are written as given and not compared with the transactions, so `j` must
// describe exactly what the stream holds. Journal and GeneralLedgerEntries are still open on
// return.
void SaftSkriver::journal(const SaftJournal& j, std::int64_t aar, std::istream& transaksjoner) {
    xml_.aapne("GeneralLedgerEntries");
    xml_.element("NumberOfEntries", std::to_string(j.antall));
    beloep(xml_, "TotalDebit", j.totalDebet);
    beloep(xml_, "TotalCredit", j.totalKredit);
    xml_.aapne("Journal");
    xml_.element("JournalID", "A");
    xml_.element("Description", "Hovedjournal " + std::to_string(aar));
    xml_.element("Type", "A");
    xml_.settInn(transaksjoner);
}

// This writer never opens the three enclosing elements itself, as they are written by SaftSkriver
// to the other stream; the depth tells it where its elements will stand. It must change if journal
// nests them differently.
SaftTransaksjonsskriver::SaftTransaksjonsskriver(std::ostream& ut) : xml_(ut, 2, kTransaksjonsdybde) {}

void SaftTransaksjonsskriver::transaksjon(const SaftTransaksjon& t) {
    xml_.aapne("Transaction");
    tekst(xml_, "TransactionID", t.nummer, kMiddels2);
    xml_.element("Period", std::to_string(t.periode));
    xml_.element("PeriodYear", std::to_string(t.aar));
    xml_.element("TransactionDate", t.dato);
    tekst(xml_, "Description", t.beskrivelse, kLang);
    xml_.element("SystemEntryDate", t.systemdato);
    xml_.element("GLPostingDate", t.posteringsdato);
    xml_.element("SystemID", std::to_string(t.id));
    for (const SaftLinje& l : t.linjer) {
        // The side of the line is the sign of its amount; a zero line stands on the debit side.
        const bool kredit = l.beloep < 0;
        xml_.aapne("Line");
        xml_.element("RecordID", std::to_string(l.id));
        xml_.element("AccountID", std::to_string(l.kontonummer));
        xml_.element("ValueDate", l.dato);
        tekst(xml_, "Description", l.beskrivelse, kLang);
        // A line of -12550 øre becomes CreditAmount with Amount 125.50.
        xml_.aapne(kredit ? "CreditAmount" : "DebitAmount");
        beloep(xml_, "Amount", l.beloep);
        xml_.lukk();
        if (l.mva) {
            xml_.aapne("TaxInformation");
            xml_.element("TaxType", "MVA");
            xml_.element("TaxCode", std::to_string(l.mva->kode));
            // Written exactly as received, so the caller must already have formatted it with two
            // decimals.
            xml_.element("TaxPercentage", l.mva->prosent);
            xml_.element("Country", "NO");
            beloep(xml_, "TaxBase", l.mva->grunnlag);
            // The tax follows the side of the line, not a sign of its own, which beloep would
            // drop: a line of -10000 with a tax of 2500 gives CreditTaxAmount 25.00.
            xml_.aapne(kredit ? "CreditTaxAmount" : "DebitTaxAmount");
            beloep(xml_, "Amount", l.mva->beloep);
            xml_.lukk();
            xml_.lukk();
        }
        xml_.lukk();
    }
    xml_.lukk();
}

// Call this before the stream is given to SaftSkriver::journal; until then some of what was
// written may not have reached it.
void SaftTransaksjonsskriver::ferdig() { xml_.ferdig(); }

// The last call, after journal: AuditFile, GeneralLedgerEntries and Journal are open until here,
// and no other method closes them.
void SaftSkriver::ferdig() { xml_.ferdig(); }

}  // namespace brakvo::saft
