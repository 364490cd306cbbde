#pragma once
// What leaves with an invoice by e-mail: the PDF's file name, the greeting text, and the request
// to the vendor's mail relay.
#include <cstdint>
#include <string>
#include <string_view>

namespace brakvo::faktura {

// "Faktura-<nummer>-<kunde>.pdf"; "kunde" when there is no name. Slashes and backslashes become
// hyphens, control characters are dropped, so the name is always one plain file name.
std::string pdfFilnavn(std::int64_t nummer, std::string_view kundenavn);

struct EpostFelter {
    std::string kundenavn;
    std::int64_t fakturanummer = 0;
    std::string beloep;   // the total, already in the currency format
    std::string forfall;  // dd.MM.yyyy
    std::string firmanavn;
};

// The message body: the settings' template with its placeholders filled in one pass (a value
// that itself holds "{…}" is never expanded again), or the built-in text when the template is
// blank.
std::string epostTekst(std::string_view mal, const EpostFelter& f);
std::string epostEmne(const EpostFelter& f);

}  // namespace brakvo::faktura
