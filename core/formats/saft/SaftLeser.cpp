#include "formats/saft/SaftLeser.h"

#include <libxml/xmlreader.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <memory>

#include "grunn/Talltekst.h"
#include "grunn/Tekst.h"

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
};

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
    k.lest += n;
    if (k.lest > k.maks) {
        k.forStor = true;
        return -1;
    }
    return static_cast<int>(n);
}

int lukk(void*) { return 0; }

// The parser's first complaint, kept for the message.
void husk(void* kontekst, xmlErrorPtr feil) {
    auto& melding = *static_cast<std::string*>(kontekst);
    if (!melding.empty() || !feil || feil->level < XML_ERR_ERROR) return;
    melding = grunn::trimmet(feil->message ? feil->message : "ukjent feil");
    if (feil->line > 0) melding += " (linje " + std::to_string(feil->line) + ")";
}

bool heter(const xmlNode* n, const char* navn) {
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), navn) == 0;
}

// The first element of that local name below `rot`, in document order.
const xmlNode* forste(const xmlNode* rot, const char* navn) {
    for (const xmlNode* n = rot ? rot->children : nullptr; n; n = n->next) {
        if (heter(n, navn)) return n;
        if (const xmlNode* under = forste(n, navn)) return under;
    }
    return nullptr;
}

// Every element of that name below `rot` (not looking inside one found).
void alle(const xmlNode* rot, const char* navn, std::vector<const xmlNode*>& ut) {
    for (const xmlNode* n = rot->children; n; n = n->next) {
        if (heter(n, navn))
            ut.push_back(n);
        else if (n->type == XML_ELEMENT_NODE)
            alle(n, navn, ut);
    }
}

std::string tekstAv(const xmlNode* n) {
    if (!n) return "";
    std::unique_ptr<xmlChar, decltype(xmlFree)> innhold(xmlNodeGetContent(n), xmlFree);
    return innhold ? grunn::trimmet(reinterpret_cast<const char*>(innhold.get())) : "";
}

std::string verdi(const xmlNode* rot, const char* navn) { return tekstAv(forste(rot, navn)); }

