#include "domain/gjentakende/Malliste.h"

#include <map>

#include "data/GjentakendeFakturaDb.h"
#include "data/KundeDb.h"
#include "regler/Forfall.h"

namespace brakvo::gjentakende {

namespace {
constexpr long kSnartDager = 7;
}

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
    std::vector<Malkort> ut;
    for (auto& m : data::GjentakendeFakturaDb(db, klokke).alle()) {
        Malkort k;
        const auto kunde = kunder.find(m.kundeId);
        k.undertekst = (kunde == kunder.end() ? "Ukjent kunde" : kunde->second) + " · " +
                       std::string(regler::fakturaFrekvensNavn(m.frekvens));
        if (m.antallGenererte > 0)
            k.undertekst += " · " + std::to_string(m.antallGenererte) +
                            (m.antallGenererte == 1 ? " faktura" : " fakturaer") + " sendt";
        k.forfall = forfallstilstand(m, iDag);
        k.mal = std::move(m);
        ut.push_back(std::move(k));
    }
    return ut;
}

}  // namespace brakvo::gjentakende
