#pragma once
// An invoice's status and what each status allows. The stored texts ("kladd", "sendt", …) stay
// as the database and the screens have them; the rules compare the enum, converted where a
// record is read or written.
#include <optional>
#include <span>
#include <string_view>

namespace brakvo::regler {

enum class Fakturastatus { Kladd, Sendt, Betalt, DelvisBetalt, Forfalt, Kreditert };

// What the screens offer for an invoice in a status. A credit note is never edited, whatever its
// status; the posting services check the voucher behind the status again.
struct Statusregler {
    bool rediger;        // opened in the editor; a booked invoice is saved by reversal and rebooking
    bool endreSomKladd;  // changed or deleted in place, with no posting
    bool bokfor;         // booked, which marks it sent
    bool markerBetalt;   // its full payment registered
    bool krediter;       // a credit note made for it
    bool aapen;          // owed by the customer: listed among the open invoices
};

struct Statusrad {
    Fakturastatus status;
    std::string_view tekst;    // as stored
    std::string_view etikett;  // as shown
    Statusregler tillater;
};

// Every status in the order the screens list them.
std::span<const Statusrad> fakturastatuser();

std::string_view tekst(Fakturastatus s);
std::string_view etikett(Fakturastatus s);
const Statusregler& tillater(Fakturastatus s);
// The status of a stored text; none for a text the program does not know.
std::optional<Fakturastatus> fakturastatus(std::string_view tekst);

}  // namespace brakvo::regler
