#include "app/SaftEksport.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "app/Partioverlevering.h"
#include "data/FirmaDb.h"
#include "data/KontoDb.h"
#include "data/KundeDb.h"
#include "data/poster/Radverdier.h"
#include "db/Radpassering.h"
#include "domain/saldo/Bevegelser.h"
#include "domain/saldo/Saldoberegner.h"
#include "formats/saft/SaftSkriver.h"
#include "grunn/AtomiskSkriving.h"
#include "grunn/Dato.h"
#include "grunn/Tekst.h"
#include "grunn/Tempfil.h"
#include "regler/mva/MvaKoder.h"

namespace brakvo::app {

using grunn::BrakvoFeil;
using grunn::Dato;
using grunn::Desimal;
using grunn::Klokke;

namespace {

// The years the file's PeriodYear can hold.
constexpr std::int64_t kForsteAar = 1970, kSisteAar = 2100;

// Every voucher of the year outside the trash with its lines in row order. The rows are handed to us
// inside SQLite's loop (a year is hundreds of thousands of them), which keeps no ORDER BY: the
// named indexes make the order. The left joins keep the vouchers the outer loop, read along
// (year, sequence number, id), and each voucher's lines are read along (voucher, id).
constexpr const char* kKolonner =
    "b.id, b.nummer, b.postert, b.dato, b.beskrivelse, b.opprettet, b.postert_tidspunkt, bl.id, bl.debet, bl.kredit,"
    " bl.beskrivelse, bl.mva_kode, bl.konto_id";
constexpr const char* kBilagMedLinjer =
    "FROM bilag b INDEXED BY idx_bilag_aar_sekvens LEFT JOIN bilagslinje bl INDEXED BY idx_bilagslinje_bilag"
    " ON bl.bilag_id = b.id WHERE b.regnskapsaar = $1 AND b.slettet_tidspunkt IS NULL";

struct Linje {
    std::int64_t id = 0;
    std::optional<std::int64_t> kontoId, kontonummer;  // no number: no account, or one not in the chart
    saft::Ore netto = 0;                               // debit − credit, rounded to øre
    std::string tekst;
    std::int64_t mvaKode = 0;
};

struct Bilag {
    std::int64_t id = 0;
    std::string nummer, dato, beskrivelse, opprettet, postert;
    bool erPostert = false;
    std::vector<Linje> linjer;
};

BrakvoFeil forStortBeloep(const std::string& beloep) {
    return BrakvoFeil("Beløpet " + beloep + " er for stort for SAF-T-filen.", "ugyldig_beloep");
}

saft::Ore oreAv(const Desimal& d) {
    std::string t = d.medDesimaler(2);
    t.erase(t.size() - 3, 1);
    saft::Ore ore = 0;
    const auto [slutt, feil] = std::from_chars(t.data(), t.data() + t.size(), ore);
    if (feil != std::errc() || slutt != t.data() + t.size()) throw forStortBeloep(d.tekst());
    return ore;
}

Desimal desimalAv(saft::Ore ore) { return Desimal::fraTekst((ore < 0 ? "-" : "") + saft::saftBeloep(ore)); }

// A line's debit − credit in øre, halves away from zero. The stored texts nearly always read as
// scaled integers, which keeps a year of lines clear of decimal arithmetic.
saft::Ore nettoOre(const saldo::Beloep& debet, const saldo::Beloep& kredit) {
    const saldo::Beloep netto = debet - kredit;
    if (!netto.skalert) return oreAv(netto.ellers.avrund(2));
    const auto ore = saldo::oreAv(*netto.skalert);
    if (!ore) throw forStortBeloep(saldo::desimalAv(netto).tekst());
    return *ore;
}

// The VAT codes of the lines, looked up once each: a year has few codes and many lines.
class Mvakoder {
public:
    struct Kode {
        int kode = 0;
        std::string prosent;                     // "25.00"
        Desimal sats;                            // 0.25
        std::optional<std::int64_t> helProsent;  // 25, when the rate is whole percent
    };
    const Kode* finn(std::int64_t mvaKode) {
        auto [it, ny] = koder_.try_emplace(mvaKode);
        if (ny)
            if (const auto k = mva::finnMvaKode(mvaKode)) {
                const Desimal prosent = k->sats * 100;
                it->second = Kode{k->kode, prosent.medDesimaler(2), k->sats, std::nullopt};
                if (prosent.avrund(0) == prosent)
                    it->second->helProsent = static_cast<std::int64_t>(prosent.tilDouble());
            }
        return it->second ? &*it->second : nullptr;
    }

private:
    std::map<std::int64_t, std::optional<Kode>> koder_;
};

// A date is the first characters of a stored date or time stamp.
constexpr std::size_t kDatolengde = 10;

// Enough that the two threads seldom wait on each other, few enough to stay small.
constexpr std::size_t kBilagPerParti = 256;

bool erDato(const std::string& tekst) { return Dato::prov(tekst).has_value(); }

// Reads the vouchers one at a time, in voucher order, each into the voucher `nytt` gives: one
// filled before, whose texts and lines keep their memory.
void lesBilag(db::Tilkobling& db, std::int64_t aar, const std::unordered_map<std::int64_t, std::int64_t>& kontonummer,
              const std::function<Bilag&()>& nytt) {
    std::int64_t aktuelt = 0;
    Bilag* b = nullptr;
    db::passerRader(db, kKolonner, kBilagMedLinjer, {aar}, [&](const db::Verdivisning& rad) {
        // The first `lengde` characters of a text column (a number another program wrote there as it reads).
        const auto tekst = [&](std::string& til, int i, std::size_t lengde = std::string::npos) {
            const auto v = rad.verdi(i);
            if (const auto* t = std::get_if<std::string_view>(&v))
                til.assign(t->substr(0, lengde));
            else if (const auto* h = std::get_if<std::int64_t>(&v))
                til.assign(std::to_string(*h).substr(0, lengde));
            else
                til.clear();
        };
        const auto beloep = [&](int i) { return saldo::lesBeloep(rad, i, 7); };
        const auto erNull = [&](int i) { return std::holds_alternative<std::monostate>(rad.verdi(i)); };
        if (!b || rad.heltall(0) != aktuelt) {
            aktuelt = rad.heltall(0);
            b = &nytt();
            b->id = aktuelt;
            tekst(b->nummer, 1);
            b->erPostert = rad.heltall(2) != 0;
            tekst(b->dato, 3, kDatolengde);
            tekst(b->beskrivelse, 4);
            tekst(b->opprettet, 5, kDatolengde);
            tekst(b->postert, 6, kDatolengde);
            b->linjer.clear();
        }
        if (erNull(7)) return;  // a voucher without lines
        Linje& l = b->linjer.emplace_back();
        l.id = rad.heltall(7);
        l.netto = nettoOre(beloep(8), beloep(9));
        tekst(l.tekst, 10);
        l.mvaKode = rad.heltall(11);
        if (!erNull(12)) {
            l.kontoId = rad.heltall(12);
            if (const auto nr = kontonummer.find(*l.kontoId); nr != kontonummer.end()) l.kontonummer = nr->second;
        }
    });
}

// The posted vouchers of the year outside the trash: what the journal will hold, less the few
// without lines or left out, for the progress while it is written.
std::int64_t postertiAaret(db::Tilkobling& db, std::int64_t aar) {
    return db
        .hentEn(
            "SELECT count(*) AS n FROM bilag WHERE regnskapsaar = $1 AND postert != 0"
            " AND slettet_tidspunkt IS NULL",
            {aar})
        ->heltall("n");
}

// A file of its own in the run's private folder (created exclusively, mode 0600), written and
// then read from the start, removed afterwards.
class Spool {
public:
    Spool() {
        std::string mal = (grunn::tempfil::privatMappe() / "saft-journal-XXXXXX").string();
        const int fd = ::mkstemp(mal.data());
        if (fd < 0) throw BrakvoFeil("Kunne ikke lage en midlertidig fil for SAF-T-filen.", "skrivefeil");
        ::close(fd);
        sti_ = mal;
        fil_.open(sti_, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
        if (!fil_) throw BrakvoFeil("Kunne ikke lage en midlertidig fil for SAF-T-filen.", "skrivefeil");
    }
    ~Spool() {
        fil_.close();
        std::error_code ec;
        std::filesystem::remove(sti_, ec);
    }
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    std::ostream& strom() { return fil_; }
    std::istream& lestFraStart() {
        fil_.flush();
        if (!fil_) throw BrakvoFeil("Kunne ikke skrive den midlertidige filen for SAF-T-filen.", "skrivefeil");
        fil_.seekg(0);
        return fil_;
    }

private:
    std::filesystem::path sti_;
    std::fstream fil_;
};

enum class Behandling { Hoppes, Utelates, Skrives };

// A draft or a voucher without lines is no transaction; one with a line without a valid account,
// or without a valid date, is left out and listed with its reason.
Behandling behandling(const Bilag& b, std::string* grunn = nullptr) {
    if (!b.erPostert || b.linjer.empty()) return Behandling::Hoppes;
    const auto utelatt = [&](std::string g) {
        if (grunn) *grunn = std::move(g);
        return Behandling::Utelates;
    };
    if (!erDato(b.dato)) return utelatt("ugyldig dato «" + b.dato + "»");
    for (const Linje& l : b.linjer)
        if (!l.kontonummer) return utelatt("linje uten konto");
    return Behandling::Skrives;
}

// The VAT of a line: the rate of its code on the netted amount, rounded to øre (halves up).
std::optional<saft::SaftLinjeMva> mvaAv(const Linje& l, Mvakoder& koder) {
    if (l.mvaKode == 0) return std::nullopt;
    const Mvakoder::Kode* kode = koder.finn(l.mvaKode);
    if (!kode) return std::nullopt;
    const saft::Ore grunnlag = l.netto < 0 ? -l.netto : l.netto;
    saft::Ore beloep = 0;
    if (kode->helProsent) {
        const saldo::Skalert v = static_cast<saldo::Skalert>(grunnlag) * *kode->helProsent;
        beloep = static_cast<saft::Ore>(v / 100 + (v % 100 >= 50 ? 1 : 0));
    } else {
        beloep = oreAv((desimalAv(grunnlag) * kode->sats).avrund(2));
    }
    return saft::SaftLinjeMva{kode->kode, kode->prosent, grunnlag, beloep};
}

// Fills `t` in place: one transaction is filled for every voucher, keeping its memory.
void fyllTransaksjon(saft::SaftTransaksjon& t, const Bilag& b, std::int64_t aar, Mvakoder& koder) {
    t.nummer = b.nummer;
    t.periode = Dato::fraTekst(b.dato).maaned;
    t.aar = aar;
    t.dato = b.dato;
    t.beskrivelse = b.beskrivelse;
    t.systemdato = erDato(b.opprettet) ? b.opprettet : b.dato;
    t.posteringsdato = erDato(b.postert) ? b.postert : t.systemdato;
    t.id = b.id;
    t.linjer.resize(b.linjer.size());
    for (std::size_t i = 0; i < b.linjer.size(); ++i) {
        const Linje& l = b.linjer[i];
        saft::SaftLinje& ut = t.linjer[i];
        ut.id = l.id;
        ut.kontonummer = *l.kontonummer;
        ut.dato = b.dato;
        ut.beskrivelse = l.tekst.empty() ? b.beskrivelse : l.tekst;
        ut.beloep = l.netto;
        ut.mva = mvaAv(l, koder);
    }
}

}  // namespace

SaftResultat genererSaft(db::Tilkobling& db, const Klokke& klokke, std::int64_t aar, std::ostream& ut,
                         const SaftFremdrift& fremdrift) {
    // Phase 1 — checks before anything is written; one read of the books throughout.
    if (aar < kForsteAar || aar > kSisteAar)
        throw BrakvoFeil("Ugyldig år for SAF-T: " + std::to_string(aar) + ". Velg et år fra 1970 til 2100.",
                         "ugyldig_aar");
    db::Transaksjon lesing(db);
    // Start-up always makes the company row: a file without its name and number would be useless.
    const auto firma = data::FirmaDb(db).hent();
    if (!firma || grunn::trimmet(firma->navn).empty() || grunn::trimmet(firma->organisasjonsnummer).empty())
        throw BrakvoFeil("Firma-info mangler. Fyll inn under Innstillinger først.", "mangler_firma");

    // Phase 2 — the vouchers once: the transactions go to a spool in the run's private folder
    // while the movements, the totals and the VAT codes in use are summed for what precedes them.
    SaftResultat res;
    // The chart is small: a line's account number is looked up here rather than joined in.
    const std::vector<data::Konto> kontoplan = data::KontoDb(db).alle();
    std::unordered_map<std::int64_t, std::int64_t> kontonummer;
    for (const data::Konto& k : kontoplan) kontonummer.emplace(k.id, k.nummer);
    std::unordered_map<std::int64_t, saft::Ore> bevegelse;
    std::set<int> koder;
    Mvakoder mvakoder;
    saft::SaftJournal journal;
    Spool spool;
    const std::int64_t anslag = postertiAaret(db, aar);
    {
        saft::SaftTransaksjonsskriver transaksjoner(spool.strom());
        saft::SaftTransaksjon t;
        // The journal is written on a thread of its own while the next vouchers are read.
        Partioverlevering<Bilag> skriving(kBilagPerParti, [&](const Bilag& b) {
            std::string grunn;
            const Behandling h = behandling(b, &grunn);
            if (h == Behandling::Utelates) res.utelatteBilag.push_back({b.nummer, std::move(grunn)});
            if (h != Behandling::Skrives) return;
            fyllTransaksjon(t, b, aar, mvakoder);
            transaksjoner.transaksjon(t);
            ++journal.antall;
            for (std::size_t i = 0; i < t.linjer.size(); ++i) {
                const saft::SaftLinje& l = t.linjer[i];
                bevegelse[*b.linjer[i].kontoId] += l.beloep;
                if (l.beloep < 0)
                    journal.totalKredit -= l.beloep;
                else
                    journal.totalDebet += l.beloep;
                if (l.mva) koder.insert(l.mva->kode);
            }
            if (fremdrift) fremdrift(journal.antall, anslag);
        });
        lesBilag(db, aar, kontonummer, [&]() -> Bilag& { return skriving.neste(); });
        skriving.fullfor();
        transaksjoner.ferdig();
    }
    // The vouchers left out are known only now: the last report gives the count written.
    if (fremdrift && journal.antall != anslag) fremdrift(journal.antall, journal.antall);

    // Phase 3 — header and master files: closing = opening + the written lines, both in øre.
    saft::SaftSkriver skriver(ut);
    skriver.hode({aar,
                  klokke.iDagUtc().tekst(),
                  {firma->organisasjonsnummer,
                   firma->navn,
                   {firma->adresse, firma->poststed, firma->postnummer},
                   firma->telefon,
                   firma->epost,
                   firma->bankkonto}});

    saldo::Saldoberegner sb(db, klokke);
    std::vector<saft::SaftKonto> kontoer;
    for (const data::Konto& k : kontoplan) {
        const Desimal inngaaende = sb.hentInngaaendeBalanse(k, aar).avrund(2);
        const Desimal utgaaende = inngaaende + desimalAv(bevegelse[k.id]);
        kontoer.push_back(
            {k.nummer, k.navn, saft::grupperingFor(k.nummer, !utgaaende.erNegativ()), inngaaende, utgaaende});
    }
    skriver.kontoer(kontoer);

    std::vector<saft::SaftKunde> kunder;
    for (const data::Kunde& k : data::KundeDb(db, klokke).alle())
        kunder.push_back({k.organisasjonsnummer, k.navn, {k.adresse, k.poststed, k.postnummer, k.land}, k.nummer});
    skriver.kunder(kunder);

    std::vector<saft::SaftMvaKode> tabell;
    for (int kode : koder) {
        const auto k = *mva::finnMvaKode(kode);
        // Outside the VAT act (code 6) there is no rate to state.
        tabell.push_back(
            {k.kode, k.navn, k.kode == 6 ? std::nullopt : std::optional<Desimal>(k.sats * 100), k.standardTaxCode});
    }
    skriver.mvaTabell(tabell);

    // Phase 4 — the journal, taken in from the spool.
    skriver.journal(journal, aar, spool.lestFraStart());
    skriver.ferdig();
    res.antallBilag = journal.antall;
    return res;
}

SaftResultat lagreSaft(db::Tilkobling& db, const Klokke& klokke, std::int64_t aar, const std::filesystem::path& sti,
                       const SaftFremdrift& fremdrift) {
    SaftResultat res;
    grunn::skrivFilAtomiskVia(sti, [&](const std::filesystem::path& midlertidig) {
        std::ofstream ut(midlertidig, std::ios::binary | std::ios::trunc);
        res = genererSaft(db, klokke, aar, ut, fremdrift);
        ut.flush();
        if (!ut) throw BrakvoFeil("Kunne ikke skrive SAF-T-filen \"" + sti.string() + "\".", "skrivefeil");
    });
    return res;
}

std::string saftFilnavn(db::Tilkobling& db, std::int64_t aar) {
    const auto firma = data::FirmaDb(db).hent();
    // The Norwegian letters keep their sound, so "Høvelbenk" is not cut to "h-velbenk".
    std::string navn = grunn::minuskler(firma ? firma->navn : std::string("regnskap"));
    for (const auto& [bokstav, ascii] :
         {std::pair{"æ", "ae"}, {"ø", "o"}, {"å", "a"}, {"é", "e"}, {"è", "e"}, {"ä", "a"}, {"ö", "o"}, {"ü", "u"}})
        for (auto i = navn.find(bokstav); i != std::string::npos; i = navn.find(bokstav, i))
            navn.replace(i, std::string_view(bokstav).size(), ascii);
    std::string slug;
    bool bindestrek = false;
    for (char c : navn) {
        const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((l >= 'a' && l <= 'z') || (l >= '0' && l <= '9')) {
            if (bindestrek) slug += '-';
            bindestrek = false;
            slug += l;
        } else {
            bindestrek = true;
        }
    }
    if (bindestrek) slug += '-';
    return "saf-t-" + slug + "-" + std::to_string(aar) + ".xml";
}

}  // namespace brakvo::app
