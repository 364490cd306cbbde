/*
 * Builds the cards of the template list: customer, frequency, number of sent invoices and how near
 * the next date is. Customers and invoices are fetched once up front, and each template is then
 * matched against them in memory.
 */
#include "domain/gjentakende/Malliste.h"

#include <algorithm>
#include <map>

#include "data/FakturaDb.h"
#include "data/GjentakendeFakturaDb.h"
#include "data/KundeDb.h"
#include "domain/gjentakende/Fakturagenerering.h"
#include "regler/Forfall.h"
#include "regler/Fakturastatus.h"

namespace brakvo::gjentakende {

namespace {
// The last day that still counts as soon: 7 days ahead is amber, 8 is blue.
constexpr long kSnartDager = 7;
}

// The paused test comes first, so an overdue but inactive template is never marked as ready to
// generate. For active ones, two days past the date gives "Forfaller 2 d siden", three days ahead
// gives "Om 3 d", and beyond the limit there is no label.
Forfallstilstand forfallstilstand(const data::GjentakendeFaktura& mal, const grunn::Dato& iDag) {
    Forfallstilstand f;
    const auto neste = grunn::Dato::prov(mal.nesteDato);
    f.dagerTil = neste ? neste->dagnummer() - iDag.dagnummer() : 0;
    if (!mal.aktiv) {
        f.flisfarge = "neutral";
        f.merke = "Pauset";
    } else if (f.dagerTil <= 0) {
        f.genererbar = true;
        f.flisfarge = "rose";
        f.merke = f.dagerTil == 0 ? "Forfaller i dag" : "Forfaller " + std::to_string(-f.dagerTil) + " d siden";
    } else if (f.dagerTil <= kSnartDager) {
        f.flisfarge = "amber";
        f.merke = "Om " + std::to_string(f.dagerTil) + " d";
    } else {
        f.flisfarge = "blue";
    }
    return f;
}

std::vector<Malkort> malliste(db::Tilkobling& db, const grunn::Klokke& klokke) {
    std::map<std::int64_t, std::string> kunder;
    for (auto& k : data::KundeDb(db, klokke).alle()) kunder.emplace(k.id, std::move(k.navn));
    const grunn::Dato iDag = klokke.iDag();
    const auto fakturaer = data::FakturaDb(db, klokke).alle();
    std::vector<Malkort> ut;
    for (auto& m : data::GjentakendeFakturaDb(db, klokke).alle()) {
        Malkort k;
        const auto kunde = kunder.find(m.kundeId);
        k.undertekst = (kunde == kunder.end() ? "Ukjent kunde" : kunde->second) + " · " +
                       std::string(regler::fakturaFrekvensNavn(m.frekvens));
        // Only what left the drafts counts as sent; a generated draft is not.
        const std::string merknad = genereringsmerknad(m.navn);
        // Matching on the end of the note works because generation puts the marker last; text
        // added after it takes the invoice out of the count.
        const auto sendte = std::count_if(fakturaer.begin(), fakturaer.end(), [&](const data::Faktura& f) {
            return !f.harStatus(regler::Fakturastatus::Kladd) && f.internNotat.ends_with(merknad);
        });
        if (sendte > 0)
            k.undertekst += " · " + std::to_string(sendte) + (sendte == 1 ? " faktura" : " fakturaer") + " sendt";
        k.forfall = forfallstilstand(m, iDag);
        // The template is moved only after its name, customer, frequency and dates have been read
        // above.
        k.mal = std::move(m);
        ut.push_back(std::move(k));
    }
    return ut;
}

}  // namespace brakvo::gjentakende
