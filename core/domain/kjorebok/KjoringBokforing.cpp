#include "domain/kjorebok/KjoringBokforing.h"

#include "data/BilagDb.h"
#include "data/KjorebokDb.h"
#include "data/KontoDb.h"
#include "db/Db.h"
#include "domain/bilag/BilagBygger.h"
#include "grunn/Dato.h"
#include "regler/Kontonumre.h"

namespace brakvo::kjorebok {

namespace {

data::Konto kreverKonto(data::KontoDb& kontoer, int nummer, const char* navn) {
    auto konto = kontoer.finn(nummer);
    if (!konto)
        throw KjoringBokforingFeil(
            "Mangler konto " + std::to_string(nummer) + " (" + navn + "). Aktiver den i Kontoplan.", "mangler_konto",
            {{"konto", nummer}});
    return *konto;
}
}  // namespace

std::string KjoringBokforing::bokforKjoring(std::int64_t kjoringId) {
    // The check and the writes share one write transaction, so a repeated call waits for the
    // first and then finds the trip booked.
    db::Transaksjon tx(db_);
    data::KjorebokDb kjorebok(db_, klokke_);
    data::KontoDb kontoer(db_);

    // Phase 1 — the trip, and whether it is booked already.
    auto kjoring = kjorebok.finn(kjoringId);
    if (!kjoring) throw KjoringBokforingFeil("Kjøringen finnes ikke.", "ikke_funnet", {{"kjoringId", kjoringId}});
    if (kjoring->bilagId)
        throw KjoringBokforingFeil("Kjøringen er allerede bokført.", "allerede_bokfort", {{"kjoringId", kjoringId}});
    data::avvisSkadet(kjoring->skade);
    kjorebok.kontroller(*kjoring);  // another program may have written it

    // Phase 2 — both accounts before anything is written.
    const data::Konto reise = kreverKonto(kontoer, regler::REISEKOSTNAD, "Reisekostnad");
    const data::Konto privat = kreverKonto(kontoer, regler::PRIVATUTTAK, "Privatuttak");

    // Phase 3 — the voucher, in the year of the trip's date, with the amount in øre.
    const grunn::Dato dato = grunn::Dato::fraTekst(kjoring->dato);
    const std::string km = kjoring->kilometer.avrund(0, grunn::Avrunding::HalvMotPlussUendelig).tekst();
    const grunn::Desimal beloep = kjoring->beloep.avrund(2);
    const std::string tekst = kjoring->formal.empty() ? km + " km kjøring (statens sats)" : kjoring->formal;

    bilag::BilagBygger bilag(dato, "Kjørebok: " + km + " km " + kjoring->fra + " → " + kjoring->til);
    bilag.debet(reise.id, beloep, tekst).kredit(privat.id, beloep, "Kjørebok-utlegg");
    const data::OpprettetBilag postert = bilag.poster(db_, klokke_);

    // Phase 4 — the link that marks the trip booked, in the same transaction.
    kjorebok.settBilagId(kjoringId, postert.id);
    tx.commit();
    return postert.nummer;
}

}  // namespace brakvo::kjorebok
