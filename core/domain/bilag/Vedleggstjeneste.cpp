/*
 * Takes attachments in and hands them out again, judging them by different evidence each way. On
 * the way in the type comes from what is reported or from the file name; on the way out verifisert
 * reads it from the stored bytes. Showing and opening both pass through verifisert and differ in
 * the type function they give it, so one set of refusals serves both. Opening then goes on to
 * write the bytes to a file.
 */
#include "domain/bilag/Vedleggstjeneste.h"

#include "data/BilagDb.h"
#include "data/VedleggDb.h"
#include "domain/bilag/Filnavn.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Tempfil.h"

namespace brakvo::bilag {

using grunn::BrakvoFeil;
using grunn::Klokke;

namespace {

// The store is asked per voucher, so the row's voucher is found first and the attachment is then
// picked from that voucher's list. The final throw covers an id that the list does not hold.
data::Vedlegg finnVedlegg(db::Tilkobling& db, const Klokke& klokke, std::int64_t id) {
    auto rad = db.hentEn("SELECT bilag_id FROM vedlegg WHERE id = $1", {id});
    if (!rad) throw BrakvoFeil("Vedlegget finnes ikke.", "ikke_funnet");
    for (auto& v : data::VedleggDb(db, klokke).forBilag(rad->heltall("bilag_id")))
        if (v.id == id) return v;
    throw BrakvoFeil("Vedlegget finnes ikke.", "ikke_funnet");
}

}  // namespace

std::int64_t leggTilVedlegg(db::Tilkobling& db, const Klokke& klokke, std::int64_t bilagId, const std::string& filnavn,
                            const db::Blob& data, const std::string& mimeType, const std::string& notat) {
    const auto bilag = data::BilagDb(db, klokke).finn(bilagId);
    if (!bilag) throw BrakvoFeil("Bilaget finnes ikke.", "ikke_funnet");
    if (bilag->slettetTidspunkt) throw BrakvoFeil("Bilaget ligger i papirkurven.", "i_papirkurven");
    // Cleaned before the empty check because the message below already quotes the name.
    const std::string navn = trygtFilnavn(filnavn);
    if (data.empty()) throw BrakvoFeil("Filen «" + navn + "» er tom.", "tom_fil");

    data::NyttVedlegg v;
    v.bilagId = bilagId;
    v.filnavn = navn;
    v.data = data;
    v.mimeType = erGodtattFil(mimeType, "") ? mimeType : mimeTypeForFilnavn(navn);
    v.notat = notat;
    return data::VedleggDb(db, klokke).opprett(v);
}

namespace {

// The verified bytes and the type `typeAv` reads from them; refuses a missing, empty or damaged
// attachment, and one whose bytes are of no type `typeAv` knows.
Vedleggsvisning verifisert(db::Tilkobling& db, const Klokke& klokke, std::int64_t id,
                           std::optional<std::string> (*typeAv)(const db::Blob&), const char* typer) {
    const auto v = finnVedlegg(db, klokke, id);
    auto bytes = data::VedleggDb(db, klokke).hentData(id, true);
    // An empty result is treated as damage, since leggTilVedlegg refuses empty files from the
    // start.
    if (bytes.empty())
        throw BrakvoFeil("Vedlegget «" + v.filnavn + "» er tomt eller skadet. Slett det og last opp på nytt.", "tomt");
    const auto type = typeAv(bytes);
    if (!type) throw BrakvoFeil("Vedlegget «" + v.filnavn + "» kan bare " + typer + ".", "ikke_visbar");
    return {v.filnavn, *type, std::move(bytes)};
}

}  // namespace

Vedleggsvisning visVedlegg(db::Tilkobling& db, const Klokke& klokke, std::int64_t id) {
    return verifisert(db, klokke, id, visbarType, "vises når det er PDF, PNG eller JPEG");
}

std::filesystem::path skrivVedleggTilTemp(db::Tilkobling& db, const Klokke& klokke, std::int64_t id,
                                          const std::filesystem::path& mappe) {
    const auto vis = verifisert(db, klokke, id, aapnbarType, "åpnes når det er PDF, PNG, JPEG, HEIC eller WebP");
    // The viewer picks its program by the extension, so it must name what the bytes are.
    std::string navn = trygtFilnavn(vis.filnavn);
    const std::string ext = filendelseFor(vis.mimeType);
    // The ending is added, not swapped: PNG bytes named "kvittering.pdf" end up under a name that
    // still holds ".pdf" and gets the PNG ending after it.
    if (mimeTypeForFilnavn(navn) != vis.mimeType) navn += "." + ext;
    // The id in the name keeps two attachments with the same file name apart. The string view only
    // borrows the bytes, so vis must live until the write returns.
    return grunn::tempfil::skrivNy(mappe, "brakvo_" + std::to_string(id) + "_" + navn,
                                   std::string_view(reinterpret_cast<const char*>(vis.data.data()), vis.data.size()));
}

}  // namespace brakvo::bilag
