#pragma once
// The single settings row. The settings form writes only the fields it edits; the section
// list, the onboarding flag, the logo and the trade each have their own writer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Grunndata.h"
#include "db/Db.h"
#include "grunn/Klokke.h"

namespace brakvo::data {

struct KonfigurasjonEndring {
    std::optional<std::string> primaerfargeHex, sekundaerfargeHex, fakturaHeaderTekst, fakturaFooterTekst,
        betalingsbetingelser;
    std::optional<std::int64_t> fakturanummerStart, standardBetalingsfristDager;
    std::optional<bool> visRapporter, visBokforing, krevGodkjenningFakturaer;
    std::optional<std::string> adminPinHash, standardEpostTekst;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("primaerfargeHex", "primaerfarge_hex", s.primaerfargeHex);
        f("sekundaerfargeHex", "sekundaerfarge_hex", s.sekundaerfargeHex);
        f("fakturaHeaderTekst", "faktura_header_tekst", s.fakturaHeaderTekst);
        f("fakturaFooterTekst", "faktura_footer_tekst", s.fakturaFooterTekst);
        f("betalingsbetingelser", "betalingsbetingelser", s.betalingsbetingelser);
        f("fakturanummerStart", "fakturanummer_start", s.fakturanummerStart);
        f("standardBetalingsfristDager", "standard_betalingsfrist_dager", s.standardBetalingsfristDager);
        f("visRapporter", "vis_rapporter", s.visRapporter);
        f("visBokforing", "vis_bokforing", s.visBokforing);
        f("krevGodkjenningFakturaer", "krev_godkjenning_fakturaer", s.krevGodkjenningFakturaer);
        f("adminPinHash", "admin_pin_hash", s.adminPinHash);
        f("standardEpostTekst", "standard_epost_tekst", s.standardEpostTekst);
    }
};

inline constexpr const char* kUgyldigFakturanummerStart = "«Fakturanummer starter på» må være et helt tall på minst 1.";

class KonfigurasjonDb {
public:
    KonfigurasjonDb(db::Tilkobling& db, const grunn::Klokke& klokke) : db_(db), klokke_(klokke) {}

    std::optional<Konfigurasjon> hent();  // the first row
    std::int64_t opprett();               // every column but siste_endret at its default
    void oppdater(std::int64_t id, const KonfigurasjonEndring& endring);
    void oppdaterLogo(std::int64_t id, const std::optional<db::Blob>& logo);
    void oppdaterSynligeSeksjoner(std::int64_t id, const std::vector<std::string>& seksjoner);
    // With `medSeksjoner` the trade's preset replaces the visible sections. An unknown trade is
    // refused before anything is written.
    void settBransje(std::int64_t id, const std::string& bransje, bool medSeksjoner = true);
    void markerOnboardingFullfort(std::int64_t id);
    void tilbakestillOnboarding(std::int64_t id);
    // Appends the section when the list lacks it; the read and the write are one transaction.
    void sikreSynlig(std::int64_t id, const std::string& seksjon);

private:
    db::Tilkobling& db_;
    const grunn::Klokke& klokke_;  // stamps the rows it writes
};

}  // namespace brakvo::data
