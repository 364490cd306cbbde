#pragma once
// Attachments stored inside the database: base64 text with the SHA-256 of the bytes, read back
// and compared when stored, checked on every verified read (older rows get their hash then).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Bilag.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"

namespace brakvo::data {

class VedleggKorruptError : public grunn::BrakvoFeil {
public:
    VedleggKorruptError(std::int64_t id, const std::string& filnavn, const std::string& forventet,
                        const std::string& faktisk);
    std::int64_t id() const { return id_; }
    const std::string& filnavn() const { return filnavn_; }
    const std::string& forventet() const { return forventet_; }
    const std::string& faktisk() const { return faktisk_; }

private:
    std::int64_t id_;
    std::string filnavn_, forventet_, faktisk_;
};

// The bytes of a stored value in any form this program has written: a BLOB, the JSON text of an
// array of byte values, base64 text; any other text as its UTF-8 bytes. Numbers give no bytes.
db::Blob decodeRawBlob(const db::Verdi& verdi);

struct NyttVedlegg {
    std::int64_t bilagId = 0;
    std::string filnavn;
    db::Blob data;
    std::string mimeType;
    std::string notat;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("bilagId", "bilag_id", s.bilagId);
        f("filnavn", "filnavn", s.filnavn);
        f("data", "data", s.data);
        f("mimeType", "mime_type", s.mimeType);
        f("notat", "notat", s.notat);
    }
};

struct KorruptVedlegg {
    std::int64_t id = 0;
    std::int64_t bilagId = 0;
    std::string filnavn;
    std::string aarsak;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("bilagId", "bilag_id", s.bilagId);
        f("filnavn", "filnavn", s.filnavn);
        f("aarsak", "aarsak", s.aarsak);
    }
};

struct Helseresultat {
    std::optional<std::string> kjort;  // set by the scheduled run
    std::int64_t totalt = 0;
    std::int64_t ok = 0;
    std::int64_t backfilt = 0;
    std::vector<KorruptVedlegg> korrupte;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("kjort", "kjort", s.kjort);
        f("totalt", "totalt", s.totalt);
        f("ok", "ok", s.ok);
        f("backfilt", "backfilt", s.backfilt);
        f("korrupte", "korrupte", s.korrupte);
    }
};

class VedleggDb {
public:
    VedleggDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::vector<Vedlegg> forBilag(std::int64_t bilagId);
    // No row throws ("Fant ikke vedlegg #<id>.", ikke_funnet). Verifying (empty data included): a stored hash that
    // differs throws VedleggKorruptError; a missing hash is filled in.
    db::Blob hentData(std::int64_t id, bool verifiser = true);
    std::int64_t opprett(const NyttVedlegg& vedlegg);
    void slett(std::int64_t id);
    std::int64_t antallForBilag(std::int64_t bilagId);
    std::map<std::int64_t, std::int64_t> antallPerBilag();
    Helseresultat helsekontroll(const std::function<void(std::int64_t ferdig, std::int64_t totalt)>& framdrift = {});

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

}  // namespace brakvo::data
