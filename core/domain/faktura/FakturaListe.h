#pragma once
// The invoicing screen's data: every invoice with its customer, total, status and due state, the
// free-text search over them, and the detail of one invoice with the actions its state allows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/poster/Salg.h"
#include "grunn/Dato.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::faktura {

// The pill beside the status: overdue (rose) or due within a week (amber).
struct Forfallsmerke {
    std::string tekst;
    std::string farge;
};

// Days until due and what follows from it for a row, as of `iDag`.
struct Forfallsstatus {
    std::optional<long> dagerTilForfall;  // none when the stored due date is no date
    bool forfalt = false;                 // only a "sendt" invoice past its due date
    std::optional<Forfallsmerke> merke;
    std::string flisfarge;  // the date tile: emerald, rose, blue or neutral
};
Forfallsstatus forfallsstatus(const data::Faktura& faktura, const grunn::Dato& iDag);

struct FakturaRad {
    data::Faktura faktura;
    std::optional<std::string> kundenavn;  // none without a customer (or when it is gone)
    grunn::Desimal totalsum;               // including VAT; 0 without lines or when damaged
    std::string statusTekst;
    Forfallsstatus forfall;
    std::optional<std::int64_t> kreditnotaOriginal;  // credit notes: the number they credit
    std::optional<std::int64_t> kreditertAv;         // "kreditert": the credit note's number
    std::optional<std::string> skade;                // what the invoice's row or its lines hold that cannot be read
};

struct Fakturaliste {
    std::size_t antall = 0;         // all invoices
    std::vector<FakturaRad> treff;  // those the search finds, highest number first
};

// Without a search text (after trimming) every invoice is a hit.
Fakturaliste fakturaliste(db::Tilkobling& db, const grunn::Klokke& klokke, std::string_view sok);

// Whether the search text (trimmed, any case) occurs in the number, the customer's name, the
// invoice or due date, the status label, the total in kroner or the note.
bool treffer(const FakturaRad& rad, std::string_view sok);

struct DetaljLinje {
    data::Fakturalinje linje;
    grunn::Desimal beloepEksMva;  // after discount
};

// Which buttons the detail offers in the invoice's state.
struct Handlinger {
    bool rediger = false, bokfor = false, markerBetalt = false, krediter = false;
};
Handlinger handlinger(const data::Faktura& faktura);

struct FakturaDetalj {
    FakturaRad rad;
    std::vector<DetaljLinje> linjer;
    Handlinger handlinger;
    grunn::Desimal sumEksMva, sumMva;  // with rad.totalsum, the figures under the lines add up
};
// Refuses "Fant ikke fakturaen." for an unknown id.
FakturaDetalj fakturaDetalj(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t fakturaId);

}  // namespace brakvo::faktura
