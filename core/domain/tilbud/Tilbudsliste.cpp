/*
 * Builds the quote list and the detail of one quote. The list runs the expiry sweep, reads the
 * quotes, computes the key figures and then turns each quote into a row. Both views share radFor,
 * which resolves names and invoice numbers from lookup maps, and heleKroner supplies the rounded
 * sums here and in the editor. The available actions follow from the status alone.
 */
#include "domain/tilbud/Tilbudsliste.h"

#include <map>

#include "data/FakturaDb.h"
#include "data/KundeDb.h"
#include "data/ProsjektDb.h"
#include "data/TilbudDb.h"
#include "grunn/BrakvoFeil.h"
#include "regler/Tilbudstatus.h"

namespace brakvo::tilbud {

namespace {

using regler::Tilbudstatus;

// Lookup maps filled once per request, so that a row needs no query of its own.
struct Navn {
    std::map<std::int64_t, std::string> kunder, prosjekter;
    std::map<std::int64_t, std::int64_t> fakturanummer;  // invoice row id → its number
};

Navn lesNavn(db::Tilkobling& db, const grunn::Klokke& klokke) {
    Navn n;
    for (auto& k : data::KundeDb(db, klokke).alle()) n.kunder.emplace(k.id, std::move(k.navn));
    // Reads all projects, not just the active ones the editor offers, so an older quote keeps its
    // project name.
    for (auto& p : data::ProsjektDb(db, klokke).alle()) n.prosjekter.emplace(p.id, std::move(p.navn));
    for (const auto& f : data::FakturaDb(db, klokke).alle()) n.fakturanummer.emplace(f.id, f.nummer);
    return n;
}

TilbudRad radFor(data::Tilbud t, const Navn& navn) {
    TilbudRad r;
    const auto kunde = navn.kunder.find(t.kundeId);
    r.kundenavn = kunde == navn.kunder.end() ? "(slettet kunde)" : kunde->second;
    if (t.prosjektId)
        if (auto p = navn.prosjekter.find(*t.prosjektId); p != navn.prosjekter.end()) r.prosjektnavn = p->second;
    const auto status = regler::tilbudstatus(t.status);
    r.statusTekst = status ? std::string(regler::etikett(*status)) : t.status;
    if (t.konvertertFakturaId)
        if (auto f = navn.fakturanummer.find(*t.konvertertFakturaId); f != navn.fakturanummer.end())
            r.fakturanummer = f->second;
    // Moved last, because the lookups above still read the ids and the status from t.
    r.tilbud = std::move(t);
    return r;
}

}  // namespace

// The rate is rounded in integers by adding half the divisor: 1 invoiced of 3 gives (200 + 3) / 6
// = 33, and 1 of 8 gives (200 + 8) / 16 = 13. An empty list skips the division and keeps 0.
Nokkeltall nokkeltall(const std::vector<data::Tilbud>& tilbud) {
    Nokkeltall n;
    std::int64_t bleFaktura = 0;
    n.totalt = static_cast<std::int64_t>(tilbud.size());
    for (const auto& t : tilbud) {
        if (t.harStatus(Tilbudstatus::Sendt)) ++n.sendt;
        if (t.harStatus(Tilbudstatus::Akseptert) || t.harStatus(Tilbudstatus::Konvertert)) ++n.akseptert;
        // Accepted is not yet invoiced: only a quote whose invoice exists became one.
        if (t.harStatus(Tilbudstatus::Konvertert) && t.konvertertFakturaId) ++bleFaktura;
    }
    // Halves up, in whole numbers: both counts are never negative.
    if (n.totalt > 0) n.konverteringsrate = (bleFaktura * 200 + n.totalt) / (2 * n.totalt);
    return n;
}

Tilbudsliste tilbudsliste(db::Tilkobling& db, const grunn::Klokke& klokke) {
    data::TilbudDb repo(db, klokke);
    // Must run before the read below, since rows and key figures are both built from that one
    // result.
    repo.markerUtlopte();
    auto alle = repo.alle();
    const Navn navn = lesNavn(db, klokke);
    Tilbudsliste ut;
    // Counted before the loop, which moves the quotes out of the vector.
    ut.nokkeltall = nokkeltall(alle);
    for (auto& t : alle) ut.rader.push_back(radFor(std::move(t), navn));
    return ut;
}

// Each sum is rounded on its own, so the parts may not add up: 101.40 + 25.35 = 126.75 is shown as
// 101, 25 and 127.
Heltallssummer heleKroner(const regler::FakturaSummer& s) {
    return {s.sumEksMva.avrund(0), s.sumMva.avrund(0), s.totalsum.avrund(0)};
}

Handlinger handlinger(const data::Tilbud& t) {
    const auto status = regler::tilbudstatus(t.status);
    // An unknown status offers no actions at all.
    if (!status) return {};
    const auto& r = regler::tillater(*status);
    // Editing and deleting are governed by the same rule, hence r.endre twice.
    return {r.markerSendt, r.aksepter, r.avslaa, r.konverter, r.endre, r.endre};
}

TilbudDetalj tilbudDetalj(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t tilbudId) {
    data::TilbudDb repo(db, klokke);
    auto t = repo.hent(tilbudId);
    if (!t) throw grunn::BrakvoFeil("Tilbud finnes ikke", "ikke_funnet");
    TilbudDetalj d;
    // Worked out before the next line moves the quote away.
    d.handlinger = handlinger(*t);
    d.rad = radFor(std::move(*t), lesNavn(db, klokke));
    const auto linjer = repo.linjer(tilbudId);
    for (const auto& l : linjer)
        d.linjer.push_back({l, regler::beloepEksMva(regler::grunnlagAv(l)).avrund(0), l.prisPerEnhet.avrund(0)});
    d.summer = heleKroner(regler::fakturaSummer(linjer));
    return d;
}

}  // namespace brakvo::tilbud
