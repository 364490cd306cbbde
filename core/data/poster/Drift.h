/*
 * Plain records whose `felter` lists tie each member to a JSON key and a column; fraRad, fraJson
 * and tilJson walk those lists to fill or write them. The initial values double as defaults, but
 * not equally: a NULL integer or text column keeps them, while amounts and flags are assigned
 * whatever the row gives. Kjorebok and FastKostnad also carry `skade`, so an unreadable amount in
 * one row does not stop the whole list from loading; the other records let that error through.
 */
#pragma once
// Records of the driving log and the periodic postings: fixed assets with their depreciations,
// accruals with their monthly postings, and fixed recurring costs. Account fields hold account
// numbers, not ids.
#include <cstdint>
#include <optional>
#include <string>

#include "data/poster/Felter.h"
#include "regler/Kontonumre.h"

namespace brakvo::data {

struct Kjorebok {
    std::int64_t id = 0;
    std::string dato;
    std::string fra, til, formal;
    grunn::Desimal kilometer;
    // Holds for a new record and for JSON where the key is absent or null. A NULL in the row is
    // read as 0 instead, while a text that cannot be read as a number leaves 3.5 standing and is
    // noted in `skade`.
    grunn::Desimal sats = grunn::Desimal::fraTekst("3.5");
    grunn::Desimal beloep;
    std::optional<std::int64_t> bilagId;
    std::string opprettet;

    std::optional<std::string> skade;  // what the stored row holds that cannot be read
    // Column names, not JSON keys. After the fields are read, fraRad checks these columns and adds
    // a bad date to `skade`; the text itself still stands in `dato`.
    static constexpr const char* datokolonner[] = {"dato"};

    // S is deduced as const when the record is written and as non-const when it is filled, so one
    // list serves both ways. A member left out here is neither read from the row nor sent as JSON,
    // unless it is handled separately as `skade` is.
    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("dato", "dato", s.dato);
        f("fra", "fra", s.fra);
        f("til", "til", s.til);
        f("formal", "formal", s.formal);
        f("kilometer", "kilometer", s.kilometer);
        f("sats", "sats", s.sats);
        f("beloep", "beloep", s.beloep);
        f("bilagId", "bilag_id", s.bilagId);
        f("opprettet", "opprettet", s.opprettet);
    }
};

// Has no `skade`, so an amount in kjop_beloep that cannot be read throws out of fraRad, and out of
// fraRader for the whole list.
struct Eiendel {
    std::int64_t id = 0;
    std::string navn;
    std::string leverandor;
    std::string kjopDato;
    grunn::Desimal kjopBeloep;
    // Kept when the column is NULL or the JSON gives null, so a missing lifetime is read as 5, not
    // 0. The method and the two accounts below fall back in the same way.
    std::int64_t levetidAar = 5;
    std::string avskrivningsMetode = "lineaer";
    std::int64_t kontoEiendel = regler::DRIFTSMIDLER;
    std::int64_t kontoAvskrivning = regler::AVSKRIVNING;
    // Read through flagg without a NULL check, unlike the integers, so this initial value is only
    // sure to stand for new records and for JSON without the key.
    bool aktiv = true;
    std::string notater;
    std::string opprettet;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("navn", "navn", s.navn);
        f("leverandor", "leverandor", s.leverandor);
        f("kjopDato", "kjop_dato", s.kjopDato);
        f("kjopBeloep", "kjop_beloep", s.kjopBeloep);
        f("levetidAar", "levetid_aar", s.levetidAar);
        f("avskrivningsMetode", "avskrivnings_metode", s.avskrivningsMetode);
        f("kontoEiendel", "konto_eiendel", s.kontoEiendel);
        f("kontoAvskrivning", "konto_avskrivning", s.kontoAvskrivning);
        f("aktiv", "aktiv", s.aktiv);
        f("notater", "notater", s.notater);
        f("opprettet", "opprettet", s.opprettet);
    }
};

struct Avskrivning {
    std::int64_t id = 0;
    std::int64_t eiendelId = 0;
    std::int64_t periodeAar = 0;
    std::int64_t periodeMaaned = 0;  // 0 for a yearly depreciation
    grunn::Desimal beloep;
    // Optional so that no voucher stays apart from an id: NULL becomes an empty value and JSON
    // null. In eiendelId, a plain integer, NULL would become 0.
    std::optional<std::int64_t> bilagId;
    std::string opprettet;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("eiendelId", "eiendel_id", s.eiendelId);
        f("periodeAar", "periode_aar", s.periodeAar);
        f("periodeMaaned", "periode_maaned", s.periodeMaaned);
        f("beloep", "beloep", s.beloep);
        f("bilagId", "bilag_id", s.bilagId);
        f("opprettet", "opprettet", s.opprettet);
    }
};

