/*
 * Turns an interpreted receipt into form lines and a status text, and links accounts with vendors
 * and lines lacking an account. fyllFraKvittering() looks up the accounts first, then places the
 * amounts on empty lines, and collects in funnet what the status sentence reports. The chart is
 * only read here, so the result takes effect when the form is saved. kontoAaLaere() works the
 * other way, from finished lines back to a cost account, while forslagForHerreloese() applies the
 * same confidence threshold to stored vouchers.
 */
#include "domain/bilag/Kvitteringsutfylling.h"

#include <utility>

#include "data/BilagDb.h"
#include "data/FirmaDb.h"
#include "data/KontoDb.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Tekstformat.h"
#include "regler/Kontoklasser.h"
#include "regler/Kontonumre.h"
#include "regler/MvaKontoer.h"

namespace brakvo::bilag {

namespace {

// Only the amounts decide: a line with just an account is empty and may be filled, while one with
// an entered 0 is taken.
bool erTom(const Skjemalinje& l) { return !l.debet && !l.kredit; }

// Accounts by number, inactive ones included: reading changes nothing in the chart, the save
// activates what the owner keeps.
class Kontooppslag {
public:
    explicit Kontooppslag(db::Tilkobling& db) : kontoer_(db) {}
    std::optional<std::int64_t> idFor(std::int64_t nummer) {
        const auto k = kontoer_.finn(nummer);
        return k ? std::optional(k->id) : std::nullopt;
    }

private:
    data::KontoDb kontoer_;
};

// The next empty line from `fra`, a new one appended when `leggTil` and there is none.
std::size_t nesteTomme(std::vector<Skjemalinje>& linjer, std::size_t fra, bool leggTil) {
    for (std::size_t i = fra; i < linjer.size(); ++i)
        if (erTom(linjer[i])) return i;
    // An index equal to size() means that no line was found; the caller must compare before using
    // it.
    if (!leggTil) return linjer.size();
    // Appending can reallocate the vector, which is why callers get an index and not a reference.
    linjer.emplace_back();
    return linjer.size() - 1;
}

void fyll(Skjemalinje& l, const std::optional<std::int64_t>& konto, std::optional<grunn::Desimal> debet,
          std::optional<grunn::Desimal> kredit) {
    // Both amounts are overwritten, also with none, but a missing account leaves the line's own in
    // place.
    if (konto) l.kontoId = konto;
    l.debet = std::move(debet);
    l.kredit = std::move(kredit);
}

}  // namespace

Kvitteringsutfylling fyllFraKvittering(db::Tilkobling& db, const receipts::Tolkning& t,
                                       std::vector<Skjemalinje> linjer) {
    Kontooppslag oppslag(db);
    std::vector<std::string> funnet;
    // The foreign amount only goes into the status text; the lines are built from t.beloep.
    if (t.valuta) funnet.push_back("utenlandsk valuta " + t.valuta->kode + " " + t.valuta->beloep.medDesimaler(2));

    if (t.beloep) {
        // Phase 1 — the accounts: the suggestion when confident enough, the bank, the input VAT.
        const auto forslag = t.kontoForslag.konfidens >= receipts::MIN_KONFIDENS_FORSLAG
                                 ? oppslag.idFor(t.kontoForslag.kontoNummer)
                                 : std::nullopt;
        const auto bank = oppslag.idFor(regler::STANDARD_BANKKONTO);
        const auto firma = data::FirmaDb(db).hent();
        // The split needs a VAT-registered company, a VAT amount and a net above 0. Otherwise the
        // full amount goes on the cost line, VAT included.
        const bool splitt = firma && firma->mvaRegistrert && t.mva && t.nettoBeloep && t.nettoBeloep->erPositiv();
        // The net line carries the input code of the receipt's rate, so the return deducts what goes on
        // the VAT account.
        std::optional<std::int64_t> mvaKonto, mvaKode;
        // Without a known rate the split still happens, but the VAT line gets no account from here
        // and the net line no code, which the save reads as the account's own.
        if (splitt && t.mva->prosent)
            if (auto nr = regler::inngaaendeMvaKonto(grunn::Desimal(*t.mva->prosent))) {
                mvaKonto = oppslag.idFor(*nr);
                mvaKode = regler::inngaaendeMvaKode(grunn::Desimal(*t.mva->prosent));
            }

        // Phase 2 — the lines: only empty ones are used; lines found full stay as they are.
        if (splitt) {
            // A receipt of 1250 with 250 VAT gives debit 1000, debit 250 and credit 1250. Each
            // search starts after the line just filled, so the three keep that order even when
            // filled lines lie between them. Missing lines are appended, because the entry only
            // balances with all three.
            const std::size_t netto = nesteTomme(linjer, 0, true);
            fyll(linjer[netto], forslag, t.nettoBeloep, std::nullopt);
            linjer[netto].mvaKode = mvaKode;
            const std::size_t mva = nesteTomme(linjer, netto + 1, true);
            fyll(linjer[mva], mvaKonto, t.mva->beloep, std::nullopt);
            const std::size_t motpost = nesteTomme(linjer, mva + 1, true);
            fyll(linjer[motpost], bank, std::nullopt, t.beloep);
        } else if (const std::size_t kostnad = nesteTomme(linjer, 0, false); kostnad < linjer.size()) {
            // Without a split nothing is appended: the amount goes as a debit on the first empty
            // line and as a credit on the next, if the form has them.
            fyll(linjer[kostnad], forslag, t.beloep, std::nullopt);
            if (const std::size_t motpost = nesteTomme(linjer, kostnad + 1, false); motpost < linjer.size())
                fyll(linjer[motpost], bank, std::nullopt, t.beloep);
        }
        funnet.push_back("beløp " + grunn::kroner(*t.beloep));
    }
    if (t.mva)
        funnet.push_back(t.mva->prosent
                             ? "MVA " + std::to_string(*t.mva->prosent) + "% (" + grunn::kroner(t.mva->beloep) + ")"
                             : "MVA " + grunn::kroner(t.mva->beloep));
    if (t.dato) funnet.push_back("dato " + grunn::datoKort(*t.dato));
    if (t.leverandor) funnet.push_back("leverandør «" + *t.leverandor + "»");
    if (t.kontoForslag.konfidens >= receipts::MIN_KONFIDENS_FORSLAG)
        funnet.push_back("konto " + std::to_string(t.kontoForslag.kontoNummer) + " (" + t.kontoForslag.grunn + ")");

    Kvitteringsutfylling ut{std::move(linjer), {}};
    if (funnet.empty()) {
        ut.status = "Klarte ikke å lese ut data. Skriv inn manuelt.";
    } else {
        ut.status = "Hentet: ";
        for (std::size_t i = 0; i < funnet.size(); ++i) ut.status += (i ? ", " : "") + funnet[i];
        ut.status += ". Sjekk og juster før du poster.";
    }
    return ut;
}

std::optional<std::int64_t> kontoNummerForId(db::Tilkobling& db, std::int64_t kontoId) {
    try {
        // A BrakvoFeil from the look-up becomes none, so one missing account does not stop
        // kontoAaLaere() from trying the following lines; other exceptions pass through.
        return data::KontoDb(db).hent(kontoId).nummer;
    } catch (const grunn::BrakvoFeil&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> kontoAaLaere(db::Tilkobling& db, const std::vector<Skjemalinje>& linjer) {
    for (const auto& l : linjer) {
        // Skips the credit side, such as the bank line. A VAT line with a debit gets past this and
        // is stopped by the account range below.
        if (!l.kontoId || !l.debet || !l.debet->erPositiv()) continue;
        const auto nr = kontoNummerForId(db, *l.kontoId);
        if (nr && regler::iKontoomraade(*nr, regler::FORSTE_KOSTNADSKONTO, regler::SISTE_KOSTNADSKONTO))
            return l.kontoId;
    }
    return std::nullopt;
}

std::map<std::int64_t, std::int64_t> forslagForHerreloese(db::Tilkobling& db, const grunn::Klokke& klokke) {
    std::map<std::int64_t, std::int64_t> aktivePerNummer;
    for (const auto& k : data::KontoDb(db).aktive()) aktivePerNummer[k.nummer] = k.id;
    std::map<std::int64_t, std::int64_t> ut;
    for (const auto& h : data::BilagDb(db, klokke).finnHerreloese())
        for (const auto& l : h.utenKonto) {
            const auto f = receipts::foreslaaKonto(std::nullopt, h.bilag.beskrivelse + " " + l.beskrivelse);
            const auto it = aktivePerNummer.find(f.kontoNummer);
            // Keyed by line id, not voucher id, as one voucher can have several lines without an
            // account. A line with a weak suggestion, or one whose account is not active, gets no
            // entry.
            if (f.konfidens >= receipts::MIN_KONFIDENS_FORSLAG && it != aktivePerNummer.end()) ut[l.id] = it->second;
        }
    return ut;
}

}  // namespace brakvo::bilag
