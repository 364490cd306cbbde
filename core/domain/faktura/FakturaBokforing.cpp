#include "domain/faktura/FakturaBokforing.h"

#include "data/AapneAar.h"
#include "data/BilagDb.h"
#include "data/FakturaDb.h"
#include "data/KontoDb.h"
#include "data/Kreditnota.h"
#include "data/KundeDb.h"
#include "data/UskadetFaktura.h"
#include "db/Db.h"
#include "domain/bilag/BilagBygger.h"
#include "domain/faktura/FakturaSkjema.h"
#include "domain/faktura/Innbetalingstekst.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "grunn/Tekstformat.h"
#include "regler/Fakturalinje.h"
#include "regler/Fakturastatus.h"
#include "regler/Kontoklasser.h"
#include "regler/Kontonumre.h"

namespace brakvo::faktura {

namespace {

using S = regler::Fakturastatus;

[[noreturn]] void avvis(const std::string& melding, const char* kode, std::int64_t fakturaId) {
    throw FakturaBokforingFeil(melding, kode, {{"fakturaId", fakturaId}});
}

data::Faktura kreverFaktura(data::FakturaDb& fakturaer, std::int64_t id, const char* melding) {
    auto faktura = fakturaer.finn(id);
    if (!faktura) avvis(melding, "ikke_funnet", id);
    return *faktura;
}

data::Konto kreverKundefordring(data::KontoDb& kontoer, const char* melding) {
    auto konto = kontoer.finn(regler::KUNDEFORDRINGER);
    if (!konto) throw FakturaBokforingFeil(melding, "mangler_konto", {{"konto", regler::KUNDEFORDRINGER}});
    return *konto;
}

std::string kundenavn(db::Tilkobling& db, const grunn::Klokke& klokke, const std::optional<std::int64_t>& kundeId) {
    if (!kundeId) return "";
    auto kunde = data::KundeDb(db, klokke).finn(*kundeId);
    return kunde ? kunde->navn : "";
}

}  // namespace

std::string FakturaBokforing::bokforFaktura(std::int64_t fakturaId) {
    db::Transaksjon tx(db_);
    data::FakturaDb fakturaer(db_, klokke_);
    data::KontoDb kontoer(db_);

    // Phase 1 — the invoice must exist, be unbooked and have lines.
    const data::Faktura faktura = kreverFaktura(fakturaer, fakturaId, "Fakturaen finnes ikke.");
    if (faktura.bilagsnummer) avvis("Fakturaen er allerede bokført.", "allerede_bokfort", fakturaId);
    const auto linjer = data::uskadedeLinjer(fakturaer, faktura);
    if (linjer.empty()) avvis("Fakturaen har ingen linjer.", "ingen_linjer", fakturaId);
    const grunn::Dato fakturadato = grunn::Dato::fraTekst(faktura.fakturadato);

    // Phase 2 — every account before anything is written.
    const std::string navn = kundenavn(db_, klokke_, faktura.kundeId);
    const data::Konto kundefordring =
        kreverKundefordring(kontoer, "Mangler konto 1500 (Kundefordring). Aktiver den i Kontoplan.");
    const Fakturaskjema skjema = lagFakturaskjema(kontoer, linjer);

    // Phase 3 — the voucher, in the year of the invoice date.
    bilag::BilagBygger bilag(fakturadato, "Faktura " + std::to_string(faktura.nummer) + " — " + navn);
    bilag.prosjekt(faktura.prosjektId).debet(kundefordring.id, skjema.total, navn);
    for (const auto& l : skjema.inntekt) bilag.kredit(l.konto.id, l.beloep, navn, l.konto.mvaKode);
    for (const auto& l : skjema.mva) bilag.kredit(l.konto.id, l.beloep, "MVA " + l.sats.tekst() + "%");
    const data::OpprettetBilag postert = bilag.poster(db_, klokke_);

    // Phase 4 — the invoice is sent with its voucher number, in the same transaction.
    fakturaer.oppdaterStatus(fakturaId, S::Sendt, klokke_.naaIso(), postert.nummer);
    tx.commit();
    return postert.nummer;
}

std::string FakturaBokforing::registrerInnbetaling(std::int64_t fakturaId, std::int64_t bankkonto,
                                                   const std::optional<std::string>& dato, bool senereDatoBekreftet) {
    // Phase 0 — the owner's date and account, checked before anything is read or written.
    const grunn::Dato betalt = dato ? grunn::Dato::fraTekst(*dato) : klokke_.iDag();
    data::kontrollerAapentAar(db_, klokke_, betalt, "Innbetalingsdatoen");
    if (betalt > klokke_.iDag() && !senereDatoBekreftet)
        throw FakturaBokforingFeil(
            "Innbetalingsdatoen " + grunn::datoKort(betalt.tekst()) + " er senere enn i dag. Er datoen riktig?",
            "senere_enn_i_dag", {{"felt", "dato"}, {"fakturaId", fakturaId}});
    if (!regler::iKontoomraade(bankkonto, regler::FORSTE_BANKKONTO, regler::SISTE_BANKKONTO))
        throw FakturaBokforingFeil("Konto " + std::to_string(bankkonto) + " er ingen bankkonto. Velg en konto i 19xx.",
                                   "ugyldig_bankkonto", {{"felt", "bankkonto"}});
    db::Transaksjon tx(db_);
    data::FakturaDb fakturaer(db_, klokke_);
    data::KontoDb kontoer(db_);

    // Phase 1 — only an open, booked invoice can be paid, and only once.
    const data::Faktura faktura = kreverFaktura(fakturaer, fakturaId, "Fakturaen finnes ikke.");
    if (faktura.harStatus(S::DelvisBetalt))
        avvis("Delvis betalte fakturaer kan ikke markeres fullt betalt — restbeløpet er ukjent.", "allerede_bokfort",
              fakturaId);
    if (faktura.harStatus(S::Betalt)) avvis("Fakturaen er allerede betalt.", "allerede_bokfort", fakturaId);
    if (faktura.harStatus(S::Kreditert))
        avvis("Fakturaen er kreditert og kan ikke markeres som betalt.", "allerede_bokfort", fakturaId);
    // A credit note cancels the invoice it credits; nothing is owed on it.
    if (data::kreditnotaOriginal(faktura.internNotat))
        avvis("En kreditnota kan ikke markeres som betalt.", "allerede_bokfort", fakturaId);
    if (!faktura.bilagsnummer)
        avvis("Fakturaen må bokføres før innbetalingen kan registreres.", "allerede_bokfort", fakturaId);
    // A booking reversed by hand in the journal leaves nothing to pay: the receivable is gone.
    if (data::BilagDb(db_, klokke_).erReversert(*faktura.bilagsnummer))
        avvis("Bilag " + *faktura.bilagsnummer +
                  " for fakturaen er allerede reversert, så innbetalingen kan ikke registreres.",
              "allerede_bokfort", fakturaId);

    if (const auto fakturadato = grunn::Dato::prov(faktura.fakturadato); fakturadato && betalt < *fakturadato)
        throw FakturaBokforingFeil(
            "Innbetalingsdatoen kan ikke være før fakturadatoen (" + grunn::datoKort(faktura.fakturadato) + ").",
            "ugyldig_dato", {{"felt", "dato"}, {"fakturaId", fakturaId}});

    // Phase 2 — the amount and both accounts.
    const grunn::Desimal beloep = regler::fakturaSummer(data::uskadedeLinjer(fakturaer, faktura)).totalsum;
    auto bank = kontoer.finn(bankkonto);
    if (!bank)
        throw FakturaBokforingFeil("Mangler bankkonto " + std::to_string(bankkonto) + ".", "mangler_konto",
                                   {{"konto", bankkonto}});
    const data::Konto kundefordring = kreverKundefordring(kontoer, "Mangler konto 1500 (Kundefordring).");
    const std::string navn = kundenavn(db_, klokke_, faktura.kundeId);

    // Phase 3 — the payment voucher, on the payment's date and in its year.
    bilag::BilagBygger bilag(betalt, innbetalingstekst(faktura.nummer, navn));
    bilag.prosjekt(faktura.prosjektId).debet(bank->id, beloep, navn).kredit(kundefordring.id, beloep, navn);
    const data::OpprettetBilag postert = bilag.poster(db_, klokke_);

    // Phase 4 — paid; the sent time and the booking's voucher number stay.
    fakturaer.oppdaterStatus(fakturaId, S::Betalt);
    tx.commit();
    return postert.nummer;
}

void FakturaBokforing::redigerFaktura(std::int64_t fakturaId, data::FakturaEndring ny) {
    db::Transaksjon tx(db_);
    data::FakturaDb fakturaer(db_, klokke_);
    data::BilagDb bilagDb(db_, klokke_);

    // Phase 1 — paid, credited invoices and credit notes are changed only by a credit note.
    const data::Faktura faktura = kreverFaktura(fakturaer, fakturaId, "Fakturaen finnes ikke.");
    if (faktura.harStatus(S::Betalt) || faktura.harStatus(S::DelvisBetalt))
        avvis("Betalte fakturaer kan ikke redigeres. Lag en kreditnota i stedet.", "allerede_bokfort", fakturaId);
    if (faktura.harStatus(S::Kreditert) || data::kreditnotaOriginal(faktura.internNotat))
        avvis("Krediterte fakturaer og kreditnotaer kan ikke redigeres.", "allerede_bokfort", fakturaId);

    // Phase 2 — the note records the edit.
    const std::string gammel = grunn::trimmet(faktura.internNotat);
    const std::string redigert = "Redigert " + klokke_.iDag().tekst();
    ny.nyttInternNotat = gammel.empty() ? redigert : gammel + "\n" + redigert;

    if (!faktura.bilagsnummer) {
        fakturaer.oppdater(fakturaId, ny);
        tx.commit();
        return;
    }

    // Phase 3 — a booked invoice: cancel its voucher (unless that is done already), rewrite it as a
    // draft and book it again, all or nothing.
    if (auto bilag = bilagDb.finnByNummer(*faktura.bilagsnummer);
        bilag && !bilag->reverseringAv && !bilagDb.erReversert(bilag->nummer))
        bilagDb.reverser(bilag->id);
    fakturaer.oppdater(fakturaId, ny, true);
    bokforFaktura(fakturaId);
    tx.commit();
}

std::int64_t FakturaBokforing::krediterFaktura(std::int64_t fakturaId) {
    db::Transaksjon tx(db_);
    data::FakturaDb fakturaer(db_, klokke_);
    data::KontoDb kontoer(db_);

    // Phase 1 — the invoice to be credited: booked, not credited, with lines, its booking intact.
    const data::Faktura original = kreverFaktura(fakturaer, fakturaId, "Original faktura finnes ikke.");
    if (original.harStatus(S::Kreditert)) avvis("Fakturaen er allerede kreditert.", "allerede_bokfort", fakturaId);
    if (data::kreditnotaOriginal(original.internNotat))
        avvis("En kreditnota kan ikke krediteres.", "allerede_bokfort", fakturaId);
    const auto linjer = data::uskadedeLinjer(fakturaer, original);
    if (linjer.empty()) avvis("Original faktura har ingen linjer.", "ingen_linjer", fakturaId);
    if (!original.bilagsnummer)
        avvis("Fakturaen er ikke bokført og kan ikke krediteres. Rediger kladden i stedet.", "allerede_bokfort",
              fakturaId);
    if (data::BilagDb(db_, klokke_).erReversert(*original.bilagsnummer))
        avvis("Bilag " + *original.bilagsnummer +
                  " for fakturaen er allerede reversert, så fakturaen kan ikke krediteres.",
              "allerede_bokfort", fakturaId);

    // Phase 2 — every account of the mirror voucher before anything is written.
    const std::string navn = kundenavn(db_, klokke_, original.kundeId);
    const data::Konto kundefordring = kreverKundefordring(kontoer, "Mangler konto 1500.");
    const Fakturaskjema skjema = lagFakturaskjema(kontoer, linjer);

    // Phase 3 — the credit note: the same lines with the quantities negated.
    const std::string nr = std::to_string(original.nummer);
    const std::string iDag = klokke_.iDag().tekst();
    data::Faktura kreditnota;
    kreditnota.kundeId = original.kundeId;
    kreditnota.fakturadato = iDag;
    kreditnota.forfallsdato = iDag;
    kreditnota.settStatus(S::Kladd);
    kreditnota.vaarReferanse = original.vaarReferanse;
    kreditnota.deresReferanse = "Kreditnota for faktura " + nr;
    kreditnota.notat = "Kreditnota for faktura " + nr + ".\n" + original.notat;
    kreditnota.internNotat = "Kreditnota — original: " + nr;  // the marker kreditnotaOriginal reads
    kreditnota.prosjektId = original.prosjektId;
    std::vector<data::Fakturalinje> kreditlinjer;
    for (const auto& l : linjer) {
        data::Fakturalinje k = l;
        k.beskrivelse = "Kreditering: " + l.beskrivelse;
        k.antall = -l.antall;
        kreditlinjer.push_back(std::move(k));
    }
    const std::int64_t kreditnotaId = fakturaer.opprett(kreditnota, kreditlinjer).id;

    // Phase 4 — the mirror voucher of the booking, dated today.
    bilag::BilagBygger bilag(klokke_.iDag(), "Kreditnota faktura " + nr + " — " + navn);
    bilag.prosjekt(original.prosjektId).reverserer(*original.bilagsnummer);
    bilag.kredit(kundefordring.id, skjema.total, navn);
    for (const auto& l : skjema.inntekt) bilag.debet(l.konto.id, l.beloep, "Kreditering " + navn, l.konto.mvaKode);
    for (const auto& l : skjema.mva) bilag.debet(l.konto.id, l.beloep, "MVA " + l.sats.tekst() + "% (kreditering)");
    const data::OpprettetBilag postert = bilag.poster(db_, klokke_);

    // Phase 5 — both invoices take their new status in the same transaction.
    fakturaer.oppdaterStatus(kreditnotaId, S::Sendt, klokke_.naaIso(), postert.nummer);
    fakturaer.oppdaterStatus(fakturaId, S::Kreditert);
    tx.commit();
    return kreditnotaId;
}

}  // namespace brakvo::faktura
