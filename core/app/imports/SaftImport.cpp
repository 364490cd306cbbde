#include "app/imports/SaftImport.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "app/imports/Arkivmappe.h"
#include "app/imports/Bilagsskriving.h"
#include "app/imports/Duplikatsjekk.h"
#include "data/BilagDb.h"
#include "data/FirmaDb.h"
#include "data/IbPerAarDb.h"
#include "data/KontoDb.h"
#include "data/VedleggDb.h"
#include "domain/saldo/Saldoberegner.h"
#include "formats/saft/SaftLeser.h"
#include "grunn/BegrensetLesing.h"
#include "grunn/Dato.h"

namespace brakvo::imports {

using grunn::BrakvoFeil;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaksKvittering = 50u << 20;  // 50 MB

// What the whole first pass over the file knows before anything is written: the header, the
// accounts (sub-accounts of one number as that number, their opening balances added) and how many
// transactions there are in which years.
struct Forste {
    saft::LestHode hode;
    std::vector<saft::LestKonto> kontoer;
    std::int64_t antallTransaksjoner = 0;
    std::set<std::int64_t> aar;
};

Forste forstePass(const fs::path& xml) {
    Forste f;
    std::map<std::int64_t, std::size_t> indeks;
    saft::SaftMottak mottak;
    mottak.konto = [&](const saft::LestKonto& k) {
        auto [it, ny] = indeks.try_emplace(k.nummer, f.kontoer.size());
        if (ny)
            f.kontoer.push_back(k);
        else
            f.kontoer[it->second].inngaaendeSaldo += k.inngaaendeSaldo;
    };
    mottak.transaksjon = [&](saft::LestTransaksjon&& t) {
        ++f.antallTransaksjoner;
        f.aar.insert(t.aar);
    };
    f.hode = saft::lesSaft(xml, mottak);
    return f;
}

std::optional<fs::path> xmlFra(const SaftKilde& kilde) {
    if (kilde.type == SaftKilde::Type::Fil) return kilde.sti;
    return finnSaftFil(kilde.sti);
}

// The year the file's opening balances belong to: that of its selection, else of its first transaction.
std::int64_t filensAar(const Forste& f, const grunn::Klokke& klokke) {
    if (const auto d = grunn::Dato::prov(f.hode.startDato)) return d->aar;
    for (std::int64_t a : f.aar)
        if (a > 0) return a;
    return klokke.iDag().aar;
}

std::string periode(const Forste& f, const grunn::Klokke& klokke) {
    const std::string aar = std::to_string(filensAar(f, klokke));
    const std::string start = f.hode.startDato.empty() ? aar + "-01-01" : f.hode.startDato;
    const std::string slutt = f.hode.sluttDato.empty() ? aar + "-12-31" : f.hode.sluttDato;
    return start + " til " + slutt;
}

std::set<std::int64_t> kontonumre(db::Tilkobling& db) {
    std::set<std::int64_t> ut;
    for (const auto& k : data::KontoDb(db).alle()) ut.insert(k.nummer);
    return ut;
}

// 2. The company's data, only while its organisation number is empty.
void oppdaterFirma(db::Tilkobling& db, const saft::LestFirma& fra, SaftImportresultat& res) {
    data::FirmaDb firmaDb(db);
    const auto firma = firmaDb.hent();
    if (!firma || !firma->organisasjonsnummer.empty()) return;
    data::FirmaEndring e;
    e.navn = fra.navn;
    e.organisasjonsnummer = fra.organisasjonsnummer;
    e.adresse = fra.adresse;
    e.postnummer = fra.postnummer;
    e.poststed = fra.poststed;
    if (!fra.epost.empty()) e.epost = fra.epost;
    if (!fra.telefon.empty()) e.telefon = fra.telefon;
    if (!fra.bankkonto.empty()) e.bankkonto = fra.bankkonto;
    try {
        db::Transaksjon sp(db);
        firmaDb.oppdater(firma->id, e);
        sp.commit();
    } catch (const BrakvoFeil& f) {
        res.feil.push_back(std::string("Firmaopplysningene fra filen ble ikke lagret: ") + f.what());
    }
}

struct Postert {
    std::int64_t aar = 0;
    std::string dato;
    std::optional<std::int64_t> bilagId;
};

}  // namespace

