/*
 * Works out the VAT side of form lines: which code applies to each, whether the voucher's VAT
 * deviates, and which VAT line would complete it. kontrollerMva() resolves all codes first, passes
 * them to the rules in mva, and builds proposals only when these report a deviation. Proposals are
 * returned beside the input, which stays unchanged. kjopslinjer() goes the other way and builds a
 * purchase from a net amount.
 */
#include "domain/bilag/MvaForslag.h"

#include <map>

#include "data/FirmaDb.h"
#include "data/KontoDb.h"
#include "regler/MvaKontoer.h"
#include "regler/mva/MvaKoder.h"

namespace brakvo::bilag {

namespace {

// The input code of the full rate, which an asset bought in Norway carries.
constexpr std::int64_t kInngaaendeHoy = 1;

grunn::Desimal ellerNull(const std::optional<grunn::Desimal>& d) { return d ? *d : grunn::Desimal(); }

}  // namespace

void sjekkMvaKode(std::int64_t kode, std::size_t linjenr) {
    // Code 0 stands for no VAT code and passes without a table look-up. The line number is
    // 1-based, so callers pass the index plus one.
    if (kode != 0 && !mva::finnMvaKode(kode))
        throw BilagsskjemaFeil("Ukjent MVA-kode " + std::to_string(kode) + " på linje " + std::to_string(linjenr) + ".",
                               "ukjent_mva_kode");
}

Mvakontroll kontrollerMva(db::Tilkobling& db, const std::vector<Skjemalinje>& linjer) {
    std::map<std::int64_t, data::Konto> perId;
    std::map<std::int64_t, data::Konto> perNummer;
    for (auto& k : data::KontoDb(db).alle()) {
        // Copied before the move on the next line, which leaves k emptied.
        perNummer[k.nummer] = k;
        perId[k.id] = std::move(k);
    }

    // Phase 1 — each line's code and account number, as the save will write them.
    Mvakontroll ut;
    std::vector<mva::MvaGrunnlagslinje> grunnlag;
    for (std::size_t i = 0; i < linjer.size(); ++i) {
        const Skjemalinje& l = linjer[i];
        const auto konto = l.kontoId ? perId.find(*l.kontoId) : perId.end();
        // A code chosen on the line must be the table's; an account's own (an import's, say) is shown as it is.
        if (l.mvaKode) sjekkMvaKode(*l.mvaKode, i + 1);
        // An explicit 0 on the line wins over the account's code, since the test is whether a code
        // was chosen and not its value.
        const std::int64_t kode = l.mvaKode ? *l.mvaKode : konto != perId.end() ? konto->second.mvaKode : 0;
        ut.koder.push_back(kode);
        grunnlag.push_back({konto != perId.end() ? std::optional(konto->second.nummer) : std::nullopt, kode,
                            ellerNull(l.debet), ellerNull(l.kredit)});
    }
    ut.mva = mva::bilagetsMva(grunnlag);
    ut.avvik = mva::avviksmelding(ut.mva);
    if (!ut.mva.avviker) return ut;

    // Phase 2 — a coded line whose VAT account the voucher does not touch yet gets its VAT line.
    for (std::size_t i = 0; i < linjer.size(); ++i) {
        const auto kode = mva::finnMvaKode(ut.koder[i]);
        const auto mvaKontoNr = regler::mvaKontoForKode(ut.koder[i]);
        if (!kode || !mvaKontoNr || !linjer[i].kontoId || !linjer[i].harBeloep()) continue;
        const auto mvaKonto = perNummer.find(*mvaKontoNr);
        if (mvaKonto == perNummer.end()) continue;
        bool harMvaLinje = false;
        // One line on the VAT account anywhere in the voucher is enough to withhold the proposal,
        // whatever its amount.
        for (const auto& g : grunnlag) harMvaLinje = harMvaLinje || g.kontoNr == *mvaKontoNr;
        if (harMvaLinje) continue;
        const bool debet = !ellerNull(linjer[i].debet).erNull();
        const grunn::Desimal brutto = debet ? *linjer[i].debet : *linjer[i].kredit;
        // The entered amount is taken as including VAT: 1250 at a rate of 0.25 gives 1250 * 0.25 /
        // 1.25 = 250.
        const grunn::Desimal mva = (brutto * kode->sats / (kode->sats + 1)).avrund(2);
        // The explicit code 0 keeps the save from putting the VAT account's own code on this line.
        Skjemalinje mvaLinje{mvaKonto->second.id, std::nullopt, std::nullopt, 0};
        (debet ? mvaLinje.debet : mvaLinje.kredit) = mva;
        // The net is the remainder after the rounded VAT, so the two always add up to the entered
        // amount.
        ut.forslag.push_back({i, brutto - mva, mvaLinje, mvaKonto->second.nummer, mvaKonto->second.navn});
    }
    return ut;
}

std::vector<Skjemalinje> kjopslinjer(db::Tilkobling& db, std::int64_t kontoId, const grunn::Desimal& netto) {
    const auto firma = data::FirmaDb(db).hent();
    const auto kode = mva::finnMvaKode(kInngaaendeHoy);
    const auto mvaKonto = data::KontoDb(db).finn(*regler::mvaKontoForKode(kInngaaendeHoy));
    // Without registration or a VAT account the amount is booked whole on two lines. The credit
    // line has no account in either case, and lagreBilag() refuses to post until one is chosen.
    if (!firma || !firma->mvaRegistrert || !mvaKonto)
        return {{kontoId, netto, std::nullopt, std::nullopt}, {std::nullopt, std::nullopt, netto, std::nullopt}};
    // Here VAT is added on top: a net of 1000 at 0.25 gives 250 VAT and a credit of 1250. The
    // credit reuses the rounded VAT, so the lines balance exactly.
    const grunn::Desimal mva = (netto * kode->sats).avrund(2);
    return {{kontoId, netto, std::nullopt, kInngaaendeHoy},
            {mvaKonto->id, mva, std::nullopt, 0},
            {std::nullopt, std::nullopt, netto + mva, std::nullopt}};
}

}  // namespace brakvo::bilag
