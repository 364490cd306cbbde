#include "app/imports/HovedbokImport.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "app/imports/Bilagsgrupper.h"
#include "app/imports/Bilagsskriving.h"
#include "app/imports/Duplikatsjekk.h"
#include "app/imports/Forhaandslesing.h"
#include "app/imports/Hovedbokrad.h"
#include "app/imports/Importkontoer.h"
#include "app/imports/Utsatteindekser.h"
#include "data/IbPerAarDb.h"
#include "data/KontoDb.h"
#include "domain/bilag/BilagBygger.h"
#include "domain/saldo/Kontosummer.h"
#include "domain/saldo/Saldoberegner.h"
#include "grunn/Dato.h"

namespace brakvo::imports {

namespace {

using grunn::Desimal;

constexpr const char* kManglerBeloep =
    "Filen mangler beløpskolonnen («Beløp (NOK)» eller «Beløp»). Uten den blir alle beløp 0, så filen importeres ikke.";

constexpr const char* kManglerKonto =
    "Filen mangler kolonnen «Konto», så den ser ikke ut som en hovedbok. Eksporter hovedboken som CSV med "
    "kolonnene Konto, Bilag, Dato, Beskrivelse og Beløp.";

// What the file lacks as a whole, said once: a file without the account column would otherwise
// be refused once per row.
std::vector<std::string> kolonnefeil(const Hovedbokkolonner& k) {
    std::vector<std::string> ut;
    if (!k.konto) ut.push_back(kManglerKonto);
    if (!k.beloep) ut.push_back(kManglerBeloep);
    return ut;
}

std::int64_t aarAv(const std::string& iso) { return std::stoll(iso.substr(0, 4)); }

bool balanserer(const Desimal& sum) { return sum.abs() <= Desimal::fraTekst("0.01"); }

std::string linjefeil(const Hovedbokrad& r) { return "Linje " + std::to_string(r.linjenr) + ": " + *r.feil; }

std::string datofeil(const Hovedbokrad& r) { return "Ugyldig dato «" + r.datofelt + "»"; }

std::string liste(const std::set<std::int64_t>& tall) {
    std::string ut;
    for (std::int64_t t : tall) ut += (ut.empty() ? "" : ", ") + std::to_string(t);
    return ut;
}

// A row of a voucher that cannot be read, and why: it refuses the voucher of its number in its
// year, or in every year when the row has no date to tell which.
struct Uleselig {
    std::string bilag;
    std::optional<std::int64_t> aar;
    std::int64_t linjenr = 0;
    std::string grunn;
};

// The opening balance of one account and year (none: the row had no date), its rows summed:
// exports split 1500 and 2400 into one row per customer and supplier.
using IbNokkel = std::pair<std::int64_t, std::optional<std::int64_t>>;

// The file read without keeping its rows: what every row adds to the vouchers, the accounts and the
// opening balances, and the amount form of its column. The import reads the rows again to post
// them, and sums each voucher then: what is kept of a voucher here is its number, year and count
// of rows (the analysis, which reads once, keeps its sum too). A voucher is one number within one
// year: the same number in two years is two vouchers, never one dated by its first row.
struct Oversikt {
    Hovedbokkolonner kolonner;
    grunn::Beloepskolonne beloepsform;
    std::int64_t antallRader = 0;
    std::int64_t antallIBLinjer = 0;
    std::vector<std::string> radfeil;    // rows refused outright
    std::vector<std::string> tomtBilag;  // line numbers of rows without a voucher number
    std::vector<Uleselig> ugyldigDato;
    std::vector<std::pair<std::int64_t, std::string>> nyeKontoer;  // number and field, in file order
    Bilagsgrupper grupper;                                         // in the order of their first row
    // By a voucher's place: the first of its rows that cannot be read. The voucher is then refused
    // whole, never posted without that row.
    std::map<std::size_t, std::string> uleselig;
    std::deque<Desimal> summer;  // by a voucher's place, when asked for
    std::map<IbNokkel, Desimal> ib;
    std::vector<std::string> advarsler;

