#include "domain/mva/MvaAvstemming.h"

#include <algorithm>
#include <map>

#include "data/KontoDb.h"
#include "data/poster/Radverdier.h"
#include "domain/mva/MvaEksport.h"
#include "domain/mva/TerminensBilag.h"
#include "regler/Kontonumre.h"
#include "regler/mva/Terminer.h"

namespace brakvo::mva {

namespace {

// The VAT-account lines of posted vouchers outside the trash dated in the term but kept in another
// accounting year: the screen counts them, the file does not.
constexpr const char* kAndreAarSql = R"(
SELECT b.id AS id, b.nummer AS nummer, b.dato AS dato, b.beskrivelse AS beskrivelse, k.nummer AS konto,
       l.debet AS debet, l.kredit AS kredit
FROM bilagslinje l
JOIN bilag b ON b.id = l.bilag_id
JOIN konto k ON k.id = l.konto_id
WHERE b.postert = 1 AND b.slettet_tidspunkt IS NULL AND b.dato >= $1 AND b.dato <= $2 AND b.regnskapsaar <> $3
  AND k.nummer >= $4 AND k.nummer < $5
ORDER BY b.id, l.id)";

}  // namespace

MvaAvstemming avstemMva(db::Tilkobling& db, const grunn::Klokke& klokke, int aar, int termin,
                        const grunn::Desimal& mvaKontoer) {
    // Phase 1 — the return as the file will carry it, from the same vouchers the export reads.
    const AaretsBilag aaret = lesAaretsBilag(db, klokke, aar);
    const MvaPerKode perKode = mvaPerKode(aar, termin, aaret.bilag, aaret.linjer);
    MvaAvstemming a;
    a.melding = meldingslinjer(perKode.linjer);
    a.ukjenteMvaKoder = perKode.ukjenteMvaKoder;
    a.mvaKontoer = mvaKontoer;
    a.differanse = mvaKontoer - a.melding.fastsattMerverdiavgift;

    // Phase 2 — the term's vouchers of the year whose codes and VAT-account lines part.
    std::map<std::int64_t, std::int64_t> kontonummer;
    for (const auto& k : data::KontoDb(db).alle()) kontonummer[k.id] = k.nummer;
    const std::set<std::int64_t> ider = terminensBilag(aar, termin, aaret.bilag);
    std::map<std::int64_t, std::vector<MvaGrunnlagslinje>> perBilag;
    for (const data::Bilagslinje& l : aaret.linjer) {
        if (!ider.contains(l.bilagId)) continue;
        const auto nr = l.kontoId ? kontonummer.find(*l.kontoId) : kontonummer.end();
        perBilag[l.bilagId].push_back(
            {nr != kontonummer.end() ? std::optional(nr->second) : std::nullopt, l.mvaKode, l.debet, l.kredit});
    }
    for (const data::Bilag& b : aaret.bilag) {
        const auto it = perBilag.find(b.id);
        if (it == perBilag.end()) continue;
        const BilagetsMva m = bilagetsMva(it->second);
        if (m.avviker) a.bilag.push_back({b.id, b.nummer, b.dato, b.beskrivelse, m, false});
    }

    // Phase 3 — VAT posted in the term by another year's vouchers, which the file leaves out.
    const Termin t = terminAv(aar, termin);
    std::vector<MvaGrunnlagslinje> linjer;
    const auto rader = db.hent(kAndreAarSql, {t.fra, t.til, std::int64_t{aar}, std::int64_t{regler::MVA_KONTO_FRA},
                                              std::int64_t{regler::MVA_KONTO_TIL}});
    for (std::size_t i = 0; i < rader.size(); ++i) {
        const db::Rad& r = rader[i];
        linjer.push_back({r.heltall("konto"), 0, data::lesDesimal(r, "debet"), data::lesDesimal(r, "kredit")});
        if (i + 1 < rader.size() && rader[i + 1].heltall("id") == r.heltall("id")) continue;
        const BilagetsMva m = bilagetsMva(linjer);
        if (m.avviker)
            a.bilag.push_back({r.heltall("id"), r.tekst("nummer"), r.tekst("dato"), r.tekst("beskrivelse"), m, true});
        linjer.clear();
    }
    std::stable_sort(a.bilag.begin(), a.bilag.end(),
                     [](const Avviksbilag& x, const Avviksbilag& y) { return x.dato < y.dato; });
    return a;
}

}  // namespace brakvo::mva
