#include "formats/saft/SaftLeser.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>

#include "grunn/Beloepsgrense.h"
#include "grunn/Dato.h"
#include "grunn/Talltekst.h"
#include "grunn/Tekst.h"
#include "regler/Kontoklasser.h"

namespace brakvo::saft {

using grunn::Desimal;

namespace {

// The bytes the parser pulls, from a file or a text, counted against the cap.
struct Kilde {
    std::ifstream* fil = nullptr;
    std::string_view tekst;
    std::uint64_t lest = 0;
    std::uint64_t maks = 0;
    bool forStor = false;
    std::string start;  // the first bytes after any leading blanks: what kind of file this is
};

void merkStart(Kilde& k, std::string_view lest) {
    constexpr std::size_t kNok = 8;
    for (const char c : lest) {
        if (k.start.size() >= kNok) return;
        if (k.start.empty() && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) continue;
        k.start += c;
    }
}

int lesInn(void* kontekst, char* buffer, int lengde) {
    auto& k = *static_cast<Kilde*>(kontekst);
    std::size_t n = 0;
    if (k.fil) {
        k.fil->read(buffer, lengde);
        n = static_cast<std::size_t>(k.fil->gcount());
        if (n == 0 && k.fil->bad()) return -1;
    } else {
        n = std::min<std::size_t>(static_cast<std::size_t>(lengde), k.tekst.size());
        std::memcpy(buffer, k.tekst.data(), n);
        k.tekst.remove_prefix(n);
    }
    merkStart(k, {buffer, n});
    k.lest += n;
    if (k.lest > k.maks) {
        k.forStor = true;
        return -1;
    }
    return static_cast<int>(n);
}

int lukk(void*) { return 0; }

// libxml's own messages are English; the owner gets the common ones in Norwegian.
std::string meldingFor(const xmlError& feil) {
    switch (feil.code) {
        case XML_ERR_DOCUMENT_EMPTY:
            return "Filen er tom";
        case XML_ERR_DOCUMENT_START:
            return "Filen begynner ikke som et XML-dokument";
        case XML_ERR_DOCUMENT_END:
            return "Det står mer innhold etter slutten av dokumentet";
        case XML_ERR_INVALID_CHAR:
            return "Ugyldig tegn i dokumentet";
        case XML_ERR_UNDECLARED_ENTITY:
            return "Ukjent entitet";
        case XML_ERR_UNSUPPORTED_ENCODING:
            return "Tegnkodingen som filen oppgir, støttes ikke";
        case XML_ERR_INVALID_ENCODING:
            return "Filen er ikke lagret i tegnkodingen den oppgir";
        case XML_ERR_LT_IN_ATTRIBUTE:
            return "Tegnet «<» står i en attributtverdi";
        case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
            return "En attributt mangler verdi";
        case XML_ERR_ATTRIBUTE_REDEFINED:
            return "En attributt står to ganger i samme element";
        case XML_ERR_NAME_REQUIRED:
            return "Et elementnavn mangler";
        case XML_ERR_GT_REQUIRED:
            return "Et element mangler avsluttende «>»";
        case XML_ERR_LTSLASH_REQUIRED:
            return "En sluttagg mangler";
        case XML_ERR_TAG_NAME_MISMATCH:
            return "En sluttagg passer ikke til elementet den avslutter";
        case XML_ERR_TAG_NOT_FINISHED:
            return "Filen slutter før alle elementer er avsluttet";
        default:
            return "Ugyldig XML (feilkode " + std::to_string(feil.code) + ")";
    }
}

// The parser's first complaint, kept for the message. Complaints about entities come from a
// document type declaration the parser met before the reader could refuse it.
struct Klage {
    std::string melding;
    bool entitet = false;
};

void husk(void* kontekst, xmlErrorPtr feil) {
    auto& klage = *static_cast<Klage*>(kontekst);
    if (!klage.melding.empty() || !feil || feil->level < XML_ERR_ERROR) return;
    klage.entitet =
        feil->domain == XML_FROM_DTD || feil->code == XML_ERR_ENTITY_LOOP || feil->code == XML_ERR_ENTITY_PE_INTERNAL;
    klage.melding = meldingFor(*feil);
    if (feil->line > 0) klage.melding += " (linje " + std::to_string(feil->line) + ")";
}

// An element read whole by the reader, with its own text and its child elements; bounded in
// nodes and bytes while it is read, never expanded by the parser first.
struct Node {
    std::string navn;
    std::string tekst;
    std::vector<Node> barn;
};

// The first element of that local name below `rot`, in document order.
const Node* forste(const Node* rot, std::string_view navn) {
    if (!rot) return nullptr;
    for (const Node& n : rot->barn) {
        if (n.navn == navn) return &n;
        if (const Node* under = forste(&n, navn)) return under;
    }
    return nullptr;
}

// Every element of that name below `rot` (not looking inside one found).
void alle(const Node* rot, std::string_view navn, std::vector<const Node*>& ut) {
    for (const Node& n : rot->barn) {
        if (n.navn == navn)
            ut.push_back(&n);
        else
            alle(&n, navn, ut);
    }
}

void samleTekst(const Node& n, std::string& ut) {
    ut += n.tekst;
    for (const Node& b : n.barn) samleTekst(b, ut);
}

// The text of the element and everything in it, trimmed.
std::string tekstAv(const Node* n) {
    if (!n) return "";
    if (n->barn.empty()) return grunn::trimmet(n->tekst);
    std::string ut;
    samleTekst(*n, ut);
    return grunn::trimmet(ut);
}

std::string verdi(const Node* rot, std::string_view navn) { return tekstAv(forste(rot, navn)); }

std::optional<std::int64_t> heltall(std::string_view s, std::size_t maksSifre) {
    if (s.empty() || s.size() > maksSifre) return std::nullopt;
    std::int64_t v = 0;
    const auto [slutt, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || slutt != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

// An amount of the file: empty is 0; anything but a plain signed decimal within the bound on money
// from outside is refused by name.
std::optional<Desimal> beloep(const std::string& tekst) {
    if (tekst.empty()) return Desimal(0);
    auto d = grunn::lesFortegnsdesimal(tekst);
    if (!d || !grunn::innenforBeloepsgrense(*d)) return std::nullopt;
    return d;
}

// A line's side: "<DebitAmount><Amount>…</Amount></DebitAmount>" (1.30, 1.10) or the amount as
// the element's own text (files after the OECD layout).
std::string sidebeloep(const Node* linje, const char* side) {
    const Node* s = forste(linje, side);
    if (!s) return "";
    const Node* a = forste(s, "Amount");
    return a ? tekstAv(a) : tekstAv(s);
}

LestFirma firmaAv(const Node* c) {
    LestFirma f;
    f.organisasjonsnummer = verdi(c, "RegistrationNumber");
    f.navn = verdi(c, "Name");
    const Node* adresse = forste(c, "Address");
    f.adresse = verdi(adresse, "StreetName");
    f.postnummer = verdi(adresse, "PostalCode");
    const std::string by = verdi(adresse, "City");
    const std::string forsteBokstav = grunn::forsteTegn(by, 1);
    f.poststed = grunn::versaler(forsteBokstav) + grunn::minuskler(by.substr(forsteBokstav.size()));
    const Node* kontakt = forste(c, "Contact");
    f.epost = verdi(kontakt, "Email");
    f.telefon = verdi(kontakt, "Telephone");
    f.bankkonto = verdi(forste(c, "BankAccount"), "BankAccountNumber");
    return f;
}

void konto(const Node* k, LestHode& hode, const SaftMottak& mottak) {
    const std::string id = verdi(k, "AccountID");
    const auto nummer = kontonummerFraId(id);
    if (!nummer) return;
    LestKonto ut;
    ut.nummer = *nummer;
    ut.navn = verdi(k, "AccountDescription");
    ut.klasse = regler::kontoklasse(*nummer);
    const std::string debet = verdi(k, "OpeningDebitBalance");
    const std::string kredit = verdi(k, "OpeningCreditBalance");
    const auto d = beloep(debet);
    const auto kr = beloep(kredit);
    if (!d || !kr) {
        hode.feil.push_back("Konto " + id + ": ugyldig inngående saldo «" + (d ? kredit : debet) + "»");
        return;
    }
    ut.inngaaendeSaldo = *d - *kr;
    if (mottak.konto) mottak.konto(ut);
}

// A transaction's accounting year is its PeriodYear, else its date's year. The year picks the
// voucher's number series and the year its balances open, so a year outside what books can hold,
// or one other than the date's own, refuses the transaction rather than posting it to a year no
// report would show it in. A refused transaction keeps its date's year, so the receipts of that
// year are still counted in file order.
std::optional<std::string> settRegnskapsaar(const std::string& periodeAar, LestTransaksjon& ut) {
    constexpr std::int64_t kForste = 1900;
    constexpr std::int64_t kSiste = 2999;
    const auto datoAar = heltall(std::string_view(ut.dato).substr(0, 4), 4);
    ut.aar = datoAar.value_or(0);
    if (periodeAar.empty()) {
        // A date that is no date at all is refused when the voucher is built.
        if (datoAar && (*datoAar < kForste || *datoAar > kSiste))
            return "Året i transaksjonsdatoen " + ut.dato + " er ikke mellom 1900 og 2999";
        return std::nullopt;
    }
    const auto aar = heltall(periodeAar, 4);
    if (!aar || *aar < kForste || *aar > kSiste)
        return "Ugyldig regnskapsår «" + periodeAar + "» (må være mellom 1900 og 2999)";
    if (datoAar && *datoAar != *aar)
        return "Regnskapsåret " + periodeAar + " er ikke året for transaksjonsdatoen " + ut.dato;
    ut.aar = *aar;
    return std::nullopt;
}

void transaksjon(const Node* t, const SaftMottak& mottak) {
    LestTransaksjon ut;
    ut.transactionId = verdi(t, "TransactionID");
    ut.systemId = verdi(t, "SystemID");
    if (ut.systemId.empty())
        ut.systemId = ut.transactionId.starts_with("TEMP-") ? ut.transactionId.substr(5) : ut.transactionId;
    ut.dato = verdi(t, "TransactionDate");
    ut.beskrivelse = verdi(t, "Description");
    ut.feil = settRegnskapsaar(verdi(t, "PeriodYear"), ut);

    std::vector<const Node*> linjer;
    alle(t, "Line", linjer);
    for (const Node* l : linjer) {
        LestLinje linje;
        linje.kontoTekst = verdi(l, "AccountID");
        linje.kontoNummer = kontonummerFraId(linje.kontoTekst);
        linje.beskrivelse = verdi(l, "Description");
        const std::string debet = sidebeloep(l, "DebitAmount");
        const std::string kredit = sidebeloep(l, "CreditAmount");
        const auto d = beloep(debet);
        const auto k = beloep(kredit);
        if ((!d || !k) && !ut.feil) ut.feil = "Ugyldig beløp «" + (d ? kredit : debet) + "»";
        linje.debet = d.value_or(0);
        linje.kredit = k.value_or(0);
        linje.taxCode = verdi(l, "TaxCode");
        linje.standardTaxCode = verdi(l, "StandardTaxCode");
        ut.linjer.push_back(std::move(linje));
    }
    if (!ut.linjer.empty() && mottak.transaksjon) mottak.transaksjon(std::move(ut));
}

using Leser = std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)>;

std::string navnAv(xmlTextReaderPtr r) {
    const xmlChar* n = xmlTextReaderConstLocalName(r);
    return n ? reinterpret_cast<const char*>(n) : "";
}

[[noreturn]] void avvisEntitet() {
    throw SaftLesFeil(
        "SAF-T-filen inneholder en DOCTYPE- eller entitetsdeklarasjon, som ikke leses av sikkerhetshensyn.");
}

// A file that is no XML at all is named for what it is, not by the parser's first complaint.
[[noreturn]] void avvisIkkeXml(const std::string& start) {
    if (start.empty()) throw SaftLesFeil("SAF-T-filen er tom.");
    if (start.starts_with("%PDF"))
        throw SaftLesFeil("Filen er en PDF, ikke en SAF-T-fil. Velg XML-filen med SAF-T-data.");
    throw SaftLesFeil("Filen er ikke en XML-fil. Velg XML-filen med SAF-T-data.");
}

bool serUtSomXml(const std::string& start) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    const std::string_view s = std::string_view(start).starts_with(kBom) ? std::string_view(start).substr(3) : start;
    // UTF-16 files begin with a byte-order mark or a NUL beside the "<".
    return s.starts_with('<') || s.starts_with("\xFF\xFE") || s.starts_with("\xFE\xFF") ||
           (s.size() > 1 && (s[0] == '\0' || s[1] == '\0'));
}

// Reads the element the reader stands on, with everything in it, into a Node; the reader then
// stands on its end. `svar` is the reader's last answer (1 while it reads).
Node lesElement(xmlTextReaderPtr r, std::string navn, const SaftGrenser& g, int& svar) {
    Node rot;
    rot.navn = std::move(navn);
    if (xmlTextReaderIsEmptyElement(r)) return rot;
    const int linje = xmlTextReaderGetParserLineNumber(r);
    std::vector<Node*> stabel{&rot};
    std::int64_t noder = 1;
    std::uint64_t bytes = rot.navn.size();
    while ((svar = xmlTextReaderRead(r)) == 1) {
        const int type = xmlTextReaderNodeType(r);
        if (type == XML_READER_TYPE_END_ELEMENT) {
            stabel.pop_back();
            if (stabel.empty()) return rot;
            continue;
        }
        ++noder;
        if (type == XML_READER_TYPE_ELEMENT) {
            Node& ny = stabel.back()->barn.emplace_back();
            ny.navn = navnAv(r);
            bytes += ny.navn.size();
            if (!xmlTextReaderIsEmptyElement(r)) stabel.push_back(&ny);
        } else if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA) {
            const xmlChar* v = xmlTextReaderConstValue(r);
            if (v) {
                const std::string_view tekst(reinterpret_cast<const char*>(v));
                stabel.back()->tekst += tekst;
                bytes += tekst.size();
            }
        }
        if (noder > g.maksNoder || bytes > g.maksElementbytes)
            throw SaftLesFeil("SAF-T-filen har et " + rot.navn + "-element (linje " + std::to_string(linje) +
                              ") som er for stort til å leses (over " + std::to_string(g.maksNoder) + " deler eller " +
                              std::to_string(g.maksElementbytes >> 20) + " MB).");
    }
    return rot;
}

// "YYYY-MM-01" of a period and its year, or the month's last day; periods past 12 (closing
// periods) belong to December.
std::string periodedato(const std::string& periode, const std::string& aar, bool slutt) {
    const auto p = heltall(periode, 2);
    const auto a = heltall(aar, 4);
    if (!p || !a || *p < 1 || *a < 1000) return "";
    const int maaned = static_cast<int>(std::min<std::int64_t>(*p, 12));
    const grunn::Dato d{static_cast<int>(*a), maaned, 1};
    return (slutt ? d.sisteDagIMaaneden() : d).tekst();
}

LestHode les(Kilde& kilde, const SaftMottak& mottak, const SaftGrenser& grenser) {
    // No DTD loading, no entity substitution, no network: the defaults, with NONET said out loud.
    Leser r(xmlReaderForIO(lesInn, lukk, &kilde, nullptr, nullptr, XML_PARSE_NONET), xmlFreeTextReader);
    if (!r) throw SaftLesFeil("Kunne ikke tolke SAF-T XML: kunne ikke starte leseren");
    Klage klage;
    xmlTextReaderSetStructuredErrorHandler(r.get(), husk, &klage);

    LestHode hode;
    bool harFirma = false;
    // The header's first value of each of these names.
    std::map<std::string, std::string, std::less<>> utvalg;
    static const std::set<std::string, std::less<>> kUtvalg = {
        "SelectionStartDate", "SelectionEndDate", "PeriodStart", "PeriodStartYear", "PeriodEnd", "PeriodEndYear"};
    int svar = xmlTextReaderRead(r.get());
    while (svar == 1) {
        const int type = xmlTextReaderNodeType(r.get());
        if (type == XML_READER_TYPE_DOCUMENT_TYPE || type == XML_READER_TYPE_ENTITY_REFERENCE) avvisEntitet();
        if (type != XML_READER_TYPE_ELEMENT) {
            svar = xmlTextReaderRead(r.get());
            continue;
        }
        std::string navn = navnAv(r.get());
        const bool hel = navn == "Account" || navn == "Transaction" || navn == "TaxCodeDetails" ||
                         (navn == "Company" && !harFirma) || (kUtvalg.contains(navn) && !utvalg.contains(navn));
        if (!hel) {
            svar = xmlTextReaderRead(r.get());
            continue;
        }
        const Node n = lesElement(r.get(), std::move(navn), grenser, svar);
        if (svar != 1) break;
        if (n.navn == "Company") {
            hode.firma = firmaAv(&n);
            harFirma = true;
        } else if (n.navn == "Account") {
            konto(&n, hode, mottak);
        } else if (n.navn == "Transaction") {
            transaksjon(&n, mottak);
        } else if (n.navn == "TaxCodeDetails") {
            const std::string kode = verdi(&n, "TaxCode");
            if (!kode.empty() && hode.mvaTabell.try_emplace(kode, verdi(&n, "StandardTaxCode")).second &&
                mottak.mvaKode)
                mottak.mvaKode(kode, hode.mvaTabell.at(kode));
        } else {
            utvalg[n.navn] = tekstAv(&n);
        }
        svar = xmlTextReaderRead(r.get());
    }
    if (kilde.forStor)
        throw SaftLesFeil("SAF-T-filen er for stor (over " + std::to_string(kilde.maks >> 20) + " MB) og leses ikke.");
    if (svar != 0) {
        if (!serUtSomXml(kilde.start)) avvisIkkeXml(kilde.start);
        if (klage.entitet) avvisEntitet();
        throw SaftLesFeil("Kunne ikke tolke SAF-T XML: " + (klage.melding.empty() ? "ugyldig XML" : klage.melding));
    }
    if (!harFirma) throw SaftLesFeil("SAF-T mangler Company-element");
    hode.startDato = utvalg["SelectionStartDate"];
    hode.sluttDato = utvalg["SelectionEndDate"];
    if (hode.startDato.empty()) hode.startDato = periodedato(utvalg["PeriodStart"], utvalg["PeriodStartYear"], false);
    if (hode.sluttDato.empty()) hode.sluttDato = periodedato(utvalg["PeriodEnd"], utvalg["PeriodEndYear"], true);
    return hode;
}

}  // namespace

std::optional<std::int64_t> kontonummerFraId(std::string_view accountId) {
    return heltall(accountId.substr(0, accountId.find(':')), 9);
}

LestHode lesSaft(const std::filesystem::path& fil, const SaftMottak& mottak, const SaftGrenser& grenser) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fil, ec)) throw SaftLesFeil("Fant ikke SAF-T-filen " + fil.string() + ".");
    std::ifstream inn(fil, std::ios::binary);
    if (!inn) throw SaftLesFeil("Kunne ikke åpne SAF-T-filen " + fil.string() + ".");
    Kilde kilde;
    kilde.fil = &inn;
    kilde.maks = grenser.maksBytes;
    return les(kilde, mottak, grenser);
}

LestHode lesSaftTekst(std::string_view xml, const SaftMottak& mottak, const SaftGrenser& grenser) {
    Kilde kilde;
    kilde.tekst = xml;
    kilde.maks = grenser.maksBytes;
    return les(kilde, mottak, grenser);
}

}  // namespace brakvo::saft
