/*
 * Takes a trip from the owner's input to a stored row. lagreKjoring runs validerKjoring and a date
 * check before it opens the transaction, so a refused trip writes nothing. The row and its two
 * address uses are then committed together. beregnetFradrag stands apart: it only multiplies the
 * two optional inputs and stores nothing.
 */
#include "domain/kjorebok/NyKjoring.h"

#include "data/AdresseCacheDb.h"
#include "data/KjorebokDb.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Tekst.h"
#include "regler/Grenser.h"

namespace brakvo::kjorebok {

using grunn::Desimal;

namespace {
bool positiv(const std::optional<Desimal>& d) { return d && *d > Desimal(0); }
}  // namespace

std::optional<std::string> validerKjoring(const NyKjoring& k) {
    // A missing number is refused here as well as zero or less, so the next rule and lagreKjoring
    // can read the value.
    if (!positiv(k.kilometer)) return "Skriv inn antall kilometer.";
    if (!regler::gyldigeKilometer(*k.kilometer)) return regler::kilometerMelding("Antall kilometer");
    if (grunn::trimmet(k.fra).empty() || grunn::trimmet(k.til).empty()) return "Fyll inn fra og til.";
    if (grunn::trimmet(k.formal).empty())
        return "Skriv inn formålet med kjøringen — Skatteetaten krever dokumentert formål for at km-fradraget skal "
               "være gyldig.";
    if (!positiv(k.sats)) return "Sats må være større enn 0.";
    if (!regler::gyldigKmSats(*k.sats)) return regler::kmSatsMelding("Sats");
    return std::nullopt;
}

std::int64_t lagreKjoring(db::Tilkobling& db, const grunn::Klokke& klokke, const NyKjoring& k) {
    if (auto melding = validerKjoring(k)) throw grunn::BrakvoFeil(*melding, "ugyldig");
    // The parsed date is discarded: the call is here for the exception it throws on a text that is
    // no date.
    grunn::Dato::fraTekst(k.dato);

    data::Kjorebok tur;
    tur.dato = k.dato;
    tur.fra = grunn::trimmet(k.fra);
    tur.til = grunn::trimmet(k.til);
    tur.formal = grunn::trimmet(k.formal);
    tur.kilometer = *k.kilometer;
    tur.sats = *k.sats;

    db::Transaksjon tx(db);
    const std::int64_t id = data::KjorebokDb(db, klokke).opprett(tur);
    data::AdresseCacheDb adresser(db, klokke);
    adresser.registrer(tur.fra);
    adresser.registrer(tur.til);
    tx.commit();
    return id;
}

std::optional<Desimal> beregnetFradrag(const std::optional<Desimal>& kilometer, const std::optional<Desimal>& sats) {
    if (!kilometer || !sats) return std::nullopt;
    return *kilometer * *sats;
}

}  // namespace brakvo::kjorebok
