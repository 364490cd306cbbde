#include "app/imports/SaftImport.h"

#include <map>
#include <optional>

#include "app/imports/Arkivmappe.h"
#include "app/imports/Bilagsskriving.h"
#include "app/imports/Duplikatsjekk.h"
#include "app/imports/Importkontoer.h"
#include "app/imports/Kvitteringskobling.h"
#include "app/imports/SaftMva.h"
#include "data/IbPerAarDb.h"
#include "data/VedleggDb.h"
#include "domain/bilag/BilagBygger.h"
#include "domain/saldo/Kontosummer.h"
#include "domain/saldo/Saldoberegner.h"
#include "formats/saft/SaftLeser.h"
#include "grunn/BegrensetLesing.h"
#include "grunn/Dato.h"

namespace brakvo::imports {

using grunn::BrakvoFeil;
using grunn::Desimal;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaksKvittering = 50u << 20;  // 50 MB

// What the whole first pass over the file knows before anything is written: the header, the
// accounts (sub-accounts of one number as that number, their opening balances added), how many
// transactions there are in which years, and the VAT codes no table maps.
struct Forste {
    saft::LestHode hode;
    std::vector<saft::LestKonto> kontoer;
    std::int64_t antallTransaksjoner = 0;
    std::map<std::int64_t, std::int64_t> perAar;  // year → transactions
    Kvitteringskobling kobling;                   // for a folder only: a lone file has no receipts to place
    std::optional<std::string> mvaAdvarsel;
    std::vector<std::string> transaksjonsfeil;  // the transactions the import will refuse for their own values
};

Forste forstePass(const fs::path& xml, const SaftKilde& kilde) {
    Forste f;
    std::map<std::int64_t, std::size_t> indeks;
    // The tax table comes before the entries in the file, so it is known when the lines are.
    SaftMvakoder mva;
    saft::SaftMottak mottak;
    mottak.mvaKode = [&](const std::string& kode, const std::string& standard) { mva.leggTil(kode, standard); };
    mottak.konto = [&](const saft::LestKonto& k) {
        auto [it, ny] = indeks.try_emplace(k.nummer, f.kontoer.size());
        if (ny)
            f.kontoer.push_back(k);
        else
            f.kontoer[it->second].inngaaendeSaldo += k.inngaaendeSaldo;
    };
    mottak.transaksjon = [&](saft::LestTransaksjon&& t) {
        ++f.antallTransaksjoner;
        ++f.perAar[t.aar];
        if (kilde.type == SaftKilde::Type::Mappe) f.kobling.leggTil(t.aar, t.transactionId);
        if (t.feil) f.transaksjonsfeil.push_back("Transaksjon " + t.transactionId + " kan ikke importeres: " + *t.feil);
        for (const auto& l : t.linjer) mva.kode(l);
    };
    f.hode = saft::lesSaft(xml, mottak);
    f.mvaAdvarsel = mva.advarsel();
    return f;
}

std::vector<std::string> brutteLenkerI(const SaftKilde& kilde) {
    return kilde.type == SaftKilde::Type::Mappe ? brutteLenker(kilde.sti) : std::vector<std::string>{};
}

std::optional<fs::path> xmlFra(const SaftKilde& kilde) {
    if (kilde.type == SaftKilde::Type::Fil) return kilde.sti;
    return finnSaftFil(kilde.sti);
}

// The year the file's opening balances belong to: that of its selection, else of its first transaction.
std::int64_t filensAar(const Forste& f, const grunn::Klokke& klokke) {
    if (const auto d = grunn::Dato::prov(f.hode.startDato)) return d->aar;
    for (const auto& [a, _] : f.perAar)
        if (a > 0) return a;
    return klokke.iDag().aar;
}

std::string periode(const Forste& f, const grunn::Klokke& klokke) {
    const std::string aar = std::to_string(filensAar(f, klokke));
    const std::string start = f.hode.startDato.empty() ? aar + "-01-01" : f.hode.startDato;
    const std::string slutt = f.hode.sluttDato.empty() ? aar + "-12-31" : f.hode.sluttDato;
    return start + " til " + slutt;
}

// The file's opening balances are imported as they stand; a set that does not sum to zero is
// said before the balance sheet says it.
std::optional<std::string> ibAdvarsel(const Forste& f) {
    Desimal sum;
    for (const auto& k : f.kontoer) sum += k.inngaaendeSaldo;
    if (sum.abs() <= Desimal::fraTekst("0.01")) return std::nullopt;
    return "Inngående balanser i filen går ikke i null (differanse " + sum.tekst() + ")";
}

std::vector<std::string> advarsler(const Forste& f) {
    std::vector<std::string> ut;
    for (const auto& a : {f.mvaAdvarsel, ibAdvarsel(f)})
        if (a) ut.push_back(*a);
    return ut;
}

// A receipt's year: its own, else the only year of the file's transactions.
std::optional<std::int64_t> kvitteringsaar(const Kvitteringsfil& kv,
                                           const std::map<std::int64_t, std::int64_t>& perAar) {
    if (kv.aar) return kv.aar;
    if (perAar.size() == 1) return perAar.begin()->first;
    return std::nullopt;
}

struct Postert {
    std::int64_t aar = 0;
    std::optional<std::int64_t> bilagId;
};

}  // namespace