    explicit Oversikt(const std::vector<std::string>& headers) : kolonner(headers) {}
};

// Places ordered by number, compared with a number alone.
struct EtterNummer {
    const Bilagsgrupper& grupper;
    bool operator()(std::uint32_t a, std::string_view nummer) const { return grupper.nummer(a) < nummer; }
    bool operator()(std::string_view nummer, std::uint32_t a) const { return nummer < grupper.nummer(a); }
};

// Each data row in file order, read on a thread of its own while `hver` works on the rows before.
template <typename F>
void forHverRad(std::string_view tekst, const Hovedbokkolonner& k, const grunn::Beloepskolonne& form,
                grunn::Beloepskolonne* ser, F&& hver) {
    Forhaandslesing rader(tekst, k, form, ser);
    for (auto bunke = rader.neste(); !bunke.empty(); bunke = rader.neste())
        for (const Hovedbokrad& r : bunke) hver(r);
}

// The overview as the rows read with `form`; none when `ser` is given (it then sees every amount
// on the way) and an amount was left for the column's other cells to settle.
std::optional<Oversikt> lesMed(db::Tilkobling& db, std::string_view tekst, const grunn::Beloepskolonne& form,
                               grunn::Beloepskolonne* ser, bool medSummer) {
    Oversikt o(csv::lesCsvHeader(tekst));
    o.beloepsform = form;
    bool tvetydig = false;
    std::set<std::int64_t> kjente;
    for (const auto& k : data::KontoDb(db).alle()) kjente.insert(k.nummer);
    std::vector<Uleselig> uleselige;  // refused rows of a voucher, those without a date included
    forHverRad(tekst, o.kolonner, o.beloepsform, ser, [&](const Hovedbokrad& r) {
        ++o.antallRader;
        tvetydig = tvetydig || r.beloepTvetydig;
        if (r.feil) {
            o.radfeil.push_back(linjefeil(r));
            if (r.art == Radart::Vanlig && !r.bilag.empty())
                uleselige.push_back(
                    {r.bilag, r.dato ? std::optional(aarAv(*r.dato)) : std::nullopt, r.linjenr, *r.feil});
            return;
        }
        if (kjente.insert(r.kontonummer).second) o.nyeKontoer.emplace_back(r.kontonummer, r.kontofelt);
        if (r.art == Radart::InngaaendeSaldo) {
            ++o.antallIBLinjer;
            o.ib[{r.kontonummer, r.dato ? std::optional(aarAv(*r.dato)) : std::nullopt}] += r.beloep;
        }
        if (r.art != Radart::Vanlig) return;
        if (r.bilag.empty()) {
            o.tomtBilag.push_back("Linje " + std::to_string(r.linjenr) + ": Tom bilagsnummer (ikke IB/UB)");
            return;
        }
        // Posting the voucher's other rows would post a voucher the file does not hold.
        if (!r.dato) {
            o.ugyldigDato.push_back({r.bilag, std::nullopt, r.linjenr, datofeil(r)});
            uleselige.push_back(o.ugyldigDato.back());
            return;
        }
        const std::size_t i = o.grupper.gruppeAv(r.bilag, aarAv(*r.dato));
        o.grupper.tellRad(i);
        if (!medSummer) return;
        if (i == o.summer.size()) o.summer.emplace_back();
        o.summer[i] += r.beloep;
    });
    if (ser && tvetydig) return std::nullopt;
    if (ser) o.beloepsform = *ser;
    // A number's vouchers of every year lie together, by year.
    const std::vector<std::uint32_t> etterNummer = o.grupper.etterNummer();
    // A refused row without a date could belong to the number's voucher of any year.
    for (const Uleselig& u : uleselige) {
        const auto [fra, til] =
            std::equal_range(etterNummer.begin(), etterNummer.end(), std::string_view(u.bilag), EtterNummer{o.grupper});
        for (auto it = fra; it != til; ++it)
            if ((!u.aar || *u.aar == o.grupper.aar(*it)) && !o.uleselig.contains(*it))
                o.uleselig[*it] =
                    "Linje " + std::to_string(u.linjenr) + ": Bilag " + u.bilag + " ble ikke opprettet: " + u.grunn;
    }
    for (auto it = etterNummer.begin(); it != etterNummer.end();) {
        const std::string_view nummer = o.grupper.nummer(*it);
        const auto slutt = std::upper_bound(it, etterNummer.end(), nummer, EtterNummer{o.grupper});
        if (slutt - it > 1) {
            std::set<std::int64_t> aar;
            for (auto a = it; a != slutt; ++a) aar.insert(o.grupper.aar(*a));
            o.advarsler.push_back("Bilag " + std::string(nummer) + " brukes i flere år (" + liste(aar) +
                                  ") — importeres som egne bilag; det som kolliderer får neste ledige nummer.");
        }
        it = slutt;
    }

    // The file's opening balances are imported as they stand, but a set that does not sum to zero
    // is said before the balance sheet says it.
    std::map<std::optional<std::int64_t>, Desimal> perAar;
    for (const auto& [nokkel, beloep] : o.ib) perAar[nokkel.second] += beloep;
    std::optional<std::int64_t> forste;
    for (const auto& [aar, _] : perAar)
        if (aar && (!forste || *aar < *forste)) forste = aar;
    std::map<std::optional<std::int64_t>, Desimal> summer;  // rows without a date count with the first year
    for (const auto& [aar, beloep] : perAar) summer[aar ? aar : forste] += beloep;
    for (const auto& [aar, sum] : summer)
        if (!balanserer(sum))
            o.advarsler.push_back("Inngående balanser i filen går ikke i null (differanse " + sum.tekst() + ")" +
                                  (summer.size() > 1 && aar ? " i " + std::to_string(*aar) : ""));
    return o;
}

// "1.234" reads as the file's other amounts show the decimal separator. Most files settle every
// amount by itself: their rows are read once, every amount seen on the way; only a file with an
// amount left open is read again, with the form all its amounts showed.
Oversikt les(db::Tilkobling& db, std::string_view tekst, bool medSummer) {
    grunn::Beloepskolonne sett;
    if (auto o = lesMed(db, tekst, grunn::Beloepskolonne{}, &sett, medSummer)) return std::move(*o);
    return *lesMed(db, tekst, sett, nullptr, medSummer);
}

// Vouchers written together at most, in one savepoint.
constexpr std::size_t kSammen = 64;

// One voucher's rows as they come in the second pass; written when its last row is in.
struct Aapent {
    std::optional<bilag::BilagBygger> bygger;
    std::int64_t forsteLinje = 0;
    std::int64_t lest = 0;
    std::set<std::int64_t> ukjenteKoder;
};

}  // namespace

HovedbokAnalyse analyserHovedbokCsv(db::Tilkobling& db, std::string_view tekst) {
    const Oversikt o = les(db, tekst, true);
    HovedbokAnalyse a;
    a.antallRader = o.antallRader;
    a.feil = kolonnefeil(o.kolonner);
    if (o.kolonner.konto) a.feil.insert(a.feil.end(), o.radfeil.begin(), o.radfeil.end());
    a.advarsler = o.tomtBilag;
    for (const Uleselig& u : o.ugyldigDato)
        a.advarsler.push_back("Linje " + std::to_string(u.linjenr) + ": " + u.grunn + " — bilag " + u.bilag +
                              " importeres ikke.");
    a.advarsler.insert(a.advarsler.end(), o.advarsler.begin(), o.advarsler.end());
    a.antallBilag = static_cast<std::int64_t>(o.grupper.antall());
    a.antallNyeKontoer = static_cast<std::int64_t>(o.nyeKontoer.size());
    a.antallIBLinjer = o.antallIBLinjer;
    // A voucher refused for a row it cannot read is not said to be out of balance as well: the
    // import names it by that row.
    for (std::size_t i = 0; i < o.grupper.antall(); ++i)
        if (!o.uleselig.contains(i) && !balanserer(o.summer[i]))
            a.ubalanserteBilag.push_back(std::string(o.grupper.nummer(i)) + " (differanse: " + o.summer[i].tekst() +
                                         ")");
    return a;
}

HovedbokImportresultat importerHovedbokCsv(db::Tilkobling& db, const grunn::Klokke& klokke, std::string_view tekst,
                                           const Importfremdrift& fremdrift) {
    if (const auto feil = kolonnefeil(Hovedbokkolonner(csv::lesCsvHeader(tekst))); !feil.empty())
        throw grunn::BrakvoFeil(feil.front(), "ugyldig_fil");
    HovedbokImportresultat res;
    const Importbuffer buffer(db);
    db::Transaksjon tx(db);
    Oversikt o = les(db, tekst, false);
    res.advarsler = o.advarsler;

    // 1.–2. Accounts first: every row that names one, even a row refused later.
    Importkontoer kontoer(db);
    for (const auto& [nummer, felt] : o.nyeKontoer) {
        kontoer.opprett(nummer, kontonavnFraFelt(felt));
        ++res.antallNyeKontoer;
    }

    // 3.–6. The rows again, each voucher written when its last row is in, and those of a run
    // without a fault together in one savepoint (a statement costs more than a voucher in it): a
    // voucher that fails is written again on its own, reported and left out, one the books hold
    // already is not written again. Every message comes in the order of the rows. The kept sums
    // take the written lines once per account and year at the end.
    Bilagsnumre numre(db);
    Duplikatsjekk duplikater(db);
    Utsatteindekser indekser(db);
    saldo::UtsatteKontosummer kontosummer(db);
    std::map<std::size_t, Aapent> aapne;
    std::set<std::int64_t> ukjenteKoder;
    std::vector<std::int64_t> skrevneAar;  // of the vouchers written and the dated opening balances
    std::int64_t ferdige = 0;
    const auto antall = static_cast<std::int64_t>(o.grupper.antall());
    struct Klart {
        std::string nummer;
        std::int64_t aar;
        Aapent a;
    };
    std::vector<Klart> klare;
    std::set<std::string, std::less<>> klareNumre;
    const auto skrevet = [&](std::int64_t aar, const Aapent& a) {
        ++res.antallBilagOpprettet;
        skrevneAar.push_back(aar);
        for (const auto& l : a.bygger->linjer()) kontoer.postertTil(*l.kontoId);
        ukjenteKoder.insert(a.ukjenteKoder.begin(), a.ukjenteKoder.end());
    };
    const auto skrivEtt = [&](const std::string& bilagsnummer, std::int64_t aar, Aapent& a) {
        data::Bilagsnummer nummer{ledendeTall(bilagsnummer).value_or(0), bilagsnummer};
        if (numre.finnes(bilagsnummer)) {
            nummer = numre.nesteLedige(aar);
            res.advarsler.push_back("Bilag " + bilagsnummer + " finnes fra før — importert som " + nummer.nummer + ".");
        }
        indekser.foranSkriving(antall - ferdige);
        try {
            numre.poster(*a.bygger, nummer, klokke);
            skrevet(aar, a);
        } catch (const std::exception& e) {
            if (!erBilagetsFeil(e)) throw;
            res.feil.push_back("Linje " + std::to_string(a.forsteLinje) + ": Bilag " + bilagsnummer +
                               " ble ikke opprettet: " + e.what());
        }
    };
    const auto skrivKlare = [&] {
        if (klare.empty()) return;
        indekser.foranSkriving(antall - ferdige + static_cast<std::int64_t>(klare.size()));
        std::vector<const bilag::BilagBygger*> bilag;
        bilag.reserve(klare.size());
        for (auto& k : klare) bilag.push_back(&k.a.bygger->nummer({ledendeTall(k.nummer).value_or(0), k.nummer}));
        try {
            numre.posterFlere(bilag, klokke);
            for (const auto& k : klare) skrevet(k.aar, k.a);
        } catch (const std::exception& e) {
            if (!erBilagetsFeil(e)) throw;
            for (auto& k : klare) skrivEtt(k.nummer, k.aar, k.a);
        }
        klare.clear();
        klareNumre.clear();
    };
    const auto skriv = [&](const std::string& bilagsnummer, std::int64_t aar, Aapent& a) {
        if (duplikater.finnesFraFor(*a.bygger)) {
            ++res.antallBilagFantes;
            return;
        }
        // A number taken already is renumbered on its own, after the vouchers before it.
        if (klareNumre.contains(bilagsnummer) || numre.finnes(bilagsnummer)) {
            skrivKlare();
            skrivEtt(bilagsnummer, aar, a);
            return;
        }
        klareNumre.insert(bilagsnummer);
        klare.push_back({bilagsnummer, aar, std::move(a)});
        if (klare.size() == kSammen) skrivKlare();
    };
    const auto feil = [&](std::string tekst) {
        skrivKlare();
        res.feil.push_back(std::move(tekst));
    };
    forHverRad(tekst, o.kolonner, o.beloepsform, nullptr, [&](const Hovedbokrad& r) {
        // A row that cannot be read is named as the analysis names it, so a caller that imports
        // without asking first still learns which rows are not in the books.
        if (r.feil) feil(linjefeil(r));
        if (r.feil || r.art != Radart::Vanlig || r.bilag.empty()) return;
        if (!r.dato) {
            feil("Linje " + std::to_string(r.linjenr) + ": " + datofeil(r));
            return;
        }
        const std::int64_t aar = aarAv(*r.dato);
        const std::size_t i = o.grupper.finn(r.bilag, aar).value();  // read the same way as the overview
        Aapent& a = aapne[i];
        if (!a.bygger) {
            a.bygger.emplace(grunn::Dato::fraTekst(*r.dato), r.beskrivelse);
            a.forsteLinje = r.linjenr;
        }
        const std::int64_t kontoId = *kontoer.id(r.kontonummer);
        const std::int64_t kode = mvaKodeFraKilde(r.mvaFelt, a.ukjenteKoder);
        if (r.beloep.erNegativ())
            a.bygger->kredit(kontoId, -r.beloep, r.spesifikasjon, kode);
        else
            a.bygger->debet(kontoId, r.beloep, r.spesifikasjon, kode);
        if (++a.lest < o.grupper.antallRader(i)) return;
        const Desimal sum = a.bygger->sumDebet() - a.bygger->sumKredit();
        if (const auto u = o.uleselig.find(i); u != o.uleselig.end())
            feil(u->second);
        else if (balanserer(sum))
            skriv(r.bilag, aar, a);
        else
            feil("Bilag " + r.bilag + " balanserer ikke (differanse " + sum.tekst() + ") — hoppet over.");
        aapne.erase(i);
        ++ferdige;
        if (fremdrift) fremdrift(ferdige, antall);
    });
    skrivKlare();
    indekser.bygg();
    kontosummer.fullfor();
    kontoer.aktiverPosterte();

    // 7.–8. Opening balances, each account's rows of one year summed. The first accounting year
    // moves back to the first imported year (of a voucher or a dated opening balance) and the
    // years after it are closed in order, as the SAF-T import does; a balance of the first year
    // (or one without a year) is the first year's, any later one that year's own.
    for (const auto& [nokkel, _] : o.ib)
        if (nokkel.second) skrevneAar.push_back(*nokkel.second);
    saldo::Saldoberegner saldoberegner(db, klokke);
    const auto inngaaende = saldoberegner.settInngaaendeFraImport(skrevneAar);
    res.feil.insert(res.feil.end(), inngaaende.feil.begin(), inngaaende.feil.end());
    const std::int64_t forsteRegnskapsaar = saldoberegner.forsteRegnskapsaar();
    data::KontoDb kontoDb(db);
    data::IbPerAarDb ibPerAar(db);
    std::map<std::int64_t, Desimal> forsteAarsSaldo;  // account id → the first year's balance
    for (const auto& [nokkel, beloep] : o.ib) {
        const auto& [nummer, aar] = nokkel;
        const std::int64_t kontoId = *kontoer.id(nummer);
        if (!aar || *aar == forsteRegnskapsaar) {
            forsteAarsSaldo[kontoId] += beloep;
            if (!aar)
                res.advarsler.push_back("Inngående saldo for konto " + std::to_string(nummer) +
                                        " mangler dato — lagt på første regnskapsår. Verifiser at året stemmer.");
        } else {
            ibPerAar.sett(kontoId, *aar, beloep);
            ++res.antallIBSatt;
        }
    }
    for (const auto& [kontoId, beloep] : forsteAarsSaldo) {
        data::Konto konto = kontoDb.hent(kontoId);
        konto.inngaaendeSaldo = beloep;
        kontoDb.oppdater(konto);
        ++res.antallIBSatt;
    }

    // 9. Codes the VAT table lacks were posted as 0; the owner must look at those lines.
    if (!ukjenteKoder.empty())
        res.advarsler.push_back("Ukjente MVA-koder fra kilden ble satt til 0 (ingen mva): " + liste(ukjenteKoder) +
                                ". Sjekk de berørte bilagslinjene — MVA-meldingen tar dem ellers ikke med.");
    tx.commit();
    return res;
}

}  // namespace brakvo::imports
