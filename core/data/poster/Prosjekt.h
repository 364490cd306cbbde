/*
 * Plain records that carry a project and its registered hours as typed values. Each lists its
 * members once in `felter`, which hands a visitor the camelCase name, the column name and a
 * reference to the member, so one list can serve several kinds of walk over the fields. An hours
 * entry points to its project through `prosjektId`; nothing here checks that the project exists.
 */
#pragma once
// Records of projects and the hours registered on them. Prices and hours sit in REAL columns.
#include <cstdint>
#include <optional>
#include <string>

#include "data/poster/Felter.h"

namespace brakvo::data {

// The optionals keep "not set" apart from a real value: an estimate of 0 kr is not the same as no
// estimate.
struct Prosjekter {
    std::int64_t id = 0;
    std::string navn;
    std::optional<std::int64_t> kundeId;
    std::string status = "aktiv";
    std::optional<std::string> startDato;
    std::optional<std::string> sluttDato;
    std::optional<grunn::Desimal> estimertPrisKr;
    std::optional<grunn::Desimal> standardTimeprisKr;
    std::string notat;
    std::string opprettet;

    // `S` is deduced, so a const record gives out const references while a mutable one can be
    // filled through the same list.
    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("navn", "navn", s.navn);
        f("kundeId", "kunde_id", s.kundeId);
        f("status", "status", s.status);
        f("startDato", "start_dato", s.startDato);
        f("sluttDato", "slutt_dato", s.sluttDato);
        f("estimertPrisKr", "estimert_pris_kr", s.estimertPrisKr);
        f("standardTimeprisKr", "standard_timepris_kr", s.standardTimeprisKr);
        f("notat", "notat", s.notat);
        f("opprettet", "opprettet", s.opprettet);
    }
};

struct Timeregistrering {
    std::int64_t id = 0;
    std::int64_t prosjektId = 0;
    std::string dato;
    grunn::Desimal timer;
    std::string beskrivelse;
    grunn::Desimal timeprisKr;
    bool fakturafri = false;
    bool fakturert = false;
    // Independent of the two flags above as far as this record goes: setting one does not move the
    // others.
    std::optional<std::int64_t> fakturaLinjeId;
    std::string opprettet;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("prosjektId", "prosjekt_id", s.prosjektId);
        f("dato", "dato", s.dato);
        f("timer", "timer", s.timer);
        f("beskrivelse", "beskrivelse", s.beskrivelse);
        f("timeprisKr", "timepris_kr", s.timeprisKr);
        f("fakturafri", "fakturafri", s.fakturafri);
        f("fakturert", "fakturert", s.fakturert);
        f("fakturaLinjeId", "faktura_linje_id", s.fakturaLinjeId);
        f("opprettet", "opprettet", s.opprettet);
    }
};

}  // namespace brakvo::data
