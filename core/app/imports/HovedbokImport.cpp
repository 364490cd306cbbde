#include "app/imports/HovedbokImport.h"

#include <map>
#include <set>

#include "app/imports/Bilagsskriving.h"
#include "app/imports/Duplikatsjekk.h"
#include "app/imports/Hovedbokrad.h"
#include "data/BilagDb.h"
#include "data/FirmaDb.h"
#include "data/IbPerAarDb.h"
#include "data/KontoDb.h"
#include "domain/saldo/Saldoberegner.h"
#include "grunn/Dato.h"

namespace brakvo::imports {

namespace {

constexpr const char* kManglerBeloep =
    "Filen mangler beløpskolonnen («Beløp (NOK)» eller «Beløp»). Uten den blir alle beløp 0, så filen importeres ikke.";

// The rows of one voucher: one number within one year. The same number in two years is two
// vouchers, never one voucher dated by its first row.
struct Gruppe {
    std::string nummer;
    std::int64_t aar = 0;
    std::vector<const Hovedbokrad*> rader;
    grunn::Desimal sum;
};

struct Gruppering {
    std::vector<Gruppe> grupper;  // in the order of their first row
    std::vector<std::string> advarsler;
};

std::int64_t aarAv(const std::string& iso) { return std::stoll(iso.substr(0, 4)); }

Gruppering grupper(const std::vector<const Hovedbokrad*>& rader) {
    Gruppering ut;
    std::map<std::pair<std::string, std::int64_t>, std::size_t> indeks;
    std::map<std::string, std::set<std::int64_t>> aarPerNummer;
    for (const Hovedbokrad* r : rader) {
        const std::int64_t aar = aarAv(*r->dato);
        auto [it, ny] = indeks.try_emplace({r->bilag, aar}, ut.grupper.size());
        if (ny) ut.grupper.push_back({r->bilag, aar, {}, 0});
        Gruppe& g = ut.grupper[it->second];
        g.rader.push_back(r);
        g.sum += r->beloep;
        aarPerNummer[r->bilag].insert(aar);
    }
    for (const auto& [nummer, aar] : aarPerNummer) {
        if (aar.size() < 2) continue;
        std::string liste;
        for (std::int64_t a : aar) liste += (liste.empty() ? "" : ", ") + std::to_string(a);
        ut.advarsler.push_back("Bilag " + nummer + " brukes i flere år (" + liste +
                               ") — importeres som egne bilag; det som kolliderer får neste ledige nummer.");
    }
    return ut;
}

bool balanserer(const grunn::Desimal& sum) { return sum.abs() <= grunn::Desimal::fraTekst("0.01"); }

std::vector<Hovedbokrad> lesRader(const csv::CsvFil& fil, const Hovedbokkolonner& k) {
    std::vector<Hovedbokrad> ut;
    ut.reserve(fil.rader.size());
    for (const auto& rad : fil.rader) ut.push_back(lesHovedbokrad(rad, k));
    return ut;
}

std::set<std::int64_t> kontonumre(db::Tilkobling& db) {
    std::set<std::int64_t> ut;
    for (const auto& k : data::KontoDb(db).alle()) ut.insert(k.nummer);
    return ut;
}

data::NyttBilag nyttBilag(const Gruppe& g, std::map<std::int64_t, std::int64_t>& kontoIder,
                          std::set<std::int64_t>& ukjenteKoder) {
    const Hovedbokrad& forste = *g.rader.front();
    data::NyttBilag b;
    b.nummer = g.nummer;
    b.sekvensnummer = ledendeTall(g.nummer).value_or(0);
    b.regnskapsaar = g.aar;
    b.dato = *forste.dato;
    b.beskrivelse = forste.beskrivelse;
    b.postert = true;
    for (const Hovedbokrad* r : g.rader) {
        data::Bilagslinje l;
        l.kontoId = kontoIder.at(r->kontonummer);
        if (r->beloep.erNegativ())
            l.kredit = -r->beloep;
        else
            l.debet = r->beloep;
        l.beskrivelse = r->spesifikasjon;
        l.mvaKode = mvaKodeFraKilde(r->mvaFelt, ukjenteKoder);
        b.linjer.push_back(std::move(l));
    }
    return b;
}

}  // namespace

HovedbokAnalyse analyserHovedbokCsv(db::Tilkobling& db, std::string_view tekst) {
    const csv::CsvFil fil = csv::parseCsv(tekst);
    const Hovedbokkolonner k(fil.headers);
    HovedbokAnalyse a;
    a.antallRader = static_cast<std::int64_t>(fil.rader.size());
    if (!k.beloep) a.feil.push_back(kManglerBeloep);

    const std::set<std::int64_t> kjente = kontonumre(db);
    std::set<std::int64_t> nye;
    const std::vector<Hovedbokrad> rader = lesRader(fil, k);
    std::vector<const Hovedbokrad*> bilagsrader;
    for (const Hovedbokrad& r : rader) {
        if (r.feil) {
            a.feil.push_back(*r.feil);
            continue;
        }
        if (!kjente.contains(r.kontonummer)) nye.insert(r.kontonummer);
        if (r.art == Radart::InngaaendeSaldo) ++a.antallIBLinjer;
        if (r.art != Radart::Vanlig) continue;
        if (r.bilag.empty()) {
            a.advarsler.push_back("Linje " + std::to_string(r.linjenr) + ": Tom bilagsnummer (ikke IB/UB)");
            continue;
        }
        if (!r.dato) {
            a.advarsler.push_back("Linje " + std::to_string(r.linjenr) + ": Ugyldig dato «" + r.datofelt +
                                  "» — raden importeres ikke.");
            continue;
        }
        bilagsrader.push_back(&r);
    }
    Gruppering g = grupper(bilagsrader);
    a.advarsler.insert(a.advarsler.end(), g.advarsler.begin(), g.advarsler.end());
    a.antallBilag = static_cast<std::int64_t>(g.grupper.size());
    a.antallNyeKontoer = static_cast<std::int64_t>(nye.size());
    for (const Gruppe& gr : g.grupper)
        if (!balanserer(gr.sum)) a.ubalanserteBilag.push_back(gr.nummer + " (differanse: " + gr.sum.tekst() + ")");
    return a;
}

HovedbokImportresultat importerHovedbokCsv(db::Tilkobling& db, const grunn::Klokke& klokke, std::string_view tekst,
                                           const Importfremdrift& fremdrift) {
    const csv::CsvFil fil = csv::parseCsv(tekst);
    const Hovedbokkolonner k(fil.headers);
    if (!k.beloep) throw grunn::BrakvoFeil(kManglerBeloep, "ugyldig_fil");
    const std::vector<Hovedbokrad> rader = lesRader(fil, k);

    HovedbokImportresultat res;
    db::Transaksjon tx(db);
    data::KontoDb kontoDb(db);
    data::BilagDb bilagDb(db, klokke);

    // 1.–5. Accounts first (every row that names one, even a row refused later), then the rows
    // sorted into opening balances and voucher lines.
    std::map<std::int64_t, std::int64_t> kontoIder;
    for (const auto& konto : kontoDb.alle()) kontoIder[konto.nummer] = konto.id;
    std::vector<const Hovedbokrad*> ibRader, bilagsrader;
    for (const Hovedbokrad& r : rader) {
        if (r.feil) continue;
        if (!kontoIder.contains(r.kontonummer)) {
            data::Konto ny;
            ny.nummer = r.kontonummer;
            ny.navn = kontonavnFraFelt(r.kontofelt);
            ny.klasse = r.kontonummer / 1000;
            kontoIder[r.kontonummer] = kontoDb.opprett(ny);
            ++res.antallNyeKontoer;
        }
        if (r.art == Radart::InngaaendeSaldo) ibRader.push_back(&r);
        if (r.art != Radart::Vanlig || r.bilag.empty()) continue;
        if (!r.dato) {
            res.feil.push_back("Linje " + std::to_string(r.linjenr) + ": Ugyldig dato «" + r.datofelt + "»");
            continue;
        }
        bilagsrader.push_back(&r);
    }

    // 6. Each voucher in its own savepoint: one that fails is reported and left out.
    Gruppering g = grupper(bilagsrader);
    res.advarsler.insert(res.advarsler.end(), g.advarsler.begin(), g.advarsler.end());
    Duplikatsjekk duplikater(db, klokke);
    std::set<std::int64_t> ukjenteKoder;
    const auto antall = static_cast<std::int64_t>(g.grupper.size());
    for (std::int64_t i = 0; i < antall; ++i) {
        const Gruppe& gr = g.grupper[i];
        if (!balanserer(gr.sum)) {
            res.feil.push_back("Bilag " + gr.nummer + " balanserer ikke (differanse " + gr.sum.tekst() +
                               ") — hoppet over.");
        } else {
            std::set<std::int64_t> koder;
            data::NyttBilag b = nyttBilag(gr, kontoIder, koder);
            if (duplikater.finnesFraFor(b)) {
                ++res.antallBilagFantes;
            } else {
                try {
                    db::Transaksjon sp(db);
                    if (bilagDb.finnByNummer(gr.nummer)) {
                        const auto neste =
                            ledigBilagsnummer(bilagDb, gr.aar, bilagDb.nesteBilagsnummer(gr.aar).sekvens);
                        res.advarsler.push_back("Bilag " + gr.nummer + " finnes fra før — importert som " +
                                                neste.nummer + ".");
                        b.nummer = neste.nummer;
                        b.sekvensnummer = neste.sekvens;
                    }
                    bilagDb.opprett(b);
                    sp.commit();
                    ++res.antallBilagOpprettet;
                    ukjenteKoder.insert(koder.begin(), koder.end());
                } catch (const std::exception& e) {
                    if (!erBilagetsFeil(e)) throw;
                    res.feil.push_back("Linje " + std::to_string(gr.rader.front()->linjenr) + ": Bilag " + gr.nummer +
                                       " ble ikke opprettet: " + e.what());
                }
            }
        }
        if (fremdrift) fremdrift(i + 1, antall);
    }

    // 7.–8. Opening balances. The first accounting year moves back to the first imported year;
    // a balance of that year (or one without a year) is the first year's, any later one that
    // year's own.
    std::optional<std::int64_t> forsteAar;
    for (const Hovedbokrad* r : ibRader)
        if (r->dato && (!forsteAar || aarAv(*r->dato) < *forsteAar)) forsteAar = aarAv(*r->dato);
    saldo::Saldoberegner saldoberegner(db, klokke);
    if (forsteAar) {
        data::FirmaDb firmaDb(db);
        if (const auto firma = firmaDb.hent()) {
            // A start that is no date counts as none.
            const auto start = grunn::Dato::prov(firma->regnskapsaarStart);
            if (!start || start->aar > *forsteAar) {
                data::FirmaEndring endring;
                endring.regnskapsaarStart = std::to_string(*forsteAar) + "-01-01";
                firmaDb.oppdater(firma->id, endring);
            }
        }
    }
    const std::int64_t forsteRegnskapsaar = saldoberegner.forsteRegnskapsaar();
    data::IbPerAarDb ibPerAar(db);
    for (const Hovedbokrad* r : ibRader) {
        const std::int64_t kontoId = kontoIder.at(r->kontonummer);
        if (!r->dato || aarAv(*r->dato) == forsteRegnskapsaar) {
            data::Konto konto = kontoDb.hent(kontoId);
            konto.inngaaendeSaldo = r->beloep;
            kontoDb.oppdater(konto);
            if (!r->dato)
                res.advarsler.push_back("Inngående saldo for konto " + std::to_string(r->kontonummer) +
                                        " mangler dato — lagt på første regnskapsår. Verifiser at året stemmer.");
        } else {
            ibPerAar.sett(kontoId, aarAv(*r->dato), r->beloep);
        }
        ++res.antallIBSatt;
    }

    // 9. Codes the VAT table lacks were posted as 0; the owner must look at those lines.
    if (!ukjenteKoder.empty()) {
        std::string liste;
        for (std::int64_t kode : ukjenteKoder) liste += (liste.empty() ? "" : ", ") + std::to_string(kode);
        res.advarsler.push_back("Ukjente MVA-koder fra kilden ble satt til 0 (ingen mva): " + liste +
                                ". Sjekk de berørte bilagslinjene — MVA-meldingen tar dem ellers ikke med.");
    }
    tx.commit();
    return res;
}

}  // namespace brakvo::imports
