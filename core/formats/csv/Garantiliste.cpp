/*
 * Writes the warranty-work rows into one CSV string, quoting the free-text fields.
 */
#include "formats/csv/Garantiliste.h"

#include "formats/csv/CsvFelt.h"

namespace brakvo::csv {

std::string garantiliste(const std::vector<Garantirad>& rader) {
    std::string ut =
        "\xEF\xBB\xBF"
        "Dato;Prosjekt;Timer;Estimert verdi (kr);Beskrivelse";
    for (const auto& r : rader) {
        // Placed before each record, so the last one has no line feed after it and an empty list
        // gives the header alone.
        ut += '\n';
        ut += r.dato + ';' + sitertTekst(r.prosjekt) + ';' + r.timer.medDesimaler(2) + ';' + r.verdi.avrund(0).tekst() +
              ';' + sitertTekst(r.beskrivelse);
    }
    return ut;
}

}  // namespace brakvo::csv