struct Periodisering {
    std::int64_t id = 0;
    std::string navn;
    grunn::Desimal totalBeloep;
    // There is no default cost account: 0 stands when neither the row nor the JSON gives one,
    // unlike kontoForskudd, which falls back to a fixed account.
    std::int64_t kontoKostnad = 0;
    std::int64_t kontoForskudd = regler::FORSKUDDSBETALT_KOSTNAD;
    std::string startDato;
    std::int64_t antallMaaneder = 12;
    std::optional<std::int64_t> bilagIdOpprinnelig;
    bool aktiv = true;
    std::string notater;
    std::string opprettet;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("navn", "navn", s.navn);
        f("totalBeloep", "total_beloep", s.totalBeloep);
        f("kontoKostnad", "konto_kostnad", s.kontoKostnad);
        f("kontoForskudd", "konto_forskudd", s.kontoForskudd);
        f("startDato", "start_dato", s.startDato);
        f("antallMaaneder", "antall_maaneder", s.antallMaaneder);
        f("bilagIdOpprinnelig", "bilag_id_opprinnelig", s.bilagIdOpprinnelig);
        f("aktiv", "aktiv", s.aktiv);
        f("notater", "notater", s.notater);
        f("opprettet", "opprettet", s.opprettet);
    }
};

// Same shape as Avskrivning, but tied to its Periodisering through periodiseringId. It has no
// `skade` either, so an unreadable amount fails the read.
struct PeriodiseringPostering {
    std::int64_t id = 0;
    std::int64_t periodiseringId = 0;
    std::int64_t periodeAar = 0;
    std::int64_t periodeMaaned = 0;
    grunn::Desimal beloep;
    std::optional<std::int64_t> bilagId;
    std::string opprettet;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("periodiseringId", "periodisering_id", s.periodiseringId);
        f("periodeAar", "periode_aar", s.periodeAar);
        f("periodeMaaned", "periode_maaned", s.periodeMaaned);
        f("beloep", "beloep", s.beloep);
        f("bilagId", "bilag_id", s.bilagId);
        f("opprettet", "opprettet", s.opprettet);
    }
};

struct FastKostnad {
    std::int64_t id = 0;
    std::string navn;
    std::string leverandor;
    grunn::Desimal beloep;  // excluding VAT
    grunn::Desimal mvaSats;
    std::int64_t kontoNr = 0;
    std::int64_t motkontoNr = regler::STANDARD_BANKKONTO;
    std::string frekvens = "manedlig";
    std::string nesteForfall;
    bool aktiv = true;
    std::string notater;
    std::string opprettet;
    // Crosses to JSON as base64 inside the record, so tilJson on a list carries the bytes of every
    // receipt in it. JSON null clears it, while an absent key leaves it empty in the fresh record
    // fraJson fills.
    std::optional<db::Blob> standardKvitteringData;
    std::string standardKvitteringFilnavn;
    std::string standardKvitteringMime;

    // Filled for an unreadable beloep or mvaSats, which then keep their initial values, and for a
    // bad neste_forfall. tilJson adds it to the reply on its own; since it is not in the field
    // list, fraJson ignores it coming back.
    std::optional<std::string> skade;  // what the stored row holds that cannot be read
    static constexpr const char* datokolonner[] = {"neste_forfall"};

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("navn", "navn", s.navn);
        f("leverandor", "leverandor", s.leverandor);
        f("beloep", "beloep", s.beloep);
        f("mvaSats", "mva_sats", s.mvaSats);
        f("kontoNr", "konto_nr", s.kontoNr);
        f("motkontoNr", "motkonto_nr", s.motkontoNr);
        f("frekvens", "frekvens", s.frekvens);
        f("nesteForfall", "neste_forfall", s.nesteForfall);
        f("aktiv", "aktiv", s.aktiv);
        f("notater", "notater", s.notater);
        f("opprettet", "opprettet", s.opprettet);
        f("standardKvitteringData", "standard_kvittering_data", s.standardKvitteringData);
        f("standardKvitteringFilnavn", "standard_kvittering_filnavn", s.standardKvitteringFilnavn);
        f("standardKvitteringMime", "standard_kvittering_mime", s.standardKvitteringMime);
    }
};

}  // namespace brakvo::data
