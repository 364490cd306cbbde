#pragma once
// Number texts from files: the plain signed decimal of structured files, and the amount forms
// that spreadsheets and exports of other programs write ("1 234,50", "1.234,50", "1,234.50").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "grunn/Desimal.h"

namespace brakvo::grunn {

// An optional sign, digits, and at most one decimal separator ("," or ".") followed by digits:
// "-1250,50", "0.125", "+3". Grouping, blanks, exponents and anything else give nothing, so a
// figure is never read into a text that is not one.
std::optional<Desimal> lesFortegnsdesimal(std::string_view tekst);

// The amount cells of one column of a file exported by another program, in the forms such files
// write: "1234,50", "-1.234,50", "1,234.50", "1 234,50", "kr 1 234,50", "−12", "(100)" (negative).
// A text with one separator and three digits after it ("1.234", "1,234") says nothing by itself:
// the file's other cells decide which separator is the decimal one, and when they do not (no cell
// shows it, or cells disagree) the cell is refused as ambiguous rather than guessed. Exponent forms
// and amounts outside the bound of Beloepsgrense are refused.
class Beloepskolonne {
public:
    enum class Utfall { Lest, Tom, Ugyldig, Eksponent, UtenforGrense, Tvetydig };
    struct Lest {
        Utfall utfall = Utfall::Tom;
        Desimal verdi;
        // For every refusal but Tom: the message without the line, "Ugyldig beløp «1e3» (…)".
        std::string feil;
    };

    // Every cell of the column is seen before any is read.
    void se(std::string_view tekst);
    // The decimal separator the column's cells show, when they agree.
    std::optional<char> desimaltegn() const;
    Lest les(std::string_view tekst) const;

private:
    std::int64_t komma_ = 0, punktum_ = 0;  // cells showing "," or "." as the decimal separator
};

// With both "." and ",", the one that comes last is the decimal separator and the other is
// dropped; a lone separator followed by exactly two digits, or by one after a digit ("12,5"), is
// decimal; any other separators group thousands and are dropped (receipt texts).
std::string normaliserTallTekst(std::string_view tekst);

}  // namespace brakvo::grunn
