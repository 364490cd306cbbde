#include "domain/saldo/Hovedbok.h"

#include <algorithm>

#include "db/Lesere.h"
#include "db/Radpassering.h"
#include "domain/saldo/Bevegelser.h"
#include "domain/saldo/TelteBilag.h"

namespace brakvo::saldo {

using grunn::Desimal;

namespace {
// Lines per block: a page read from its block reads at most this many lines before its own.
constexpr std::int64_t kBlokk = 64;
constexpr int kLinjeId = 3;

// The account's lines in ledger order (by date, sequence number, voucher, line: the order of the
// index): the counted vouchers walked through their index, and beside each the voucher's lines of
// the account through the account's index, so no other line of the voucher is read. `vilkaar`
// narrows the range, `rekkefolge` walks it forwards or backwards; $1 the year, $2 the account,
// $3 how many lines.
std::string sidelinjer(const char* vilkaar, const char* rekkefolge) {
    return std::string(
               "SELECT bl.id, b.nummer, b.dato, b.beskrivelse AS bilag_tekst, bl.beskrivelse AS linje_tekst, bl.debet,"
               " bl.kredit, b.id AS bilag_id FROM bilag b INDEXED BY idx_bilag_telte"
               " CROSS JOIN bilagslinje bl INDEXED BY idx_bilagslinje_konto_beloep"
               " ON bl.konto_id = $2 AND bl.bilag_id = b.id WHERE ") +
           kTelteBilagVilkaar + vilkaar + " ORDER BY " + rekkefolge + " LIMIT $3";
}
constexpr const char* kFremover = "b.dato, b.sekvensnummer, b.id, bl.id";
const std::string& fraStarten() {
    static const std::string sql = sidelinjer("", kFremover);
    return sql;
}
// From a line on: its voucher ($4 date, $5 sequence number, $6 id) and, of that voucher, only
// the lines from it ($7) on.
const std::string& fraPunkt() {
    static const std::string sql =
        sidelinjer(" AND (b.dato, b.sekvensnummer, b.id) >= ($4, $5, $6) AND (b.id != $6 OR bl.id >= $7)", kFremover);
    return sql;
}
const std::string& fraSlutten() {
    static const std::string sql = sidelinjer("", "b.dato DESC, b.sekvensnummer DESC, b.id DESC, bl.id DESC");
    return sql;
}

HovedbokPost post(const db::Radvisning& rad, Beloep debet, Beloep kredit, Beloep saldo) {
    return {tekstAv(rad, 1),  tekstAv(rad, 2),   tekstAv(rad, 3), tekstAv(rad, 4),
            std::move(debet), std::move(kredit), std::move(saldo)};
}
}  // namespace

std::string Hovedbok::noekkel(const char* hva, std::int64_t kontoId) const {
    return std::string(hva) + ":" + std::to_string(aar_) + ":" + std::to_string(kontoId);
}

Hovedbok::Kontoblokker Hovedbok::lesKontoblokker(db::Tilkobling& db, std::int64_t aar, std::int64_t kontoId) {
    const auto telte = TelteBilag::forAarMedRekkefolge(db, aar);
    // A line in 32 bytes: a busy account has hundreds of thousands.
    struct Linje {
        std::int32_t rang;    // the voucher's place in ledger order
        std::int32_t ellers;  // the amount's place in `ellersNetto` when it is no plain text, else −1
        std::int64_t id;
        Skalert netto;
    };
    struct Del {
        std::vector<Linje> linjer;
        std::vector<Desimal> ellersNetto;
        Tekstsum debet, kredit;
    };
    // The account's amounts from its index alone, over the ids of the year's counted vouchers,
    // split by voucher id over the readers as the account's sums are.
    db::Lesere lesere(db, db::lesereFor(db, "bilagslinje"));
    std::vector<Del> deler(lesere.antall());
    passerKontolinjer(lesere, *telte, {kontoId}, [&](std::size_t nr, std::size_t, const db::Verdivisning& rad) {
        const std::int32_t rang = telte->rang(rad.heltall(0));
        if (rang < 0) return;
        Del& del = deler[nr];
        const Beloep d = lesBeloep(rad, 1, kLinjeId), k = lesBeloep(rad, 2, kLinjeId);
        leggTil(del.debet, d);
        leggTil(del.kredit, k);
        const Beloep n = d - k;
        if (!n.skalert) del.ellersNetto.push_back(n.ellers);
        del.linjer.push_back({rang, n.skalert ? -1 : static_cast<std::int32_t>(del.ellersNetto.size() - 1),
                              rad.heltall(3), n.skalert.value_or(0)});
    });
    // Each part put in ledger order, then the parts merged line by line into the blocks, so the
    // account's lines are held once.
    const auto foran = [](const Linje& a, const Linje& b) { return a.rang != b.rang ? a.rang < b.rang : a.id < b.id; };
    Kontoblokker k;
    Tekstsum debet, kredit;
    for (Del& del : deler) {
        std::sort(del.linjer.begin(), del.linjer.end(), foran);
        k.sum.antall += static_cast<std::int64_t>(del.linjer.size());
        debet.leggTil(del.debet);
        kredit.leggTil(del.kredit);
    }
    k.sum.debet = debet.sum();
    k.sum.kredit = kredit.sum();
    std::vector<std::size_t> neste(deler.size(), 0);
    Tekstsum foer;
    for (std::int64_t i = 0;; ++i) {
        std::size_t d = deler.size();  // the part whose next line comes first
        for (std::size_t e = 0; e < deler.size(); ++e)
            if (neste[e] < deler[e].linjer.size() &&
                (d == deler.size() || foran(deler[e].linjer[neste[e]], deler[d].linjer[neste[d]])))
                d = e;
        if (d == deler.size()) break;
        const Linje& l = deler[d].linjer[neste[d]++];
        if (i % kBlokk == 0) k.blokker.push_back({telte->iRang(l.rang).id, l.id, i, foer.beloep()});
        if (l.ellers < 0)
            foer.leggTil(l.netto);
        else
            foer.leggTil(deler[d].ellersNetto[static_cast<std::size_t>(l.ellers)]);
    }
    return k;
}

std::shared_ptr<const Hovedbok::Kontoblokker> Hovedbok::kontoblokker(std::int64_t kontoId) {
    return db::Tilstandsbuffer::av(db_).hent<Kontoblokker>(noekkel("hovedbok", kontoId),
                                                           [&] { return lesKontoblokker(db_, aar_, kontoId); });
}

std::shared_ptr<const Hovedbok::Kontosum> Hovedbok::kontosum(std::int64_t kontoId) {
    auto& buffer = db::Tilstandsbuffer::av(db_);
    if (const auto k = buffer.finn<Kontoblokker>(noekkel("hovedbok", kontoId)))
        return std::shared_ptr<const Kontosum>(k, &k->sum);
    return buffer.hent<Kontosum>(noekkel("hovedbok-sum", kontoId), [&] {
        const KontoBevegelse b = summerKonto(db_, *TelteBilag::forAar(db_, aar_), kontoId);
        return Kontosum{b.antall, b.debet.sum(), b.kredit.sum()};
    });
}

bool Hovedbok::lesFremover(HovedbokSide& side, std::int64_t til, const Desimal& inngaaende,
                           const std::optional<Punkt>& start,
                           const std::optional<db::Tilstandsbuffer::Tilstand>& foer) {
    std::int64_t nr = start ? start->nr : 0;
    Beloep netto = start ? start->foer : Beloep{Skalert{0}, {}};
    const Beloep fraInngaaende = beloepAv(inngaaende);
    // One line more than the page: where the next page begins.
    db::Verdier verdier{aar_, side.saldo.konto.id, til - nr + 1};
    if (start) {
        const auto b = db_.hentEn("SELECT dato, sekvensnummer FROM bilag WHERE id = $1", {start->bilag});
        if (!b) return false;
        verdier.insert(verdier.end(), {b->verdi("dato"), b->verdi("sekvensnummer"), start->bilag, start->linje});
    }
    std::optional<Punkt> neste;
    side.poster.reserve(static_cast<std::size_t>(til - side.fra));
    db_.forHverRad(start ? fraPunkt() : fraStarten(), verdier, [&](const db::Radvisning& rad) {
        if (nr++ == til) {
            neste = Punkt{rad.heltall(7), rad.heltall(0), til, netto};
            return;
        }
        Beloep debet = lesBeloep(rad, 5, 0), kredit = lesBeloep(rad, 6, 0);
        netto = netto + debet - kredit;
        if (nr > side.fra) side.poster.push_back(post(rad, std::move(debet), std::move(kredit), fraInngaaende + netto));
    });
    if (static_cast<std::int64_t>(side.poster.size()) != til - side.fra) return false;
    // One place per account, so scrolling on never pushes the blocks out of the buffer.
    if (neste && foer)
        db::Tilstandsbuffer::av(db_).legg(*foer, noekkel("hovedbok-neste", side.saldo.konto.id),
                                          std::make_shared<const Punkt>(std::move(*neste)));
    return true;
}

bool Hovedbok::lesBakover(HovedbokSide& side, std::int64_t til) {
    // From the closing balance back: the balance after a line is the one after the line behind it
    // less that line's debit − credit.
    Beloep saldo = beloepAv(side.saldo.utgaaendeBalanse);
    std::int64_t nr = side.antallLinjer;
    side.poster.reserve(static_cast<std::size_t>(til - side.fra));
    db_.forHverRad(fraSlutten(), {aar_, side.saldo.konto.id, side.antallLinjer - side.fra},
                   [&](const db::Radvisning& rad) {
                       const Beloep debet = lesBeloep(rad, 5, 0), kredit = lesBeloep(rad, 6, 0);
                       if (--nr < til) side.poster.push_back(post(rad, debet, kredit, saldo));
                       saldo = saldo - debet + kredit;
                   });
    if (nr != side.fra || static_cast<std::int64_t>(side.poster.size()) != til - side.fra) return false;
    std::reverse(side.poster.begin(), side.poster.end());
    return true;
}

std::optional<HovedbokSide> Hovedbok::lagSide(const data::Konto& konto, const Desimal& inngaaende, std::int64_t fra,
                                              std::int64_t antall) {
    auto& buffer = db::Tilstandsbuffer::av(db_);
    const auto foer = buffer.tilstand();  // before anything of the page is read
    const auto sum = kontosum(konto.id);
    HovedbokSide side;
    side.saldo = lagSaldo(konto, inngaaende, sum->debet, sum->kredit);
    side.antallLinjer = sum->antall;
    side.fra = std::clamp<std::int64_t>(fra, 0, side.antallLinjer);
    const std::int64_t til = std::min(side.antallLinjer, side.fra + antall);
    if (til == side.fra) return side;

    // The nearest place the balance is known at: the start, the end, where the page before this
    // one ended, else the start of the block the page begins in.
    const auto lest = [&] {
        if (side.fra <= kBlokk) return lesFremover(side, til, inngaaende, std::nullopt, foer);
        if (side.antallLinjer - til <= kBlokk) return lesBakover(side, til);
        if (const auto neste = buffer.finn<Punkt>(noekkel("hovedbok-neste", konto.id)); neste && neste->nr == side.fra)
            return lesFremover(side, til, inngaaende, *neste, foer);
        const auto k = kontoblokker(konto.id);
        if (!(k->sum == *sum)) return false;  // the sums are of another state of the books
        return lesFremover(side, til, inngaaende, k->blokker[static_cast<std::size_t>(side.fra / kBlokk)], foer);
    };
    if (!lest()) return std::nullopt;
    return side;
}

HovedbokSide Hovedbok::side(const data::Konto& konto, const Desimal& inngaaende, std::int64_t fra,
                            std::int64_t antall) {
    fra = std::max<std::int64_t>(fra, 0);
    antall = std::max<std::int64_t>(antall, 0);
    if (auto side = lagSide(konto, inngaaende, fra, antall)) return std::move(*side);
    // The books changed between the sums and the page: once more, from what is there now.
    db::Tilstandsbuffer::av(db_).glem();
    if (auto side = lagSide(konto, inngaaende, fra, antall)) return std::move(*side);
    // A writer came between again (the connector posting in bursts): the last try reads the sums
    // and the page from one snapshot, where they cannot disagree.
    db::Lesetransaksjon les(db_);
    return lagSide(konto, inngaaende, fra, antall).value_or(HovedbokSide{});
}

}  // namespace brakvo::saldo
