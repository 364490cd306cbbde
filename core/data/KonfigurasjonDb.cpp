/*
 * Reads the settings row and changes it through several narrow writers, each of which also stamps
 * siste_endret. oppdater takes a partial change, checks the fields that are present and builds its
 * UPDATE from them, while the other writers name their columns outright. The visible sections are
 * stored as one text value, so changing a single section means reading the list, editing it and
 * writing it back, as sikreSynlig does in a transaction.
 */
#include "data/KonfigurasjonDb.h"

#include <algorithm>

#include "data/DelvisOppdatering.h"
#include "data/poster/Radverdier.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "regler/Bransjer.h"
#include "regler/Forfall.h"
#include "regler/Kontaktfelter.h"

namespace brakvo::data {

std::optional<Konfigurasjon> KonfigurasjonDb::hent() {
    auto r = db_.hentEn("SELECT * FROM konfigurasjon LIMIT 1");
    if (!r) return std::nullopt;
    auto k = fraRad<Konfigurasjon>(*r);
    // The logo was only ever stored as bytes or their list: any other text is no logo, not its letters.
    const auto* tekst = std::get_if<std::string>(&r->verdi("logo_data"));
    // This replaces whatever fraRad put in logoData when the column holds text; a column of
    // another type keeps the value from fraRad.
    if (tekst) k.logoData = bytesFraJsonTekst(*tekst);
    return k;
}

std::int64_t KonfigurasjonDb::opprett() {
    return db_.kjor("INSERT INTO konfigurasjon (siste_endret) VALUES ($1)", {klokke_.naaIso()}).lastInsertId;
}

// A field left as nullopt is neither checked nor written. All checks come before the write, so one
// refused field means that nothing in the change is saved.
void KonfigurasjonDb::oppdater(std::int64_t id, const KonfigurasjonEndring& endring) {
    // New invoices and converted quotes fall due this many days on: the settings' own range.
    if (const auto& dager = endring.standardBetalingsfristDager;
        dager && !regler::gyldigBetalingsfristDager(static_cast<double>(*dager)))
        throw grunn::BrakvoFeil(regler::kUgyldigBetalingsfrist, "ugyldig_betalingsfrist",
                                {{"felt", "standardBetalingsfristDager"}});
    // Invoice numbers count up from here: a whole number of at least 1.
    if (endring.fakturanummerStart && *endring.fakturanummerStart < 1)
        throw grunn::BrakvoFeil(kUgyldigFakturanummerStart, "ugyldig_fakturanummer", {{"felt", "fakturanummerStart"}});
    // The colours go into the invoice PDF and the mail service's HTML as they are.
    if (auto f = endring.primaerfargeHex ? regler::fargeFeil("Primærfarge", *endring.primaerfargeHex) : std::nullopt)
        throw grunn::BrakvoFeil(*f, "ugyldig_farge", {{"felt", "primaerfargeHex"}});
    if (auto f =
            endring.sekundaerfargeHex ? regler::fargeFeil("Sekundærfarge", *endring.sekundaerfargeHex) : std::nullopt)
        throw grunn::BrakvoFeil(*f, "ugyldig_farge", {{"felt", "sekundaerfargeHex"}});
    // The emptiness test must come before siste_endret is added: afterwards the list would never
    // be empty, and a change without fields would still touch the row and its timestamp.
    auto t = tilordninger(endring);
    if (t.verdier.empty()) return;
    t.leggTil("siste_endret", klokke_.naaIso());
    oppdaterRad(db_, "konfigurasjon", id, std::move(t));
}

void KonfigurasjonDb::oppdaterLogo(std::int64_t id, const std::optional<db::Blob>& logo) {
    db_.kjor("UPDATE konfigurasjon SET logo_data = $1, siste_endret = $2 WHERE id = $3",
             {bytesVerdi(logo), klokke_.naaIso(), id});
}

// Replaces the whole stored list; a caller that wants to add one section uses sikreSynlig instead.
void KonfigurasjonDb::oppdaterSynligeSeksjoner(std::int64_t id, const std::vector<std::string>& seksjoner) {
    db_.kjor("UPDATE konfigurasjon SET synlige_seksjoner = $1, siste_endret = $2 WHERE id = $3",
             {seksjonerTekst(seksjoner), klokke_.naaIso(), id});
}

void KonfigurasjonDb::settBransje(std::int64_t id, const std::string& bransje, bool medSeksjoner) {
    const auto* info = regler::finnBransje(bransje);
    if (!info) throw grunn::BrakvoFeil("Ukjent bransje: \"" + bransje + "\".", "ukjent_bransje");
    // Without the preset only the trade changes, and the sections the user has chosen stay as they
    // are.
    if (!medSeksjoner) {
        db_.kjor("UPDATE konfigurasjon SET bransje = $1, siste_endret = $2 WHERE id = $3",
                 {bransje, klokke_.naaIso(), id});
        return;
    }
    // seksjonerTekst is also used with the string vector of oppdaterSynligeSeksjoner, so the
    // preset is copied into that form. Trade and sections then go out in one UPDATE and cannot end
    // up half changed.
    const std::vector<std::string> seksjoner(info->synligeSeksjoner.begin(), info->synligeSeksjoner.end());
    db_.kjor("UPDATE konfigurasjon SET bransje = $1, synlige_seksjoner = $2, siste_endret = $3 WHERE id = $4",
             {bransje, seksjonerTekst(seksjoner), klokke_.naaIso(), id});
}

void KonfigurasjonDb::markerOnboardingFullfort(std::int64_t id) {
    db_.kjor("UPDATE konfigurasjon SET onboarding_fullfort = 1, siste_endret = $1 WHERE id = $2",
             {klokke_.naaIso(), id});
}

void KonfigurasjonDb::tilbakestillOnboarding(std::int64_t id) {
    db_.kjor("UPDATE konfigurasjon SET onboarding_fullfort = 0, siste_endret = $1 WHERE id = $2",
             {klokke_.naaIso(), id});
}

// The transaction spans the read and the write because the full list is written back: a section
// added by someone else in between would otherwise be lost.
void KonfigurasjonDb::sikreSynlig(std::int64_t id, const std::string& seksjon) {
    db::Transaksjon t(db_);
    auto k = hent();
    if (!k) return;
    auto& liste = k->synligeSeksjoner;
    // A section already in the list is not added twice. Nothing has been written at this point, so
    // there is nothing to commit, and siste_endret keeps its value.
    if (std::find(liste.begin(), liste.end(), seksjon) != liste.end()) return;
    liste.push_back(seksjon);
    oppdaterSynligeSeksjoner(id, liste);
    t.commit();
}

}  // namespace brakvo::data
