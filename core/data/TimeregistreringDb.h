#pragma once
// Hours registered on projects. Billed hours keep their hours and rate: only their date and
// text can change, and they cannot be deleted.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Prosjekt.h"
#include "grunn/Desimal.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::data {

struct TimeSammendrag {
    grunn::Desimal totalTimer, fakturerteTimer, ufakturerteTimer, fakturafriTimer;
    grunn::Desimal ufakturertVerdi;  // kroner: hours × rate of the unbilled billable entries

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("totalTimer", "", s.totalTimer);
        f("fakturerteTimer", "", s.fakturerteTimer);
        f("ufakturerteTimer", "", s.ufakturerteTimer);
        f("fakturafriTimer", "", s.fakturafriTimer);
        f("ufakturertVerdi", "", s.ufakturertVerdi);
    }
};

struct FakturafriFilter {
    std::optional<std::string> fraDato, tilDato;
    std::optional<std::int64_t> prosjektId;
};

struct FakturafriTime {
    Timeregistrering time;
    std::string prosjektNavn;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        Timeregistrering::felter(s.time, f);
        f("prosjektNavn", "", s.prosjektNavn);
    }
};

class TimeregistreringDb {
public:
    explicit TimeregistreringDb(db::Tilkobling& db) : db_(db) {}

    std::vector<Timeregistrering> forProsjekt(std::int64_t prosjektId);  // latest first
    // Neither billed nor non-billable, oldest first.
    std::vector<Timeregistrering> ufakturerteForProsjekt(std::int64_t prosjektId);
    std::optional<Timeregistrering> hent(std::int64_t id);
    bool erFakturert(std::int64_t id);  // false for an unknown id
    TimeSammendrag sammendrag(std::int64_t prosjektId);
    // Unbilled, without invoice line, stamped by `klokke`; the hours must be above 0.
    std::int64_t opprett(const Timeregistrering& time, const grunn::Klokke& klokke);
    // A stored entry that is billed gets only its date and text; others every editable field.
    void oppdater(const Timeregistrering& time);
    void slett(std::int64_t id);
    // Links the entries to the invoice line that carries them, in one statement; nothing for an
    // empty list. They stay billed while that line exists.
    void markerFakturert(const std::vector<std::int64_t>& ider, std::int64_t fakturaLinjeId);
    // The entries a stored line carries.
    std::vector<std::int64_t> paaLinje(std::int64_t fakturaLinjeId);
    std::vector<FakturafriTime> alleFakturafri(const FakturafriFilter& filter = {});  // latest first

private:
    db::Tilkobling& db_;
};

}  // namespace brakvo::data
