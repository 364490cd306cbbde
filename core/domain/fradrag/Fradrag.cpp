/*
 * Works out deductions, books them as vouchers and sums what the year's accounts already hold. The
 * booking functions share one path: check the input, open a transaction, find the accounts, look
 * for an earlier voucher by its text, then post one debit and one equal credit and commit. The
 * voucher text therefore doubles as the key against booking twice, so a change of wording stops
 * older vouchers from being recognised. The status reads account balances instead and does not
 * depend on those texts.
 */
#include "domain/fradrag/Fradrag.h"

#include <algorithm>

#include "data/KontoDb.h"
#include "data/StaaendeBilag.h"
#include "domain/bilag/BilagBygger.h"
#include "domain/saldo/Saldoberegner.h"
#include "regler/Satser.h"
#include "regler/Grenser.h"
#include "regler/Kontoklasser.h"

namespace brakvo::fradrag {
using grunn::Desimal;
using grunn::Klokke;
namespace {

// A negative movement gives a false flag but keeps its amount, so it still lowers the total.
Bruk bruk(const Desimal& beloep) { return {beloep.erPositiv(), beloep}; }

// A posted voucher of the year outside the trash with this text (or starting with it), which
// neither reverses another nor has been reversed: the deduction is then already booked.
std::optional<std::string> alleredeBokfort(db::Tilkobling& db, int aar, const std::string& tekst, bool prefiks,
                                           const std::optional<std::string>& dato = std::nullopt) {
    // The placeholders are numbered, so the values must be added in the same order: year, text,
    // then the date if there is one.
    std::string sql =
        std::string("SELECT b.nummer FROM bilag b WHERE b.regnskapsaar = $1 AND ") + data::kStaaendeBilag + " AND ";
    db::Verdier verdier{std::int64_t{aar}};
    if (prefiks) {
        // The start is compared with substr and length rather than LIKE, so a percent sign or
        // underscore in the text is matched literally. The text is bound once and used twice as
        // $2.
        sql += "substr(b.beskrivelse, 1, length($2)) = $2";
    } else {
        sql += "b.beskrivelse = $2";
    }
    verdier.emplace_back(tekst);
    if (dato) {
        sql += " AND b.dato = $3";
        verdier.emplace_back(*dato);
    }
    const auto rader = db.hent(sql + " ORDER BY b.sekvensnummer LIMIT 1", verdier);
    if (rader.empty()) return std::nullopt;
    return rader[0].tekst("nummer");
}

// A calculator posts only to active accounts: an inactive one it posts to is activated, inside
// the caller's transaction, so the posting shows in the chart's lists.
std::int64_t aktivert(data::KontoDb& kontoer, const data::Konto& k) {
    // An account that is already active is not written to.
    if (!k.aktiv) kontoer.settAktiv(k.id, true);
    return k.id;
}

// The account by number, created with the given name and class when missing, else activated.
std::int64_t kontoOpprettetEllerAktivert(db::Tilkobling& db, int nummer, const char* navn, int mvaKode) {
    // An existing account keeps its own name, class and VAT code; the arguments are used only when
    // the number is missing from the chart.
    data::KontoDb kontoer(db);
    if (auto k = kontoer.finn(nummer)) return aktivert(kontoer, *k);
    data::Konto ny;
    ny.nummer = nummer;
    ny.navn = navn;
    ny.klasse = regler::kontoklasse(nummer);
    ny.mvaKode = mvaKode;
    return kontoer.opprett(ny);
}

// Both lines get the same amount, so the voucher balances by construction. It opens no transaction
// of its own; the callers hold one around the accounts, the duplicate check and this posting.
data::OpprettetBilag posterToLinjer(db::Tilkobling& db, const Klokke& klokke, const grunn::Dato& dato, int aar,
                                    const std::string& tekst, std::int64_t debet, std::int64_t kredit,
                                    const Desimal& beloep, const std::string& debettekst,
                                    const std::string& kredittekst) {
    bilag::BilagBygger b(dato, tekst);
    b.iRegnskapsaar(aar).debet(debet, beloep, debettekst).kredit(kredit, beloep, kredittekst);
    return b.poster(db, klokke);
}

// Accepts 1000 to 9999, so 999 and 10000 are both refused. The booking functions call it first,
// before the year goes into a voucher text or a query.
void sjekkAar(int aar) {
    if (aar < 1000 || aar > 9999)
        throw FradragFeil("Ugyldig år: " + std::to_string(aar) + ". Oppgi et firesifret årstall.", "ugyldig_aar");
}

}  // namespace

// Walks the year's balances once and sorts them by account number; accounts outside the five
// listed are ignored. Home office is the sum of two accounts, since its booking may land on
// either.
Fradragsstatus fradragsstatus(db::Tilkobling& db, const Klokke& klokke, int aar) {
    Desimal hjemmekontor, kjorebok, diett, elektronisk;
    for (const saldo::KontoSaldo& s : saldo::Saldoberegner(db, klokke).beregnSaldoer(aar)) {
        // Debit minus credit lets a reversal cancel its original: 5000 debited and 5000 credited
        // on 7140 leaves 0, and the deduction then shows as not in use.
        const Desimal bevegelse = s.sumDebet - s.sumKredit;
        switch (s.konto.nummer) {
            case 6300:
            case 6890:
                hjemmekontor += bevegelse;
                break;
            case 7140:
                kjorebok += bevegelse;
                break;
            case 7160:
                diett += bevegelse;
                break;
            case 6900:
                elektronisk += bevegelse;
                break;
            default:
                break;
        }
    }
    return {bruk(hjemmekontor),
            bruk(kjorebok),
            bruk(diett),
            bruk(elektronisk),
            hjemmekontor + kjorebok + diett + elektronisk,
            fradragssatser(aar)};
}

// Gathers the rates from the rule tables for the given year; the braces must follow the member
// order of the struct, as every value has the same type.
Fradragssatser fradragssatser(int aar) {
    const auto& diett = regler::gjeldendeDiettSatser(aar);
    return {regler::fraAarstabell(regler::HJEMMEKONTOR_STANDARD(), aar),
            regler::gjeldendeKmSats(aar),
            diett.medOvernatting,
            diett.dagsdiettKort,
            diett.dagsdiettLang,
            elektroniskMaks(aar),
            regler::fraAarstabell(regler::BEVERTNING_MAX_PER_PERSON(), aar)};
}

// Shared by the preview and the booking, so both get the same figure. The standard deduction
// ignores areas and costs; the actual one is the office's share of the yearly costs.
HjemmekontorBeregning beregnHjemmekontor(const Hjemmekontor& h) {
    HjemmekontorBeregning r;
    const std::string aar = std::to_string(h.aar);
    if (!h.faktisk) {
        r.fradrag = regler::fraAarstabell(regler::HJEMMEKONTOR_STANDARD(), h.aar);
        r.bilagstekst = "Hjemmekontor-fradrag " + aar + " (standardfradrag)";
        return r;
    }
    // The total must be above 0 because it is the divisor. When an area is missing, the
    // calculation is skipped and the voucher text stays empty.
    if (h.totalKvm && h.kontorKvm && h.totalKvm->erPositiv()) {
        r.forStort = *h.kontorKvm > *h.totalKvm;
        // The share is capped at 1, so an office of 90 in a dwelling of 80 shows 100 percent while
        // forStort is set, and the booking refuses it.
        const Desimal andel = std::min(*h.kontorKvm / *h.totalKvm, Desimal(1));
        r.andelProsent = (andel * 100).avrund(1);
        // Uses the unrounded share, not the displayed percentage: 10 of 70 with costs of 60000
        // gives 8571.43, whereas the shown 14.3 percent would give 8580. Missing costs count as 0.
        r.fradrag = (h.kostnader.value_or(0) * andel).avrund(2);
        r.bilagstekst = "Hjemmekontor-fradrag " + aar + ": " + h.kontorKvm->medDesimaler(0) + "/" +
                        h.totalKvm->medDesimaler(0) + " kvm = " + r.andelProsent.medDesimaler(1) + "%";
    }
    return r;
}

// Recalculates from the input instead of taking an amount from the caller. The area and amount
// checks come before the transaction, so a refusal there touches no account.
data::OpprettetBilag bokforHjemmekontor(db::Tilkobling& db, const Klokke& klokke, const Hjemmekontor& h) {
    sjekkAar(h.aar);
    const HjemmekontorBeregning r = beregnHjemmekontor(h);
    if (h.faktisk && r.forStort) throw FradragFeil("Hjemmekontoret kan ikke være større enn total bolig.", "ugyldig");
    if (!r.fradrag.erPositiv()) throw FradragFeil("Fradraget må være større enn 0.", "ugyldig");

    db::Transaksjon tx(db);
    data::KontoDb kontoer(db);
    const auto leie = kontoer.finn(6300);
    const auto annen = kontoer.finn(6890);
    std::int64_t debet = 0;
    // Account 6300 is used only if it is already active. Otherwise 6890 takes the posting and is
    // activated when needed; an inactive 6300 is left as it is.
    if (leie && leie->aktiv)
        debet = leie->id;
    else if (annen)
        debet = aktivert(kontoer, *annen);
    else
        throw FradragFeil("Mangler konto 6300 (Leie lokaler) eller 6890. Aktiver én av dem i Kontoplan.",
                          "mangler_konto");
    const auto privat = kontoer.finn(2060);
    if (!privat) throw FradragFeil("Mangler konto 2060 Privatuttak. Aktiver i Kontoplan.", "mangler_konto");
    // Matched by prefix because the rest of the text depends on the method: a booked standard
    // deduction also blocks one from actual costs for the same year, and the other way round.
    if (const auto nr = alleredeBokfort(db, h.aar, "Hjemmekontor-fradrag " + std::to_string(h.aar), true))
        throw FradragFeil("Hjemmekontor-fradraget for " + std::to_string(h.aar) + " er allerede bokført (bilag " + *nr +
                              "). Reverser det bilaget først hvis fradraget skal endres.",
                          "allerede_bokfort");
    // Dated on the last day of the income year, whatever day it is booked, so the deduction falls
    // in the year it concerns.
    auto bilag = posterToLinjer(db, klokke, grunn::Dato{h.aar, 12, 31}, h.aar, r.bilagstekst, debet, privat->id,
                                r.fradrag, "Hjemmekontor", "Hjemmekontor (motkonto)");
    tx.commit();
    return bilag;
}

// The comparison is exact, so a different case or a stray space gives no type; the caller decides
// what that means.
std::optional<Reisetype> reisetypeFraTekst(const std::string& tekst) {
    if (tekst == "med_overnatting") return Reisetype::MedOvernatting;
    if (tekst == "dagsdiett_kort") return Reisetype::DagsdiettKort;
    if (tekst == "dagsdiett_lang") return Reisetype::DagsdiettLang;
    return std::nullopt;
}

// The rates follow the year of the trip, not the year of booking.
DiettBeregning beregnDiett(const Diett& d) {
    const regler::DiettSatser& satser = regler::gjeldendeDiettSatser(d.reisedato.aar);
    // The form's rule: a lower or empty number of days counts as one day; above, the bound on days.
    const std::int64_t dager = std::max<std::int64_t>(d.dager, 1);
    regler::kontrollerAntall(dager, 1, regler::kMaksDiettDager, "Antall dager");
    DiettBeregning r;
    const char* typetekst = "med overnatting";
    // The overnight case keeps the initial type text; the two day rates replace it along with the
    // rate.
    switch (d.type) {
        case Reisetype::MedOvernatting:
            r.sats = satser.medOvernatting;
            break;
        case Reisetype::DagsdiettKort:
            r.sats = satser.dagsdiettKort, typetekst = "dagsdiett 6-12t";
            break;
        case Reisetype::DagsdiettLang:
            r.sats = satser.dagsdiettLang, typetekst = "dagsdiett 12t+";
            break;
    }
    r.beloep = (r.sats * dager).avrund(2);
    const std::string enhet = d.type == Reisetype::MedOvernatting ? "døgn" : "dag";
    const std::string formaal = d.formaal.empty() ? "" : " (" + d.formaal + ")";
    // Two days to Bergen for a course on the long day rate read "Diett dagsdiett 12t+: Bergen
    // (kurs) — 2 dager". An empty purpose drops the parentheses.
    r.bilagstekst = std::string("Diett ") + typetekst + ": " + d.reisemaal + formaal + " — " + std::to_string(dager) +
                    " " + enhet + (dager == 1 ? "" : "er");
    return r;
}

// Account 7160 is created when missing, but the contra account 2061 must already exist, or the
// booking is refused.
data::OpprettetBilag bokforDiett(db::Tilkobling& db, const Klokke& klokke, const Diett& d) {
    sjekkAar(d.reisedato.aar);
    const DiettBeregning r = beregnDiett(d);
    if (!r.beloep.erPositiv()) throw FradragFeil("Beløpet må være større enn 0.", "ugyldig");
    // A destination of only spaces, tabs or line breaks counts as empty.
    if (d.reisemaal.find_first_not_of(" \t\r\n") == std::string::npos)
        throw FradragFeil("Skriv inn reisemål.", "ugyldig");

    db::Transaksjon tx(db);
    const std::int64_t diett = kontoOpprettetEllerAktivert(db, 7160, "Diett, ikke oppgavepliktig", 0);
    const auto motkonto = data::KontoDb(db).finn(2061);
    if (!motkonto) throw FradragFeil("Mangler nødvendige kontoer (7160 og 2061).", "mangler_konto");
    // Both the whole text and the travel date must match, so the same destination on another date
    // can be booked as a new trip.
    if (const auto nr = alleredeBokfort(db, d.reisedato.aar, r.bilagstekst, false, d.reisedato.tekst()))
        throw FradragFeil("Denne dietten er allerede bokført (bilag " + *nr + ").", "allerede_bokfort");
    auto bilag = posterToLinjer(db, klokke, d.reisedato, d.reisedato.aar, r.bilagstekst, diett, motkonto->id, r.beloep,
                                "Diett " + d.reisemaal, "Diett (motkonto)");
    tx.commit();
    return bilag;
}

// Looks the year up directly and falls back to a fixed amount, so a year absent from the table
// still gives a cap.
Desimal elektroniskMaks(int aar) {
    const auto& t = regler::ELEKTRONISK_KOMMUNIKASJON_MAX();
    const auto it = t.find(aar);
    return it != t.end() ? it->second : Desimal(4392);
}

data::OpprettetBilag bokforElektronisk(db::Tilkobling& db, const Klokke& klokke, const ElektroniskKommunikasjon& e) {
    sjekkAar(e.aar);
    if (!e.beloep || !e.beloep->erPositiv()) throw FradragFeil("Beløpet må være større enn 0.", "ugyldig");
    // Rounded once here, so both voucher lines carry the same amount in whole øre.
    const Desimal beloep = e.beloep->avrund(2);
    const std::string aar = std::to_string(e.aar);
    const std::string tekst = "Elektronisk kommunikasjon " + aar + " (telefon/internett standardfradrag)";

    db::Transaksjon tx(db);
    const std::int64_t telefon = kontoOpprettetEllerAktivert(db, 6900, "Telefon, internett", 1);
    const auto motkonto = data::KontoDb(db).finn(2061);
    if (!motkonto) throw FradragFeil("Mangler nødvendige kontoer (6900 og 2061).", "mangler_konto");
    // The text holds nothing variable but the year, so an exact match finds an earlier booking
    // even if its amount was different.
    if (const auto nr = alleredeBokfort(db, e.aar, tekst, false))
        throw FradragFeil("Fradraget for elektronisk kommunikasjon for " + aar + " er allerede bokført (bilag " + *nr +
                              "). Reverser det bilaget først hvis fradraget skal endres.",
                          "allerede_bokfort");
    auto bilag = posterToLinjer(db, klokke, grunn::Dato{e.aar, 12, 31}, e.aar, tekst, telefon, motkonto->id, beloep,
                                "Telefon/internett", "Telefon/internett (motkonto)");
    tx.commit();
    return bilag;
}

}  // namespace brakvo::fradrag