SaftAnalyse analyserSaftImport(db::Tilkobling& db, const grunn::Klokke& klokke, const SaftKilde& kilde,
                               const app::Skrivetilgang& tilgang) {
    SaftAnalyse a;
    a.kildeSti = kilde.sti.string();
    a.kildeType = kilde.type == SaftKilde::Type::Fil ? "fil" : "mappe";
    tilgang.kontroller(kilde.sti);
    const auto xml = xmlFra(kilde);
    if (!xml) {
        a.feil.push_back("Fant ingen SAF-T XML-fil i mappen.");
        return a;
    }
    a.saftFunnet = true;
    Forste f;
    try {
        tilgang.kontroller(*xml);
        f = forstePass(*xml);
    } catch (const BrakvoFeil& e) {
        a.feil.push_back(std::string("Klarte ikke å lese SAF-T-filen: ") + e.what());
        return a;
    }
    a.firmaNavn = f.hode.firma.navn;
    a.organisasjonsnummer = f.hode.firma.organisasjonsnummer;
    a.periode = periode(f, klokke);
    a.antallKontoer = static_cast<std::int64_t>(f.kontoer.size());
    const auto kjente = kontonumre(db);
    for (const auto& k : f.kontoer)
        if (!kjente.contains(k.nummer)) ++a.antallNyeKontoer;
    a.antallTransaksjoner = f.antallTransaksjoner;
    a.feil.insert(a.feil.end(), f.hode.feil.begin(), f.hode.feil.end());
    if (kilde.type == SaftKilde::Type::Mappe) {
        for (const auto& kv : finnKvitteringer(kilde.sti)) {
            ++a.antallVedlegg;
            ++(kv.nummer ? a.vedleggKoblet : a.vedleggIkkeKoblet);
        }
    }
    return a;
}

