#pragma once
// One data row of a general-ledger CSV, read by its columns' headers: the account, the voucher
// number, the date, the texts, the signed amount and the VAT code, each checked on its own so
// the analysis and the import refuse a row with the same message.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "formats/csv/CsvLeser.h"
#include "grunn/Desimal.h"
#include "grunn/Talltekst.h"

namespace brakvo::imports {

struct Hovedbokkolonner {
    std::optional<std::size_t> konto, bilag, dato, beskrivelse, beloep, mvaKode, spesifikasjon;
    explicit Hovedbokkolonner(const std::vector<std::string>& headers);
};

enum class Radart { Vanlig, InngaaendeSaldo, UtgaaendeSaldo };

struct Hovedbokrad {
    std::int64_t linjenr = 0;
    // Why the row is refused ("Ugyldig beløp «abc»"); the account and amount are then not read, the
    // voucher's number, date and texts are.
    std::optional<std::string> feil;
    std::int64_t kontonummer = 0;
    std::string kontofelt;
    std::string bilag;
    std::string datofelt;
    std::optional<std::string> dato;  // ISO, when the field holds a date of the calendar
    std::string beskrivelse;
    std::string spesifikasjon;
    grunn::Desimal beloep;
    // The amount is one only the column's other cells can settle ("1.234"), and the form it was
    // read with had not seen them.
    bool beloepTvetydig = false;
    std::string mvaFelt;
    Radart art = Radart::Vanlig;
};

// When `beloepsform` has seen every amount of the file, "1.234" reads as the file's other rows say.
Hovedbokrad lesHovedbokrad(const csv::CsvRad& rad, const Hovedbokkolonner& k, const grunn::Beloepskolonne& beloepsform);

// dd.mm.yyyy or yyyy-mm-dd, a date that exists; as ISO text.
std::optional<std::string> lesHovedbokDato(const std::string& tekst);

// The leading digits (at most nine) as a number; nothing when the text starts otherwise.
std::optional<std::int64_t> ledendeTall(const std::string& tekst);

// A new account's name: the text after the first blank when the field does not start with one.
std::string kontonavnFraFelt(const std::string& felt);

// A code of the VAT table stays; any other number becomes 0 and is added to `ukjente`.
std::int64_t mvaKodeFraKilde(const std::string& felt, std::set<std::int64_t>& ukjente);

}  // namespace brakvo::imports
