#include "domain/bilag/Vedleggstjeneste.h"

#include <fstream>

#include "data/BilagDb.h"
#include "data/VedleggDb.h"
#include "domain/bilag/Filnavn.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::bilag {

namespace {

data::Vedlegg finnVedlegg(db::Tilkobling& db, std::int64_t id) {
    auto rad = db.hentEn("SELECT bilag_id FROM vedlegg WHERE id = $1", {id});
    if (!rad) throw BrakvoFeil("Vedlegget finnes ikke.", "ikke_funnet");
    for (auto& v : data::VedleggDb(db).forBilag(rad->heltall("bilag_id")))
        if (v.id == id) return v;
    throw BrakvoFeil("Vedlegget finnes ikke.", "ikke_funnet");
}

}  // namespace

std::int64_t leggTilVedlegg(db::Tilkobling& db, std::int64_t bilagId, const std::string& filnavn,
                            const db::Blob& data, const std::string& mimeType, const std::string& notat) {
    const auto bilag = data::BilagDb(db).finn(bilagId);
    if (!bilag) throw BrakvoFeil("Bilaget finnes ikke.", "ikke_funnet");
    if (bilag->slettetTidspunkt) throw BrakvoFeil("Bilaget ligger i papirkurven.", "i_papirkurven");
    const std::string navn = trygtFilnavn(filnavn);
    if (data.empty()) throw BrakvoFeil("Filen «" + navn + "» er tom.", "tom_fil");

    data::NyttVedlegg v;
    v.bilagId = bilagId;
    v.filnavn = navn;
    v.data = data;
    v.mimeType = erGodtattFil(mimeType, "") ? mimeType : mimeTypeForFilnavn(navn);
    v.notat = notat;
    return data::VedleggDb(db).opprett(v);
}

Vedleggsvisning visVedlegg(db::Tilkobling& db, std::int64_t id) {
    const auto v = finnVedlegg(db, id);
    auto bytes = data::VedleggDb(db).hentData(id, true);
    if (bytes.empty())
        throw BrakvoFeil("Vedlegget «" + v.filnavn + "» er tomt eller skadet. Slett det og last opp på nytt.", "tomt");
    const auto type = visbarType(bytes);
    if (!type)
        throw BrakvoFeil("Vedlegget «" + v.filnavn + "» kan bare vises når det er PDF, PNG eller JPEG.",
                         "ikke_visbar");
    return {v.filnavn, *type, std::move(bytes)};
}

std::filesystem::path skrivVedleggTilTemp(db::Tilkobling& db, std::int64_t id, const std::filesystem::path& mappe) {
    const auto vis = visVedlegg(db, id);
    // The viewer picks its program by the extension, so it must name what the bytes are.
    std::string navn = trygtFilnavn(vis.filnavn);
    const std::string ext = filendelseFor(vis.mimeType);
    if (mimeTypeForFilnavn(navn) != vis.mimeType) navn += "." + ext;
    const auto sti = mappe / ("brakvo_" + std::to_string(id) + "_" + navn);
    std::ofstream ut(sti, std::ios::binary | std::ios::trunc);
    ut.write(reinterpret_cast<const char*>(vis.data.data()), static_cast<std::streamsize>(vis.data.size()));
    ut.close();
    if (!ut) throw BrakvoFeil("Kunne ikke skrive midlertidig fil.", "skrivefeil");
    return sti;
}

}  // namespace brakvo::bilag
