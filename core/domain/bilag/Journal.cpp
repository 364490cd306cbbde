/*
 * Assembles the read models of the voucher journal, the detail view and the trash from separate
 * database reads. The two lists fetch lines grouped by voucher id in one call and join them in
 * memory, so a voucher missing from the map simply has no lines. Amounts and direction are
 * computed from the lines on each call, and nothing here writes.
 */
#include "domain/bilag/Journal.h"

#include <map>

#include "data/KontoDb.h"
#include "data/Sok.h"
#include "data/VedleggDb.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Tekstformat.h"
#include "regler/Kontoklasser.h"
#include "regler/Kontonumre.h"

namespace brakvo::bilag {

namespace {

grunn::Desimal sumDebet(const std::vector<data::Bilagslinje>& linjer) {
    grunn::Desimal s;
    for (const auto& l : linjer) s += l.debet;
    return s;
}

}  // namespace

// A purchase with debits of 1000 and 250 and a bank credit of 1250 gives beloep 1250, bankNetto
// -1250 and "ut". A transfer between two bank accounts nets to 0 and is "balanse", as is a voucher
// without bank lines.
Bevegelse beregnBevegelse(const std::vector<data::Bilagslinje>& linjer, const std::set<std::int64_t>& bankKontoIder) {
    Bevegelse b;
    b.beloep = sumDebet(linjer);
    for (const auto& l : linjer)
        if (l.kontoId && bankKontoIder.count(*l.kontoId)) b.bankNetto += l.debet - l.kredit;
    b.type = b.bankNetto.erPositiv() ? "inn" : b.bankNetto.erNegativ() ? "ut" : "balanse";
    return b;
}

bool treffer(const JournalRad& r, std::string_view sok) {
    const auto& b = r.bilag;
    return data::sok::finnesI(sok,
                              {b.nummer, b.beskrivelse, b.dato, grunn::datoKort(b.dato), grunn::kroner(r.bev.beloep)});
}

Journal hentJournal(db::Tilkobling& db, const grunn::Klokke& klokke, std::string_view sok) {
    data::BilagDb bilagDb(db, klokke);
    std::set<std::int64_t> bank;
    // Active or not: a movement on a bank account is money in or out either way.
    for (const auto& k : data::KontoDb(db).alle())
        if (regler::iKontoomraade(k.nummer, regler::FORSTE_BANKKONTO, regler::SISTE_LIKVIDE_KONTO)) bank.insert(k.id);
    const auto linjer = bilagDb.linjerPerBilag();
    const auto vedlegg = data::VedleggDb(db, klokke).antallPerBilag();

    Journal j;
    for (auto& b : bilagDb.alle()) {
        JournalRad rad;
        const auto l = linjer.find(b.id);
        rad.bev = beregnBevegelse(l == linjer.end() ? std::vector<data::Bilagslinje>{} : l->second, bank);
        const auto v = vedlegg.find(b.id);
        rad.vedleggAntall = v == vedlegg.end() ? 0 : v->second;
        // The voucher is moved only after both look-ups have read b.id, and before treffer(),
        // which reads it from the row.
        rad.bilag = std::move(b);
        // Counted ahead of the search, so the total stays the same whatever the user types.
        ++j.antall;
        if (treffer(rad, sok)) j.bilag.push_back(std::move(rad));
    }
    j.antallSlettede = bilagDb.antallSlettede();
    j.antallHerreloese = bilagDb.antallHerreloese();
    return j;
}

Bilagsdetalj hentDetalj(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t bilagId) {
    data::BilagDb bilagDb(db, klokke);
    auto b = bilagDb.finn(bilagId);
    if (!b) throw grunn::BrakvoFeil("Bilaget finnes ikke.", "ikke_funnet");
    std::map<std::int64_t, data::Konto> kontoer;
    for (auto& k : data::KontoDb(db).alle()) kontoer.emplace(k.id, std::move(k));

    Bilagsdetalj d;
    d.bilag = std::move(*b);
    for (auto& l : bilagDb.linjer(bilagId)) {
        // Summed before the account look-up, so a line without an account, or with one the chart
        // lacks, still counts; only its number and name stay empty.
        d.sumDebet += l.debet;
        d.sumKredit += l.kredit;
        Detaljlinje dl;
        if (l.kontoId) {
            if (const auto k = kontoer.find(*l.kontoId); k != kontoer.end()) {
                dl.kontoNummer = k->second.nummer;
                dl.kontoNavn = k->second.navn;
            }
        }
        dl.linje = std::move(l);
        d.linjer.push_back(std::move(dl));
    }
    d.vedlegg = data::VedleggDb(db, klokke).forBilag(bilagId);
    if (d.bilag.postert) d.reversertAv = bilagDb.reversertAv(d.bilag.nummer);
    return d;
}

std::vector<PapirkurvRad> hentPapirkurv(db::Tilkobling& db, const grunn::Klokke& klokke) {
    data::BilagDb bilagDb(db, klokke);
    const auto linjer = bilagDb.linjerPerBilagSlettede();
    std::vector<PapirkurvRad> ut;
    for (auto& b : bilagDb.slettede()) {
        const auto l = linjer.find(b.id);
        // b.id has been used for the look-up above by the time b is moved from.
        PapirkurvRad rad{std::move(b), l == linjer.end() ? grunn::Desimal() : sumDebet(l->second)};
        ut.push_back(std::move(rad));
    }
    return ut;
}

}  // namespace brakvo::bilag
