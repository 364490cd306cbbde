#include "domain/kjorebok/Samlebokforing.h"

#include <algorithm>

#include "data/KjorebokDb.h"
#include "data/KontoDb.h"
#include "db/Db.h"
#include "domain/bilag/BilagBygger.h"
#include "domain/kjorebok/KjoringBokforing.h"
#include "domain/kjorebok/Kjorebokliste.h"
#include "regler/Kontonumre.h"

namespace brakvo::kjorebok {

namespace {

data::Konto kreverKonto(data::KontoDb& kontoer, int nummer, const char* navn) {
    auto konto = kontoer.finn(nummer);
    if (!konto)
        throw KjoringBokforingFeil("Mangler konto " + std::to_string(nummer) + " " + navn + ". Aktiver i Kontoplan.",
                                   "mangler_konto", {{"konto", nummer}});
    return *konto;
}

}  // namespace

Samlebilag bokforSamlebilag(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t aar,
                            const std::vector<std::int64_t>& viste) {
    // The unbooked trips are read inside the write, so a second click waits for the first and
    // then finds them booked.
    db::Transaksjon tx(db);

    // Phase 1 — the trips still unbooked, and that they are the ones the owner confirmed.
    const Kjorebokliste liste = kjorebokliste(db, klokke, aar);
    std::vector<std::int64_t> ventet = viste, naa = liste.ubokforte;
    std::sort(ventet.begin(), ventet.end());
    std::sort(naa.begin(), naa.end());
    if (naa.empty()) throw KjoringBokforingFeil("Kjøringene er allerede bokført.", "allerede_bokfort");
    if (ventet != naa)
        throw KjoringBokforingFeil("Kjøreboken er endret siden listen ble vist. Ingen kjøringer er bokført.", "endret");

    // Phase 2 — both accounts before anything is written.
    data::KontoDb kontoer(db);
    const data::Konto reise = kreverKonto(kontoer, regler::REISEKOSTNAD, "Reisekostnad");
    const data::Konto privat = kreverKonto(kontoer, regler::PRIVATUTTAK, "Privatuttak");

    // Phase 3 — one voucher on the latest trip's date for the sum of the stored amounts, in øre.
    std::string sisteDato;
    grunn::Desimal km, sum;
    data::KjorebokDb turer(db, klokke);
    for (const auto& t : liste.turer) {
        if (!std::binary_search(naa.begin(), naa.end(), t.id)) continue;
        turer.kontroller(t);  // another program may have written it
        sisteDato = std::max(sisteDato, t.dato);
        km += t.kilometer;
        sum += t.beloep;
    }
    const std::string kmTekst = km.avrund(0).tekst();
    const grunn::Desimal beloep = sum.avrund(2);
    bilag::BilagBygger bilag(grunn::Dato::fraTekst(sisteDato),
                             "Kjørebok " + std::to_string(aar) + ": " + kmTekst + " km × statens sats");
    bilag.debet(reise.id, beloep, kmTekst + " km kjøring (statens sats)").kredit(privat.id, beloep, "Kjørebok-utlegg");
    const data::OpprettetBilag postert = bilag.poster(db, klokke);

    // Phase 4 — every trip linked to it, in the same transaction.
    for (std::int64_t id : naa) turer.settBilagId(id, postert.id);
    tx.commit();
    return {postert.nummer, static_cast<std::int64_t>(naa.size())};
}

}  // namespace brakvo::kjorebok
