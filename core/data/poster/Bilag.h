#pragma once
// Records of vouchers, their lines and their attachments (metadata; the bytes are read apart).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Felter.h"

namespace brakvo::data {

struct Bilag {
    std::int64_t id = 0;
    std::string nummer;  // "<sekvensnummer>-<regnskapsaar>"
    std::int64_t sekvensnummer = 0;
    std::int64_t regnskapsaar = 0;
    std::string dato;
    std::string beskrivelse;
    bool postert = false;
    std::optional<std::string> postertTidspunkt;
    std::optional<std::string> reverseringAv;  // number of the voucher this one cancels
    std::string opprettet;
    std::optional<std::string> slettetTidspunkt;
    std::optional<std::int64_t> prosjektId;

    std::optional<std::string> skade;  // what the stored row holds that cannot be read
    static constexpr const char* datokolonner[] = {"dato"};

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("nummer", "nummer", s.nummer);
        f("sekvensnummer", "sekvensnummer", s.sekvensnummer);
        f("regnskapsaar", "regnskapsaar", s.regnskapsaar);
        f("dato", "dato", s.dato);
        f("beskrivelse", "beskrivelse", s.beskrivelse);
        f("postert", "postert", s.postert);
        f("postertTidspunkt", "postert_tidspunkt", s.postertTidspunkt);
        f("reverseringAv", "reversering_av", s.reverseringAv);
        f("opprettet", "opprettet", s.opprettet);
        f("slettetTidspunkt", "slettet_tidspunkt", s.slettetTidspunkt);
        f("prosjektId", "prosjekt_id", s.prosjektId);
    }
};

struct Bilagslinje {
    std::int64_t id = 0;
    std::int64_t bilagId = 0;
    std::optional<std::int64_t> kontoId;  // null: a line without account
    grunn::Desimal debet;
    grunn::Desimal kredit;
    std::string beskrivelse;
    std::int64_t mvaKode = 0;

    std::optional<std::string> skade;  // what the stored row holds that cannot be read

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("bilagId", "bilag_id", s.bilagId);
        f("kontoId", "konto_id", s.kontoId);
        f("debet", "debet", s.debet);
        f("kredit", "kredit", s.kredit);
        f("beskrivelse", "beskrivelse", s.beskrivelse);
        f("mvaKode", "mva_kode", s.mvaKode);
    }
};

// A voucher to be written. Without `nummer` the year's next number is taken inside the write;
// a given number (an import keeping its file's numbering) is written as it stands.
struct NyttBilag {
    std::optional<std::string> nummer;
    std::optional<std::int64_t> sekvensnummer;
    std::int64_t regnskapsaar = 0;
    std::string dato;
    std::string beskrivelse;
    bool postert = false;
    std::optional<std::string> postertTidspunkt;  // now, when posted and not given
    std::optional<std::string> reverseringAv;
    std::optional<std::int64_t> prosjektId;
    std::vector<Bilagslinje> linjer;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("nummer", "nummer", s.nummer);
        f("sekvensnummer", "sekvensnummer", s.sekvensnummer);
        f("regnskapsaar", "regnskapsaar", s.regnskapsaar);
        f("dato", "dato", s.dato);
        f("beskrivelse", "beskrivelse", s.beskrivelse);
        f("postert", "postert", s.postert);
        f("postertTidspunkt", "postert_tidspunkt", s.postertTidspunkt);
        f("reverseringAv", "reversering_av", s.reverseringAv);
        f("prosjektId", "prosjekt_id", s.prosjektId);
        f("linjer", "", s.linjer);
    }
};

struct Vedlegg {
    std::int64_t id = 0;
    std::int64_t bilagId = 0;
    std::string filnavn;
    db::Blob data;  // empty in listings; the bytes come from vedleggDb.hentData
    std::string mimeType;
    std::string notat;
    std::string lagtTil;
    std::int64_t dataLen = 0;
    std::optional<std::string> sha256;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("bilagId", "bilag_id", s.bilagId);
        f("filnavn", "filnavn", s.filnavn);
        f("data", "", s.data);
        f("mimeType", "mime_type", s.mimeType);
        f("notat", "notat", s.notat);
        f("lagtTil", "lagt_til", s.lagtTil);
        f("dataLen", "data_len", s.dataLen);
        f("sha256", "sha256", s.sha256);
    }
};

}  // namespace brakvo::data