std::optional<std::int64_t> heltall(std::string_view s, std::size_t maksSifre) {
    if (s.empty() || s.size() > maksSifre) return std::nullopt;
    std::int64_t v = 0;
    const auto [slutt, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || slutt != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

// An amount of the file: empty is 0; anything but a plain signed decimal is refused by name.
std::optional<Desimal> beloep(const std::string& tekst) {
    if (tekst.empty()) return Desimal(0);
    return grunn::lesFortegnsdesimal(tekst);
}

// A line's side: "<DebitAmount><Amount>…</Amount></DebitAmount>" (1.30, 1.10) or the amount as
// the element's own text (files after the OECD layout).
std::string sidebeloep(const xmlNode* linje, const char* side) {
    const xmlNode* s = forste(linje, side);
    if (!s) return "";
    const xmlNode* a = forste(s, "Amount");
    return a ? tekstAv(a) : tekstAv(s);
}

std::int64_t mvaKode(const xmlNode* linje) {
    for (const char* navn : {"TaxCode", "StandardTaxCode"})
        if (auto k = heltall(verdi(linje, navn), 9)) return *k;
    return 0;
}

LestFirma firmaAv(const xmlNode* c) {
    LestFirma f;
    f.organisasjonsnummer = verdi(c, "RegistrationNumber");
    f.navn = verdi(c, "Name");
    const xmlNode* adresse = forste(c, "Address");
    f.adresse = verdi(adresse, "StreetName");
    f.postnummer = verdi(adresse, "PostalCode");
    const std::string by = verdi(adresse, "City");
    const std::string forsteBokstav = grunn::forsteTegn(by, 1);
    f.poststed = grunn::versaler(forsteBokstav) + grunn::minuskler(by.substr(forsteBokstav.size()));
    const xmlNode* kontakt = forste(c, "Contact");
    f.epost = verdi(kontakt, "Email");
    f.telefon = verdi(kontakt, "Telephone");
    f.bankkonto = verdi(forste(c, "BankAccount"), "BankAccountNumber");
    return f;
}

void konto(const xmlNode* k, LestHode& hode, const SaftMottak& mottak) {
    const std::string id = verdi(k, "AccountID");
    const auto nummer = kontonummerFraId(id);
    if (!nummer) return;
    LestKonto ut;
    ut.nummer = *nummer;
    ut.navn = verdi(k, "AccountDescription");
    ut.klasse = *nummer / 1000;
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

void transaksjon(const xmlNode* t, const SaftMottak& mottak) {
    LestTransaksjon ut;
    ut.transactionId = verdi(t, "TransactionID");
    ut.systemId = verdi(t, "SystemID");
    if (ut.systemId.empty())
        ut.systemId = ut.transactionId.starts_with("TEMP-") ? ut.transactionId.substr(5) : ut.transactionId;
    ut.dato = verdi(t, "TransactionDate");
    ut.beskrivelse = verdi(t, "Description");
    const auto periodeAar = heltall(verdi(t, "PeriodYear"), 4);
    const auto datoAar = heltall(std::string_view(ut.dato).substr(0, 4), 4);
    ut.aar = periodeAar && *periodeAar > 0 ? *periodeAar : datoAar.value_or(0);

    std::vector<const xmlNode*> linjer;
    alle(t, "Line", linjer);
    for (const xmlNode* l : linjer) {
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
        linje.mvaKode = mvaKode(l);
        ut.linjer.push_back(std::move(linje));
    }
    if (!ut.linjer.empty() && mottak.transaksjon) mottak.transaksjon(std::move(ut));
}

using Leser = std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)>;

std::string navnAv(xmlTextReaderPtr r) {
    const xmlChar* n = xmlTextReaderConstLocalName(r);
    return n ? reinterpret_cast<const char*>(n) : "";
}

LestHode les(Kilde& kilde, const SaftMottak& mottak) {
    // No DTD loading, no entity substitution, no network: the defaults, with NONET said out loud.
    Leser r(xmlReaderForIO(lesInn, lukk, &kilde, nullptr, nullptr, XML_PARSE_NONET), xmlFreeTextReader);
    if (!r) throw SaftLesFeil("Kunne ikke tolke SAF-T XML: kunne ikke starte leseren");
    std::string melding;
    xmlTextReaderSetStructuredErrorHandler(r.get(), husk, &melding);

    LestHode hode;
    bool harFirma = false, harStart = false, harSlutt = false;
    int svar = xmlTextReaderRead(r.get());
    while (svar == 1) {
        const int type = xmlTextReaderNodeType(r.get());
        if (type == XML_READER_TYPE_DOCUMENT_TYPE || type == XML_READER_TYPE_ENTITY_REFERENCE)
            throw SaftLesFeil(
                "SAF-T-filen inneholder en DOCTYPE- eller entitetsdeklarasjon, som ikke leses av "
                "sikkerhetshensyn.");
        if (type != XML_READER_TYPE_ELEMENT) {
            svar = xmlTextReaderRead(r.get());
            continue;
        }
        const std::string navn = navnAv(r.get());
        const bool hel = navn == "Account" || navn == "Transaction" || (navn == "Company" && !harFirma);
        if (hel) {
            const xmlNode* n = xmlTextReaderExpand(r.get());
            if (!n) break;
            if (navn == "Company") {
                hode.firma = firmaAv(n);
                harFirma = true;
            } else if (navn == "Account") {
                konto(n, hode, mottak);
            } else {
                transaksjon(n, mottak);
            }
            svar = xmlTextReaderNext(r.get());
            continue;
        }
        if ((navn == "SelectionStartDate" && !harStart) || (navn == "SelectionEndDate" && !harSlutt)) {
            const xmlNode* n = xmlTextReaderExpand(r.get());
            const std::string dato = tekstAv(n);
            if (navn == "SelectionStartDate") {
                hode.startDato = dato;
                harStart = true;
            } else {
                hode.sluttDato = dato;
                harSlutt = true;
            }
        }
        svar = xmlTextReaderRead(r.get());
    }
    if (kilde.forStor)
        throw SaftLesFeil("SAF-T-filen er for stor (over " + std::to_string(kilde.maks >> 20) + " MB) og leses ikke.");
    if (svar != 0) throw SaftLesFeil("Kunne ikke tolke SAF-T XML: " + (melding.empty() ? "ugyldig XML" : melding));
    if (!harFirma) throw SaftLesFeil("SAF-T mangler Company-element");
    return hode;
}

}  // namespace

std::optional<std::int64_t> kontonummerFraId(std::string_view accountId) {
    return heltall(accountId.substr(0, accountId.find(':')), 9);
}

LestHode lesSaft(const std::filesystem::path& fil, const SaftMottak& mottak, std::uint64_t maksBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fil, ec)) throw SaftLesFeil("Fant ikke SAF-T-filen " + fil.string() + ".");
    std::ifstream inn(fil, std::ios::binary);
    if (!inn) throw SaftLesFeil("Kunne ikke åpne SAF-T-filen " + fil.string() + ".");
    Kilde kilde;
    kilde.fil = &inn;
    kilde.maks = maksBytes;
    return les(kilde, mottak);
}

LestHode lesSaftTekst(std::string_view xml, const SaftMottak& mottak) {
    Kilde kilde;
    kilde.tekst = xml;
    kilde.maks = kMaksSaftBytes;
    return les(kilde, mottak);
}

}  // namespace brakvo::saft
