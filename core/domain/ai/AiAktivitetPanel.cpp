/*
 * Turns the assistant's activity rows into what the panel shows and, for one chosen row, the lines
 * of its draft. lagAiPanel() flags each row by the references it carries and opens the draft
 * itself only for rows that wait for the owner. forhandsvis() starts again from the row's id, lets
 * the row's type decide between invoice and voucher, and fills the matching list.
 */
#include "domain/ai/AiAktivitetPanel.h"

#include <map>

#include "data/BilagDb.h"
#include "data/FakturaDb.h"
#include "data/FastKostnadDb.h"
#include "data/KjorebokDb.h"
#include "data/KontoDb.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "regler/Fakturalinje.h"

namespace brakvo::ai {

namespace {

using data::AiArt;

// The reference the preview reads: the invoice for invoice types, the voucher for all others.
std::optional<std::int64_t> forhandsvisningsref(const data::AiAktivitet& a) {
    // A trip or a fixed cost is previewed through refBilagId too, so its row can have a draft
    // (harReferanse) and still nothing to preview.
    return data::aiArt(a.type) == AiArt::Faktura ? a.refFakturaId : a.refBilagId;
}

// What the announced draft (and its lines) holds that cannot be read, so the row says why its
// approval will be refused before the owner tries.
std::optional<std::string> skadeAvUtkast(db::Tilkobling& db, const grunn::Klokke& klokke, const data::AiAktivitet& a) {
    const auto ref = data::referanse(a);
    if (!ref) return std::nullopt;
    std::optional<std::string> skade;
    // Shared by invoices and vouchers, which have lines. When the head is not found, its lines are
    // ignored and skade stays empty; otherwise the head's damage comes first and that of each line
    // is added to it.
    const auto medLinjer = [&](const auto& post, const auto& linjer) {
        if (!post) return;
        skade = post->skade;
        for (const auto& l : linjer) data::leggTilSkade(skade, l.skade);
    };
    switch (data::aiArt(a.type)) {
        case AiArt::Faktura: {
            data::FakturaDb fakturaer(db, klokke);
            medLinjer(fakturaer.finn(*ref), fakturaer.linjer(*ref));
            break;
        }
        case AiArt::Kjorebok:
            if (auto t = data::KjorebokDb(db, klokke).finn(*ref)) skade = t->skade;
            break;
        case AiArt::FastKostnad:
            if (auto k = data::FastKostnadDb(db, klokke).finn(*ref)) skade = k->skade;
            break;
        // Annet is read as a voucher, the same choice godkjennUtkast() makes, so the damage shown
        // belongs to the draft that approval would touch.
        case AiArt::Bilag:
        case AiArt::Annet: {
            data::BilagDb bilag(db, klokke);
            medLinjer(bilag.finn(*ref), bilag.linjer(*ref));
            break;
        }
    }
    return skade;
}

}  // namespace

AiPanel lagAiPanel(db::Tilkobling& db, const grunn::Klokke& klokke) {
    AiPanel panel;
    // Polled every few seconds while shown: only the rows it shows are read.
    for (auto& a : data::AiAktivitetDb(db, klokke).nyeste(kPanelRader)) {
        // The row is moved into rad here, so the steps below must read rad.aktivitet and not a.
        PanelRad rad{std::move(a), {}, {}, {}, {}};
        rad.art = data::aiArt(rad.aktivitet.type);
        rad.harReferanse = data::referanse(rad.aktivitet).has_value();
        rad.kanForhandsvises = forhandsvisningsref(rad.aktivitet).has_value();
        if (rad.aktivitet.status == "venter_bruker") {
            ++panel.venter;
            rad.skade = skadeAvUtkast(db, klokke, rad.aktivitet);
        }
        panel.rader.push_back(std::move(rad));
    }
    return panel;
}

Forhandsvisning forhandsvis(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aktivitetId) {
    // One read transaction around all the reads, so the row, the accounts and the lines come from
    // the same committed state.
    db::Lesetransaksjon les(db);
    auto a = data::AiAktivitetDb(db, klokke).finn(aktivitetId);
    if (!a) throw grunn::BrakvoFeil("AI-aktiviteten finnes ikke.", "ikke_funnet");
    Forhandsvisning f;
    f.faktura = data::aiArt(a->type) == AiArt::Faktura;
    const auto ref = forhandsvisningsref(*a);
    // f.faktura is already set, so the caller knows the kind even when there are no lines.
    if (!ref) return f;
    if (f.faktura) {
        for (const auto& l : data::FakturaDb(db, klokke).linjer(*ref))
            f.fakturalinjer.push_back(
                {l.beskrivelse, l.antall, l.prisPerEnhet, regler::beloepInkMva(regler::grunnlagAv(l))});
        return f;
    }
    std::map<std::int64_t, data::Konto> kontoer;
    // All accounts are read once into a map, which spares a query for each voucher line.
    for (auto& k : data::KontoDb(db).alle()) kontoer.emplace(k.id, std::move(k));
    for (const auto& l : data::BilagDb(db, klokke).linjer(*ref)) {
        // Stands when the line has no kontoId. An id that is not in the map gives the dash
        // instead, so a draft with an account missing can still be previewed.
        std::string konto = "(ingen konto)";
        if (l.kontoId) {
            auto k = kontoer.find(*l.kontoId);
            konto = k == kontoer.end() ? "—" : std::to_string(k->second.nummer) + " " + k->second.navn;
        }
        f.bilagslinjer.push_back({std::move(konto), l.debet, l.kredit});
    }
    return f;
}

}  // namespace brakvo::ai
