/*
 * Stores attachments as base64 text beside a hash of their bytes, and uses that hash to notice
 * damage. opprett hashes the incoming bytes, inserts the row and reads it back through hentData
 * before committing. hentData turns any stored form into bytes with decodeRawBlob and, when
 * verifying, compares the hash or fills in a missing one. helsekontroll runs that verified read
 * over the listed rows and sorts the outcomes, so it can write to the table too.
 */
#include "data/VedleggDb.h"

#include "data/Henvisning.h"
#include <nlohmann/json.hpp>

#include "data/poster/Bytekonvertering.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "grunn/JsonLesing.h"

namespace brakvo::data {

namespace {
// Only for the message text; the error's details and accessors carry the full hashes. A shorter or
// empty text comes back whole.
std::string forkortet(const std::string& hash) { return hash.substr(0, 16); }
}  // namespace

VedleggKorruptError::VedleggKorruptError(std::int64_t id, const std::string& filnavn, const std::string& forventet,
                                         const std::string& faktisk)
    : grunn::BrakvoFeil("Vedlegg #" + std::to_string(id) + " (" + filnavn + ") har korrupt data. Forventet SHA-256 " +
                            forkortet(forventet) + "…, fikk " + forkortet(faktisk) + "…",
                        "vedlegg_korrupt",
                        {{"id", id}, {"filnavn", filnavn}, {"forventet", forventet}, {"faktisk", faktisk}}),
      id_(id),
      filnavn_(filnavn),
      forventet_(forventet),
      faktisk_(faktisk) {}

// The forms are tried from the most certain to the least: a BLOB as it is, then a JSON array, then
// base64, and plain text last. NULL gives no bytes, like a number.
db::Blob decodeRawBlob(const db::Verdi& verdi) {
    if (const auto* b = std::get_if<db::Blob>(&verdi)) return *b;
    const auto* t = std::get_if<std::string>(&verdi);
    if (!t) return {};
    // Text that starts with a bracket but does not parse, or holds an element that is no number,
    // falls through to the tests below. The array "[72,105]" gives the two bytes of "Hi", and "[]"
    // gives none.
    if (!t->empty() && t->front() == '[') {
        const auto j = grunn::lesJson(*t).value_or(nullptr);
        if (j.is_array()) {
            bool tall = true;
            for (const auto& e : j) tall = tall && e.is_number();
            if (tall) {
                db::Blob ut;
                ut.reserve(j.size());
                // Fractions are cut and only the low eight bits are kept: 3.7 becomes 3, 256
                // becomes 0 and -1 becomes 255.
                for (const auto& e : j)
                    ut.push_back(static_cast<std::uint8_t>(static_cast<std::int64_t>(e.get<double>()) & 0xFF));
                return ut;
            }
        }
    }
    if (erBase64Tekst(*t)) {
        try {
            return base64ToUint8(*t);
        } catch (const grunn::BrakvoFeil&) {
            // Not decodable after all: taken as text below.
        }
    }
    return db::Blob(t->begin(), t->end());
}

// Lists metadata only; the size is worked out in SQL so that the contents need not be fetched.
// Four base64 characters stand for three bytes, less one for each padding sign: "SGk=" gives 4 / 4
// * 3 - 1 = 2. json_valid has to come before json_array_length, which raises an error on malformed
// JSON.
std::vector<Vedlegg> VedleggDb::forBilag(std::int64_t bilagId) {
    return fraRader<Vedlegg>(
        db_.hent("SELECT id, bilag_id, filnavn, mime_type, notat, lagt_til, sha256,"
                 " CASE WHEN typeof(data) = 'text' AND substr(data, 1, 1) = '[' AND json_valid(data)"
                 "   THEN json_array_length(data)"
                 "  WHEN typeof(data) = 'text' THEN length(data) / 4 * 3"
                 "   - (CASE WHEN substr(data, -2) = '==' THEN 2 WHEN substr(data, -1) = '=' THEN 1 ELSE 0 END)"
                 "  ELSE length(data) END AS data_len"
                 " FROM vedlegg WHERE bilag_id = $1 ORDER BY id",
                 {bilagId}));
}

db::Blob VedleggDb::hentData(std::int64_t id, bool verifiser) {
    auto rad = db_.hentEn("SELECT data, sha256, filnavn FROM vedlegg WHERE id = $1", {id});
    // An empty answer would read as an empty file: a missing attachment is said to be missing.
    if (!rad) throw grunn::BrakvoFeil("Fant ikke vedlegg #" + std::to_string(id) + ".", "ikke_funnet");
    db::Blob bytes = decodeRawBlob(rad->verdi("data"));
    // Empty data is checked too: emptied bytes under the hash of a real file are damage.
    if (verifiser) {
        const std::string faktisk = sha256Hex(bytes);
        const auto lagret = rad->valgfriTekst("sha256");
        // NULL and an empty text both count as a missing hash. The hash filled in below is that of
        // the bytes as they are now, so it can only show changes made from then on.
        if (lagret && !lagret->empty()) {
            if (*lagret != faktisk)
                throw VedleggKorruptError(id, rad->valgfriTekst("filnavn").value_or("ukjent"), *lagret, faktisk);
        } else {
            db_.kjor("UPDATE vedlegg SET sha256 = $1 WHERE id = $2", {faktisk, id});
        }
    }
    return bytes;
}

std::int64_t VedleggDb::opprett(const NyttVedlegg& v) {
    std::string filnavn = grunn::trimmet(v.filnavn);
    if (filnavn.empty()) filnavn = "vedlegg";
    // Taken from the caller's bytes before they are encoded, so the comparison further down covers
    // the encoding, the storage and the decoding together.
    const std::string forventet = sha256Hex(v.data);
    kontrollerHenvisning(db_, henvisning::kBilag, v.bilagId, "bilagId");

    db::Transaksjon t(db_);
    const std::int64_t id =
        db_.kjor(
               "INSERT INTO vedlegg (bilag_id, filnavn, data, mime_type, notat, lagt_til, sha256)"
               " VALUES ($1, $2, $3, $4, $5, $6, $7)",
               {v.bilagId, filnavn, uint8ToBase64(v.data), v.mimeType, v.notat, klokke_.naaIso(), forventet})
            .lastInsertId;
    // Read back what the database holds: a damaged attachment is never left behind (the
    // transaction takes the row away again when this throws).
    std::string faktisk;
    try {
        // Read without verifying, because the comparison is made below. A verified read would
        // throw its mismatch inside this try, and the catch would turn it into "vedlegg_readback"
        // instead of VedleggKorruptError.
        faktisk = sha256Hex(hentData(id, false));
    } catch (const std::exception& e) {
        throw grunn::BrakvoFeil("Vedlegg \"" + filnavn + "\" ble lagret, men readback-verifikasjon feilet: " + e.what(),
                                "vedlegg_readback");
    }
    if (faktisk != forventet) throw VedleggKorruptError(id, filnavn, forventet, faktisk);
    t.commit();
    return id;
}

void VedleggDb::slett(std::int64_t id) { db_.kjor("DELETE FROM vedlegg WHERE id = $1", {id}); }

std::int64_t VedleggDb::antallForBilag(std::int64_t bilagId) {
    auto r = db_.hentEn("SELECT COUNT(*) AS antall FROM vedlegg WHERE bilag_id = $1", {bilagId});
    return r ? r->heltall("antall") : 0;
}

// A voucher without attachments has no key in the map, so a missing key means 0.
std::map<std::int64_t, std::int64_t> VedleggDb::antallPerBilag() {
    std::map<std::int64_t, std::int64_t> ut;
    for (const auto& r : db_.hent("SELECT bilag_id, COUNT(*) AS antall FROM vedlegg GROUP BY bilag_id"))
        ut[r.heltall("bilag_id")] = r.heltall("antall");
    return ut;
}

// Each row ends up in exactly one place: of 5 rows, one without a hash and one damaged, `ok` is 3,
// `backfilt` 1 and `korrupte` holds 1. The first query leaves out the contents, which are then
// loaded one attachment at a time.
Helseresultat VedleggDb::helsekontroll(const std::function<void(std::int64_t, std::int64_t)>& framdrift) {
    const auto rader = db_.hent("SELECT id, bilag_id, filnavn FROM vedlegg ORDER BY id");
    Helseresultat res;
    res.totalt = static_cast<std::int64_t>(rader.size());
    std::int64_t ferdig = 0;
    for (const auto& rad : rader) {
        const std::int64_t id = rad.heltall("id");
        // Caught per row, so one damaged attachment does not end the run. Whatever the read throws
        // lands in `korrupte` with its message, including a row that has gone since the listing.
        try {
            auto lagretHash = [&] {
                auto r = db_.hentEn("SELECT sha256 FROM vedlegg WHERE id = $1", {id});
                return r ? r->valgfriTekst("sha256").value_or("") : std::string();
            };
            // Must be read before hentData, which fills in the missing hash; afterwards the two
            // cases look alike.
            const bool manglet = lagretHash().empty();
            hentData(id, true);
            if (manglet && !lagretHash().empty())
                ++res.backfilt;
            else
                ++res.ok;
        } catch (const std::exception& e) {
            res.korrupte.push_back({id, rad.heltall("bilag_id"), rad.tekst("filnavn"), e.what()});
        }
        // Outside the try, so damaged rows count as progress too, and an exception from the
        // callback ends the whole run.
        if (framdrift) framdrift(++ferdig, res.totalt);
    }
    return res;
}

}  // namespace brakvo::data