SaftAnalyse analyserSaftImport(db::Tilkobling& db, const grunn::Klokke& klokke, const SaftKilde& kilde,
                               const app::Skrivetilgang& tilgang) {
    SaftAnalyse a;
    a.kildeSti = kilde.sti.string();
    a.kildeType = kilde.type == SaftKilde::Type::Fil ? "fil" : "mappe";
    tilgang.kontroller(kilde.sti);
    const auto lenker = brutteLenkerI(kilde);
    const auto xml = xmlFra(kilde);
    if (!xml) {
        a.feil.push_back("Fant ingen SAF-T XML-fil i mappen.");
        a.feil.insert(a.feil.end(), lenker.begin(), lenker.end());
        return a;
    }
    a.saftFunnet = true;
    Forste f;
    try {
        tilgang.kontroller(*xml);
        f = forstePass(*xml, kilde);
    } catch (const BrakvoFeil& e) {
        a.feil.push_back(std::string("Klarte ikke å lese SAF-T-filen: ") + e.what());
        return a;
    }
    a.firmaNavn = f.hode.firma.navn;
    a.organisasjonsnummer = f.hode.firma.organisasjonsnummer;
    a.periode = periode(f, klokke);
    a.antallKontoer = static_cast<std::int64_t>(f.kontoer.size());
    const Importkontoer kjente(db);
    for (const auto& k : f.kontoer)
        if (!kjente.finnes(k.nummer)) ++a.antallNyeKontoer;
    a.antallTransaksjoner = f.antallTransaksjoner;
    a.feil.insert(a.feil.end(), f.hode.feil.begin(), f.hode.feil.end());
    a.feil.insert(a.feil.end(), f.transaksjonsfeil.begin(), f.transaksjonsfeil.end());
    a.advarsler = advarsler(f);
    a.advarsler.insert(a.advarsler.end(), lenker.begin(), lenker.end());
    a.firmafelt = taFirmaFraSaft(db, f.hode.firma, false);
    a.annetForetak = annetForetak(db, f.hode.firma);
    if (kilde.type == SaftKilde::Type::Mappe) {
        for (const auto& kv : finnKvitteringer(kilde.sti)) {
            ++a.antallVedlegg;
            const auto aar = kvitteringsaar(kv, f.perAar);
            if (aar && kv.nummer && f.kobling.transaksjon(*aar, *kv.nummer)) {
                ++a.vedleggKoblet;
            } else {
                ++a.vedleggIkkeKoblet;
                a.vedleggUtenBilag.push_back(kv.filnavn);
            }
        }
    }
    return a;
}

