#pragma once
// A quote's status and what each status allows, as Fakturastatus does for invoices. The stored
// texts stay as the database and the screens have them.
#include <optional>
#include <span>
#include <string_view>

namespace brakvo::regler {

enum class Tilbudstatus { Kladd, Sendt, Akseptert, Avslatt, Utlopt, Konvertert };

struct Tilbudsregler {
    bool markerSendt;  // "Marker som sendt"
    bool aksepter;     // "Akseptert"
    bool avslaa;       // "Avslått"
    bool konverter;    // made into a draft invoice
    bool endre;        // edited or deleted
    bool utloper;      // turns "utlopt" once its valid-until date has passed
};

struct Tilbudstatusrad {
    Tilbudstatus status;
    std::string_view tekst;    // as stored
    std::string_view etikett;  // as shown
    Tilbudsregler tillater;
};

// Every status in the order the screens list them.
std::span<const Tilbudstatusrad> tilbudstatuser();

std::string_view tekst(Tilbudstatus s);
std::string_view etikett(Tilbudstatus s);
const Tilbudsregler& tillater(Tilbudstatus s);
// The status of a stored text; none for a text the program does not know.
std::optional<Tilbudstatus> tilbudstatus(std::string_view tekst);

// Whether the detail's status action leading to `til` is offered in status `fra`: "sendt",
// "akseptert" and "avslatt" are the only statuses set by hand.
bool statushandlingTillatt(Tilbudstatus fra, Tilbudstatus til);

}  // namespace brakvo::regler
