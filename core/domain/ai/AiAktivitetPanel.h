#pragma once
// The AI drafts panel's data: the newest rows of the assistant's trail, what each announces, and
// the preview of a draft invoice's or voucher's lines.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/AiAktivitetDb.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::ai {

// The panel shows this many rows, whatever their status.
inline constexpr std::size_t kPanelRader = 12;

struct PanelRad {
    data::AiAktivitet aktivitet;
    data::AiArt art = data::AiArt::Annet;
    bool harReferanse = false;         // the draft its type refers to is still there
    bool kanForhandsvises = false;     // an invoice type with its invoice, any other with a voucher
    std::optional<std::string> skade;  // a waiting draft's values that cannot be read
};

struct AiPanel {
    std::vector<PanelRad> rader;  // newest first
    std::size_t venter = 0;       // waiting among those shown
};

AiPanel lagAiPanel(db::Tilkobling& db, const grunn::Klokke& klokke);

struct ForhandsvistFakturalinje {
    std::string beskrivelse;
    grunn::Desimal antall, prisPerEnhet;
    grunn::Desimal linjesum;  // net plus VAT, each rounded to øre
};

struct ForhandsvistBilagslinje {
    std::string konto;  // "<number> <name>", "(ingen konto)" without one, "—" for an unknown account
    grunn::Desimal debet, kredit;
};

struct Forhandsvisning {
    bool faktura = false;
    std::vector<ForhandsvistFakturalinje> fakturalinjer;
    std::vector<ForhandsvistBilagslinje> bilagslinjer;
};

// Refuses "AI-aktiviteten finnes ikke." for an unknown row; a row with nothing to preview gives
// no lines.
Forhandsvisning forhandsvis(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aktivitetId);

}  // namespace brakvo::ai