SaftImportresultat importerSaft(db::Tilkobling& db, const grunn::Klokke& klokke, const SaftKilde& kilde,
                                const app::Skrivetilgang& tilgang, const Importfremdrift& fremdrift) {
    // 1. The file, read whole once before anything is written.
    tilgang.kontroller(kilde.sti);
    const auto xml = xmlFra(kilde);
    if (!xml) throw BrakvoFeil("Fant ingen SAF-T-fil i mappen", "ikke_funnet");
    tilgang.kontroller(*xml);
    const Forste f = forstePass(*xml);

    SaftImportresultat res;
    res.feil = f.hode.feil;
    db::Transaksjon tx(db);
    oppdaterFirma(db, f.hode.firma, res);

    // 3. Accounts in file order; the opening balances go into the year the file covers.
    data::KontoDb kontoDb(db);
    data::IbPerAarDb ibPerAar(db);
    std::map<std::int64_t, std::int64_t> kontoIder;
    for (const auto& k : kontoDb.alle()) kontoIder[k.nummer] = k.id;
    const std::int64_t ibAar = filensAar(f, klokke);
    for (const auto& k : f.kontoer) {
        auto it = kontoIder.find(k.nummer);
        if (it == kontoIder.end()) {
            data::Konto ny;
            ny.nummer = k.nummer;
            ny.navn = k.navn;
            ny.klasse = k.klasse;
            it = kontoIder.emplace(k.nummer, kontoDb.opprett(ny)).first;
            ++res.kontoerOpprettet;
        }
        if (!k.inngaaendeSaldo.erNull()) ibPerAar.sett(it->second, ibAar, k.inngaaendeSaldo);
    }

    // 4.–5. Every transaction as a posted voucher under the year's next number, each in its own
    // savepoint; the number is taken once per year and moves on only when a voucher is written.
    data::BilagDb bilagDb(db, klokke);
    Duplikatsjekk duplikater(db, klokke);
    std::map<std::int64_t, std::int64_t> nesteSekvens;
    std::vector<Postert> posterte;
    posterte.reserve(static_cast<std::size_t>(f.antallTransaksjoner));
    saft::SaftMottak mottak;
    mottak.transaksjon = [&](saft::LestTransaksjon&& t) {
        Postert p{t.aar, t.dato, std::nullopt};
        const auto avvist = [&](const std::string& melding) {
            res.feil.push_back("Kunne ikke opprette bilag " + t.transactionId + ": " + melding);
        };
        data::NyttBilag b;
        b.regnskapsaar = t.aar;
        b.dato = t.dato;
        b.beskrivelse = t.beskrivelse.empty() ? "Importert fra SAF-T (" + t.transactionId + ")" : t.beskrivelse;
        b.postert = true;
        std::optional<std::string> manglerKonto;
        for (const auto& l : t.linjer) {
            data::Bilagslinje linje;
            if (l.kontoNummer && kontoIder.contains(*l.kontoNummer))
                linje.kontoId = kontoIder.at(*l.kontoNummer);
            else if (!manglerKonto)
                manglerKonto = l.kontoTekst;
            linje.debet = l.debet;
            linje.kredit = l.kredit;
            linje.beskrivelse = l.beskrivelse.empty() ? t.beskrivelse : l.beskrivelse;
            linje.mvaKode = l.mvaKode;
            b.linjer.push_back(std::move(linje));
        }
        if (t.feil) {
            avvist(*t.feil);
        } else if (manglerKonto) {
            avvist("Konto «" + *manglerKonto + "» finnes verken i kontoplanen eller i filen.");
        } else if (duplikater.finnesFraFor(b)) {
            ++res.bilagFantes;
        } else {
            auto neste = nesteSekvens.find(t.aar);
            if (neste == nesteSekvens.end())
                neste = nesteSekvens.emplace(t.aar, bilagDb.nesteBilagsnummer(t.aar).sekvens).first;
            try {
                db::Transaksjon sp(db);
                const auto nummer = ledigBilagsnummer(bilagDb, t.aar, neste->second);
                b.sekvensnummer = nummer.sekvens;
                b.nummer = nummer.nummer;
                p.bilagId = bilagDb.opprett(b).id;
                sp.commit();
                neste->second = nummer.sekvens + 1;
                ++res.bilagOpprettet;
            } catch (const std::exception& e) {
                if (!erBilagetsFeil(e)) throw;
                avvist(e.what());
            }
        }
        posterte.push_back(std::move(p));
        if (fremdrift) fremdrift(static_cast<std::int64_t>(posterte.size()), f.antallTransaksjoner);
    };
    saft::lesSaft(*xml, mottak);

    // 6. The first accounting year moves back and later imported years open from the one before;
    // only the years of vouchers written count, so a transaction refused for a year that is no
    // year never moves the books' start.
    std::vector<std::int64_t> aar;
    for (const auto& p : posterte)
        if (p.bilagId) aar.push_back(p.aar);
    const auto inngaaende = saldo::Saldoberegner(db, klokke).settInngaaendeFraImport(aar);
    res.feil.insert(res.feil.end(), inngaaende.feil.begin(), inngaaende.feil.end());

    // 7. Receipt n belongs to the n-th transaction by year, then date (ties in file order).
    if (kilde.type == SaftKilde::Type::Mappe) {
        std::vector<std::size_t> orden(posterte.size());
        for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i;
        std::stable_sort(orden.begin(), orden.end(), [&](std::size_t x, std::size_t y) {
            return std::tie(posterte[x].aar, posterte[x].dato) < std::tie(posterte[y].aar, posterte[y].dato);
        });
        data::VedleggDb vedleggDb(db, klokke);
        for (const auto& kv : finnKvitteringer(kilde.sti)) {
            if (!kv.nummer || *kv.nummer < 1 || static_cast<std::size_t>(*kv.nummer) > orden.size()) continue;
            const auto bilagId = posterte[orden[static_cast<std::size_t>(*kv.nummer - 1)]].bilagId;
            if (!bilagId) continue;
            try {
                tilgang.kontroller(kv.sti);
                const auto lest = grunn::lesBegrenset(kv.sti, kMaksKvittering);
                if (lest.utfall != grunn::Lesing::Utfall::lest)
                    throw BrakvoFeil(lest.utfall == grunn::Lesing::Utfall::mangler ? "filen finnes ikke" : lest.tekst,
                                     "fil");
                db::Transaksjon sp(db);
                vedleggDb.opprett({*bilagId, kv.filnavn, db::Blob(lest.tekst.begin(), lest.tekst.end()), kv.mimeType,
                                   "Importert fra Fiken-arkiv"});
                sp.commit();
                ++res.vedleggImportert;
            } catch (const BrakvoFeil& e) {
                res.feil.push_back("Kunne ikke lese vedlegg " + kv.filnavn + ": " + e.what());
            }
        }
    }
    tx.commit();
    return res;
}

}  // namespace brakvo::imports
