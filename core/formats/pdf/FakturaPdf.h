#pragma once
// The invoice and credit-note document: one column on A4, the seller and title at the top, the
// recipient and dates, the line table, the totals, and a payment footer on every page. A long
// invoice continues on further pages with the table's header repeated; the body never runs
// into the footer. Every line reads quantity × price − discount = amount with its own sign, and
// the lines add up to the totals; a credit note leaves out what asks for payment.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::pdf {

// What the document shows, as plain values; the invoice service fills it from the books.
struct PdfFaktura {
    std::int64_t nummer = 0;
    std::string fakturadato, forfallsdato, vaarReferanse, deresReferanse, kid, notat;
    bool reverseCharge = false;
    std::optional<std::int64_t> kreditertNummer;  // set on a credit note
};

struct PdfLinje {
    std::string beskrivelse;
    grunn::Desimal antall;
    std::string enhet;
    grunn::Desimal prisPerEnhet, mvaSats, rabattProsent;
};

struct PdfSelger {
    std::string navn, organisasjonsnummer, adresse, postnummer, poststed, epost, telefon, bankkonto;
    bool mvaRegistrert = false;
};

struct PdfMottaker {
    std::string navn, kontaktperson, adresse, postnummer, poststed, organisasjonsnummer;
    std::string land;  // printed under the town; empty for a customer in Norway
};

// The settings' look and standing texts.
struct PdfUtseende {
    std::optional<std::vector<std::uint8_t>> logoData;
    std::string primaerfargeHex, fakturaHeaderTekst, fakturaFooterTekst, betalingsbetingelser;
};

struct FakturaPdfInndata {
    PdfFaktura faktura;
    std::vector<PdfLinje> linjer;
    PdfSelger firma;
    std::optional<PdfMottaker> kunde;
    std::optional<PdfUtseende> konfig;
};

// The PDF's bytes. Throws PdfFeil when the writer fails.
std::string genererFakturaPDF(const FakturaPdfInndata& inn);

}  // namespace brakvo::pdf
