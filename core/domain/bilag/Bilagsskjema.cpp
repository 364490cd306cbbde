#include "domain/bilag/Bilagsskjema.h"

#include <map>
#include <set>

#include "data/KontoDb.h"
#include "domain/bilag/MvaForslag.h"
#include "domain/bilag/Vedleggstjeneste.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"

namespace brakvo::bilag {

namespace {
grunn::Desimal ellerNull(const std::optional<grunn::Desimal>& d) { return d ? *d : grunn::Desimal(); }
}  // namespace

bool Skjemalinje::harBeloep() const { return !ellerNull(debet).erNull() || !ellerNull(kredit).erNull(); }

// A negative amount is a correction or a credit, so any amount other than 0 makes a line count.
bool Skjemalinje::erGyldig() const { return kontoId.has_value() && harBeloep(); }

Skjemabalanse beregnBalanse(const std::vector<Skjemalinje>& linjer) {
    Skjemabalanse b;
    for (const auto& l : linjer) {
        b.sumDebet += ellerNull(l.debet);
        b.sumKredit += ellerNull(l.kredit);
        if (l.erGyldig()) ++b.antallGyldigeLinjer;
    }
    b.differanse = b.sumDebet - b.sumKredit;
    b.balanserer = b.differanse.erNull() && b.sumDebet.erPositiv();
    return b;
}

std::optional<std::string> validerBilag(const Valideringsgrunnlag& g) {
    if (grunn::trimmet(g.beskrivelse).empty()) return "Skriv inn en beskrivelse.";
    if (g.postert && !g.balanserer) return "Bilaget må balansere før du kan postere det.";
    if (g.antallGyldigeLinjer < 2) return "Bilaget må ha minst 2 linjer med konto og beløp.";
    if (!g.harBilagsnummer) return "Kunne ikke generere bilagsnummer.";
    return std::nullopt;
}

LagretBilag lagreBilag(db::Tilkobling& db, const grunn::Klokke& klokke, const Bilagsskjema& skjema) {
    // Phase 1 — the form's own checks, in the order the form shows them.
    const Skjemabalanse balanse = beregnBalanse(skjema.linjer);
    if (auto melding =
            validerBilag({skjema.beskrivelse, skjema.postert, balanse.balanserer, balanse.antallGyldigeLinjer, true}))
        throw BilagsskjemaFeil(*melding, "ugyldig_bilag");
    const grunn::Dato dato = grunn::Dato::fraTekst(skjema.dato);

    // Phase 2 — the lines. A line with an amount but no account is never dropped silently: a
    // draft keeps it to be completed later, a posting is refused.
    std::map<std::int64_t, std::int64_t> mvaKodePerKonto;
    std::set<std::int64_t> inaktive;
    for (const auto& k : data::KontoDb(db).alle()) {
        mvaKodePerKonto[k.id] = k.mvaKode;
        if (!k.aktiv) inaktive.insert(k.id);
    }
    std::vector<data::Bilagslinje> linjer;
    for (std::size_t i = 0; i < skjema.linjer.size(); ++i) {
        const Skjemalinje& l = skjema.linjer[i];
        if (l.mvaKode) sjekkMvaKode(*l.mvaKode, i + 1);
        if (!l.harBeloep()) continue;
        if (!l.kontoId && skjema.postert)
            throw BilagsskjemaFeil("Kan ikke postere bilag: minst én linje mangler konto.", "mangler_konto");
        data::Bilagslinje ny;
        ny.kontoId = l.kontoId;
        ny.debet = ellerNull(l.debet);
        ny.kredit = ellerNull(l.kredit);
        // The code the owner chose on the line, else the account's own.
        if (l.mvaKode) {
            ny.mvaKode = *l.mvaKode;
        } else if (l.kontoId) {
            const auto it = mvaKodePerKonto.find(*l.kontoId);
            ny.mvaKode = it == mvaKodePerKonto.end() ? 0 : it->second;
        }
        linjer.push_back(std::move(ny));
    }

    // Phase 3 — voucher and receipt together: a receipt that cannot be stored takes the voucher
    // back with it, so the owner never believes a receipt is kept when it is not.
    db::Transaksjon t(db);
    // An inactive account the owner keeps on a line (a receipt's suggestion, say) is taken into
    // use with the voucher, so it is offered from now on.
    data::KontoDb kontoer(db);
    for (const auto& l : linjer)
        if (l.kontoId && inaktive.erase(*l.kontoId)) kontoer.settAktiv(*l.kontoId, true);
    data::NyttBilag nytt;
    nytt.regnskapsaar = dato.aar;
    nytt.dato = dato.tekst();
    nytt.beskrivelse = grunn::trimmet(skjema.beskrivelse);
    nytt.postert = skjema.postert;
    if (skjema.postert) nytt.postertTidspunkt = klokke.naaIso();
    nytt.prosjektId = skjema.prosjektId;
    nytt.linjer = std::move(linjer);
    const auto laget = data::BilagDb(db, klokke).opprett(nytt);

    LagretBilag ut{laget.id, laget.nummer, std::nullopt};
    if (skjema.kvittering) {
        const auto& k = *skjema.kvittering;
        ut.vedleggId = leggTilVedlegg(db, klokke, laget.id, k.filnavn, k.data, k.mimeType,
                                      "Kvittering lastet opp via drag-and-drop / OCR");
    }
    t.commit();
    return ut;
}

}  // namespace brakvo::bilag
