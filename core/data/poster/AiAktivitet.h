/*
 * Holds one activity with its state, texts and optional references, and lists its members for
 * generic code. The initial values apply to a record built in memory; a visitor passed to `felter`
 * can then read or replace them.
 */
#pragma once
// Record of the AI assistant's drafts, as the connector writes them.
#include <cstdint>
#include <optional>
#include <string>

#include "data/poster/Felter.h"

namespace brakvo::data {

struct AiAktivitet {
    std::int64_t id = 0;
    std::string type;
    std::string status = "venter_bruker";
    std::string tittel;
    std::string detalj;
    // Each is empty on its own, and nothing here requires one to be set or forbids several.
    std::optional<std::int64_t> refBilagId, refFakturaId, refKjoringId, refFastKostnadId;
    std::string kilde = "ai";
    std::string opprettet;
    std::optional<std::string> behandletTidspunkt;

    // `S` may be const or not, so one list serves both reading and filling a record. A member not
    // listed here stays unseen by the visitor.
    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("type", "type", s.type);
        f("status", "status", s.status);
        f("tittel", "tittel", s.tittel);
        f("detalj", "detalj", s.detalj);
        f("refBilagId", "ref_bilag_id", s.refBilagId);
        f("refFakturaId", "ref_faktura_id", s.refFakturaId);
        f("refKjoringId", "ref_kjoring_id", s.refKjoringId);
        f("refFastKostnadId", "ref_fast_kostnad_id", s.refFastKostnadId);
        f("kilde", "kilde", s.kilde);
        f("opprettet", "opprettet", s.opprettet);
        f("behandletTidspunkt", "behandlet_tidspunkt", s.behandletTidspunkt);
    }
};

}  // namespace brakvo::data