SaftImportresultat importerSaft(db::Tilkobling& db, const grunn::Klokke& klokke, const SaftKilde& kilde,
                                const app::Skrivetilgang& tilgang, bool annetForetakBekreftet,
                                const Importfremdrift& fremdrift) {
    // 1. The file, read whole once before anything is written.
    tilgang.kontroller(kilde.sti);
    const auto lenker = brutteLenkerI(kilde);
    const auto xml = xmlFra(kilde);
    if (!xml) {
        std::string melding = "Fant ingen SAF-T-fil i mappen";
        if (!lenker.empty()) melding += ".";
        for (const auto& l : lenker) melding += " " + l;
        throw BrakvoFeil(melding, "ikke_funnet");
    }
    tilgang.kontroller(*xml);
    const Forste f = forstePass(*xml, kilde);
    if (const auto annet = annetForetak(db, f.hode.firma); annet && !annetForetakBekreftet)
        throw BrakvoFeil(*annet + " Bekreft at den skal importeres likevel.", "annet_foretak");

    SaftImportresultat res;
    res.feil = f.hode.feil;
    res.feil.insert(res.feil.end(), lenker.begin(), lenker.end());
    if (const auto ib = ibAdvarsel(f)) res.feil.push_back(*ib);
    const Importbuffer buffer(db);
    db::Transaksjon tx(db);

    // 2. The company's data, field by field.
    for (const auto& felt : taFirmaFraSaft(db, f.hode.firma, true))
        if (felt.avvist)
            res.feil.push_back("Firmaopplysningen " + felt.felt + " fra filen ble ikke lagret: " + felt.grunn);

    // 3. Accounts in file order; the opening balances go into the year the file covers.
    Importkontoer kontoer(db);
    data::IbPerAarDb ibPerAar(db);
    const std::int64_t ibAar = filensAar(f, klokke);
    for (const auto& k : f.kontoer) {
        auto id = kontoer.id(k.nummer);
        if (!id) {
            id = kontoer.opprett(k.nummer, k.navn);
            ++res.kontoerOpprettet;
        }
        if (!k.inngaaendeSaldo.erNull()) ibPerAar.sett(*id, ibAar, k.inngaaendeSaldo);
    }

    // 4.–5. Every transaction as a posted voucher under the year's next number, each in its own
    // savepoint; the number is taken once per year and moves on only when a voucher is written.
    // The kept sums take the written lines once per account and year at the end.
    Bilagsnumre numre(db);
    Duplikatsjekk duplikater(db);
    saldo::UtsatteKontosummer kontosummer(db);
    SaftMvakoder mva(f.hode.mvaTabell);
    std::vector<Postert> posterte;
    posterte.reserve(static_cast<std::size_t>(f.antallTransaksjoner));
    saft::SaftMottak mottak;
    mottak.transaksjon = [&](saft::LestTransaksjon&& t) {
        Postert p{t.aar, std::nullopt};
        const auto avvist = [&](const std::string& melding) {
            res.feil.push_back("Kunne ikke opprette bilag " + t.transactionId + ": " + melding);
        };
        try {
            const auto dato = grunn::Dato::prov(t.dato);
            if (!dato) throw grunn::UgyldigDato(t.dato);
            bilag::BilagBygger b(
                *dato, t.beskrivelse.empty() ? "Importert fra SAF-T (" + t.transactionId + ")" : t.beskrivelse);
            b.iRegnskapsaar(t.aar);
            std::optional<std::string> manglerKonto;
            for (const auto& l : t.linjer) {
                const auto id = l.kontoNummer ? kontoer.id(*l.kontoNummer) : std::nullopt;
                if (!id && !manglerKonto) manglerKonto = l.kontoTekst;
                b.linje(id.value_or(0), l.debet, l.kredit, l.beskrivelse.empty() ? t.beskrivelse : l.beskrivelse,
                        mva.kode(l));
            }
            if (t.feil) {
                avvist(*t.feil);
            } else if (manglerKonto) {
                avvist("Konto «" + *manglerKonto + "» finnes verken i kontoplanen eller i filen.");
            } else if (duplikater.finnesFraFor(b)) {
                ++res.bilagFantes;
            } else {
                p.bilagId = numre.poster(b, numre.nesteLedige(t.aar), klokke).id;
                for (const auto& l : b.linjer()) kontoer.postertTil(*l.kontoId);
                ++res.bilagOpprettet;
            }
        } catch (const std::exception& e) {
            if (!erBilagetsFeil(e)) throw;
            avvist(e.what());
        }
        posterte.push_back(p);
        if (fremdrift) fremdrift(static_cast<std::int64_t>(posterte.size()), f.antallTransaksjoner);
    };
    saft::lesSaft(*xml, mottak);
    kontosummer.fullfor();
    kontoer.aktiverPosterte();
    if (const auto a = mva.advarsel()) res.feil.push_back(*a);

    // 6. The first accounting year moves back and later imported years open from the one before;
    // only the years of vouchers written count, so a transaction refused for a year that is no
    // year never moves the books' start.
    std::vector<std::int64_t> aar;
    for (const auto& p : posterte)
        if (p.bilagId) aar.push_back(p.aar);
    const auto inngaaende = saldo::Saldoberegner(db, klokke).settInngaaendeFraImport(aar);
    res.feil.insert(res.feil.end(), inngaaende.feil.begin(), inngaaende.feil.end());

    // 7. Each receipt on the voucher of the transaction it names (see Kvitteringskobling).
    if (kilde.type == SaftKilde::Type::Mappe) {
        data::VedleggDb vedleggDb(db, klokke);
        for (const auto& kv : finnKvitteringer(kilde.sti)) {
            const auto aarKv = kvitteringsaar(kv, f.perAar);
            const auto plass = aarKv && kv.nummer ? f.kobling.transaksjon(*aarKv, *kv.nummer) : std::nullopt;
            if (!plass || *plass >= posterte.size()) {
                res.feil.push_back("Vedlegg " + kv.filnavn + " passer ikke til noe bilag og ble ikke importert.");
                continue;
            }
            const auto bilagId = posterte[*plass].bilagId;
            if (!bilagId) continue;
            try {
                // The file was listed in a folder of the owner's pick: its folder is what the scope
                // holds (its own name may carry any byte a file system allows), and a link could
                // lead out of it.
                tilgang.kontroller(kv.sti.parent_path());
                std::error_code ec;
                if (fs::is_symlink(kv.sti, ec)) throw BrakvoFeil("filen er en lenke", "fil");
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
