/*
 * Turns one CSV row of a general ledger into a checked record. The column positions come from the
 * headers, and each row is read through them with an amount form supplied by the caller. The first
 * problem found ends the reading and leaves its message in the row, so a caller tests for that
 * message before using the account number or the amount.
 */
#include "app/imports/Hovedbokrad.h"

#include <charconv>

#include "grunn/Dato.h"
#include "grunn/Tekst.h"
#include "regler/mva/MvaKoder.h"

namespace brakvo::imports {

namespace {

bool sifre(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// Only the text is lower-cased, so the word searched for must be given in lower case.
bool inneholder(const std::string& tekst, std::string_view ord) {
    return grunn::minuskler(tekst).find(ord) != std::string::npos;
}

}  // namespace

Hovedbokkolonner::Hovedbokkolonner(const std::vector<std::string>& h)
    : konto(csv::finnKolonne(h, "Konto")),
      bilag(csv::finnKolonne(h, "Bilag")),
      dato(csv::finnKolonne(h, "Dato")),
      beskrivelse(csv::finnKolonne(h, "Beskrivelse")),
      beloep(csv::finnKolonne(h, "Beløp (NOK)") ? csv::finnKolonne(h, "Beløp (NOK)") : csv::finnKolonne(h, "Beløp")),
      mvaKode(csv::finnKolonne(h, "Mva-kode")),
      spesifikasjon(csv::finnKolonne(h, "Spesifikasjon")) {}

std::optional<std::string> lesHovedbokDato(const std::string& t) {
    std::string iso;
    // The dots and digits are checked by position before the parts are swapped: "07.03.2025"
    // becomes "2025-03-07". Text of another shape goes on unchanged, and the calendar check below
    // decides whether it is a date.
    if (t.size() == 10 && t[2] == '.' && t[5] == '.' && sifre(t.substr(0, 2)) && sifre(t.substr(3, 2)) &&
        sifre(t.substr(6, 4)))
        iso = t.substr(6, 4) + "-" + t.substr(3, 2) + "-" + t.substr(0, 2);
    else
        iso = t;
    if (!grunn::Dato::prov(iso)) return std::nullopt;
    return iso;
}

std::optional<std::int64_t> ledendeTall(const std::string& tekst) {
    const auto slutt = tekst.find_first_not_of("0123456789");
    const std::string s = tekst.substr(0, slutt);
    // Nine digits fit the integer with room to spare, so the conversion cannot overflow. "1920
    // Bank" gives 1920, while ten digits in a row give nothing rather than a cut number.
    if (s.empty() || s.size() > 9) return std::nullopt;
    std::int64_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::string kontonavnFraFelt(const std::string& felt) {
    const auto blank = felt.find(' ');
    // Without a name part the whole field serves as the name: "1920" stays "1920", while "1920
    // Bank" gives "Bank".
    if (blank == std::string::npos || blank == 0) return felt;
    return grunn::trimmet(felt.substr(blank + 1));
}

std::int64_t mvaKodeFraKilde(const std::string& felt, std::set<std::int64_t>& ukjente) {
    // The whole field must be digits, so "25 %" is not read as 25; such text, an empty field and 0
    // all give 0 without being added to the unknown codes.
    const auto kode = sifre(felt) ? ledendeTall(felt) : std::nullopt;
    if (!kode || *kode == 0) return 0;
    if (mva::finnMvaKode(*kode)) return *kode;
    ukjente.insert(*kode);
    return 0;
}

Hovedbokrad lesHovedbokrad(const csv::CsvRad& rad, const Hovedbokkolonner& k,
                           const grunn::Beloepskolonne& beloepsform) {
    Hovedbokrad r;
    r.linjenr = rad.linjenr;
    // The voucher's fields first: a row refused below still says which voucher it belongs to.
    r.bilag = csv::verdi(rad, k.bilag).value_or("");
    r.datofelt = csv::verdi(rad, k.dato).value_or("");
    r.dato = lesHovedbokDato(r.datofelt);
    r.beskrivelse = csv::verdi(rad, k.beskrivelse).value_or("");
    r.spesifikasjon = csv::verdi(rad, k.spesifikasjon).value_or("");
    if (r.spesifikasjon.empty()) r.spesifikasjon = r.beskrivelse;
    r.mvaFelt = csv::verdi(rad, k.mvaKode).value_or("");
    // Set before the account and amount are checked, so a refused row still tells whether it is a
    // balance row.
    if (inneholder(r.beskrivelse, "inngående saldo"))
        r.art = Radart::InngaaendeSaldo;
    else if (inneholder(r.beskrivelse, "utgående saldo"))
        r.art = Radart::UtgaaendeSaldo;
    const auto konto = csv::verdi(rad, k.konto);
    if (!konto || konto->empty()) {
        r.feil = "Mangler konto";
        return r;
    }
    r.kontofelt = *konto;
    const auto nummer = ledendeTall(*konto);
    if (!nummer) {
        r.feil = "Ugyldig kontonummer i «" + *konto + "»";
        return r;
    }
    r.kontonummer = *nummer;
    if (k.beloep) {
        const std::string tekst = csv::verdi(rad, k.beloep).value_or("");
        const auto lest = beloepsform.les(tekst);
        if (lest.utfall != grunn::Beloepskolonne::Utfall::Lest) {
            r.beloepTvetydig = lest.utfall == grunn::Beloepskolonne::Utfall::Tvetydig;
            r.feil = lest.feil.empty() ? "Ugyldig beløp «" + tekst + "»" : lest.feil;
            return r;
        }
        r.beloep = lest.verdi;
    }
    return r;
}

}  // namespace brakvo::imports
