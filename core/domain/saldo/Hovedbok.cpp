#include "domain/saldo/Hovedbok.h"

#include <algorithm>

#include "db/Radpassering.h"
#include "db/Tilstandsbuffer.h"
#include "domain/saldo/Bevegelser.h"
#include "domain/saldo/TelteBilag.h"

namespace brakvo::saldo {

using grunn::Desimal;

namespace {
// Lines per block: a page reads at most this many lines before its own.
constexpr std::int64_t kBlokk = 256;
constexpr int kLinjeId = 3;

// The account's lines in ledger order (by date, sequence number, voucher, line: the order of the
// index) from a block's first line: the counted vouchers walked through their index from the
// block's first voucher, each voucher's lines of the account beside them; of that first voucher,
// only the lines from the block's first line on.
const std::string& sidelinjer() {
    static const std::string sql =
        "SELECT bl.id, b.nummer, b.dato, b.beskrivelse AS bilag_tekst, bl.beskrivelse AS linje_tekst, bl.debet,"
        " bl.kredit" +
        telteLinjerIRekkefolge() +
        " AND (b.dato, b.sekvensnummer, b.id) >= ($2, $3, $5) AND +bl.konto_id = $4 AND (b.id != $5 OR bl.id >= $6)"
        " ORDER BY b.dato, b.sekvensnummer, b.id, bl.id LIMIT $7";
    return sql;
}

LestBeloep netto(const LestBeloep& d, const LestBeloep& k) {
    if (d.skalert && k.skalert) return {*d.skalert - *k.skalert, {}};
    return {std::nullopt, desimalAv(d) - desimalAv(k)};
}
}  // namespace

Hovedbok::Kontoblokker Hovedbok::lesKontoblokker(db::Tilkobling& db, std::int64_t aar, std::int64_t kontoId) {
    const auto telte = TelteBilag::forAarMedRekkefolge(db, aar);
    // A line in 32 bytes: a busy account has hundreds of thousands.
    struct Linje {
        std::int32_t rang;    // the voucher's place in ledger order
        std::int32_t ellers;  // the amount's place in `ellersNetto` when it is no plain text, else −1
        std::int64_t id;
        Skalert netto;
    };
    std::vector<Linje> linjer;
    std::vector<Desimal> ellersNetto;
    Tekstsum debet, kredit;
    // The account's amounts from its index alone, over the ids of the year's counted vouchers.
    db::passerRader(db, "bilag_id, debet, kredit, id",
                    "FROM bilagslinje WHERE konto_id = $1 AND bilag_id BETWEEN $2 AND $3",
                    {kontoId, telte->forsteId(), telte->sisteId()}, [&](const db::Verdivisning& rad) {
                        const std::int32_t rang = telte->rang(rad.heltall(0));
                        if (rang < 0) return;
                        const LestBeloep d = lesBeloep(rad, 1, kLinjeId), k = lesBeloep(rad, 2, kLinjeId);
                        leggTil(debet, d);
                        leggTil(kredit, k);
                        const LestBeloep n = netto(d, k);
                        if (!n.skalert) ellersNetto.push_back(n.ellers);
                        linjer.push_back({rang, n.skalert ? -1 : static_cast<std::int32_t>(ellersNetto.size() - 1),
                                          rad.heltall(3), n.skalert.value_or(0)});
                    });
    std::sort(linjer.begin(), linjer.end(),
              [](const Linje& a, const Linje& b) { return a.rang != b.rang ? a.rang < b.rang : a.id < b.id; });

    Kontoblokker k;
    k.antall = static_cast<std::int64_t>(linjer.size());
    for (std::size_t i = 0; i < linjer.size(); i += kBlokk) {
        Tekstsum sum;
        const std::size_t slutt = std::min(linjer.size(), i + kBlokk);
        for (std::size_t j = i; j < slutt; ++j) {
            if (linjer[j].ellers < 0)
                sum.leggTil(linjer[j].netto);
            else
                sum.leggTil(ellersNetto[static_cast<std::size_t>(linjer[j].ellers)]);
        }
        k.blokker.push_back({telte->iRang(linjer[i].rang).id, linjer[i].id, sum.sum()});
    }
    k.debet = debet.sum();
    k.kredit = kredit.sum();
    return k;
}

std::shared_ptr<const Hovedbok::Kontoblokker> Hovedbok::kontoblokker(std::int64_t kontoId) {
    return db::Tilstandsbuffer::av(db_).hent<Kontoblokker>(
        "hovedbok:" + std::to_string(aar_) + ":" + std::to_string(kontoId),
        [&] { return lesKontoblokker(db_, aar_, kontoId); });
}

std::optional<HovedbokSide> Hovedbok::lagSide(const data::Konto& konto, const Kontoblokker& k,
                                              const Desimal& inngaaende, std::int64_t fra, std::int64_t antall) {
    HovedbokSide side;
    side.saldo = lagSaldo(konto, inngaaende, k.debet, k.kredit);
    side.antallLinjer = k.antall;
    side.fra = std::clamp<std::int64_t>(fra, 0, side.antallLinjer);
    const std::int64_t til = std::min(side.antallLinjer, side.fra + antall);
    if (til == side.fra) return side;

    // 1. The block the page begins in, and the balance carried from the blocks before it.
    const std::size_t blokk = static_cast<std::size_t>(side.fra / kBlokk);
    Tekstsum foer;
    foer.leggTil(inngaaende);
    for (std::size_t i = 0; i < blokk; ++i) foer.leggTil(k.blokker[i].netto);
    Desimal saldo = foer.sum();
    const Blokk& b = k.blokker[blokk];
    const auto start = db_.hentEn("SELECT dato, sekvensnummer FROM bilag WHERE id = $1", {b.forsteBilag});
    if (!start) return std::nullopt;

    // 2. The lines from the block's first on: those before the page carry the balance.
    std::int64_t i = static_cast<std::int64_t>(blokk) * kBlokk;
    side.poster.reserve(static_cast<std::size_t>(til - side.fra));
    db_.forHverRad(
        sidelinjer(),
        {aar_, start->verdi("dato"), start->verdi("sekvensnummer"), konto.id, b.forsteBilag, b.forsteLinje, til - i},
        [&](const db::Radvisning& rad) {
            const Desimal debet = desimalAv(lesBeloep(rad, 5, 0)), kredit = desimalAv(lesBeloep(rad, 6, 0));
            saldo = saldo + debet - kredit;
            if (i++ < side.fra) return;
            side.poster.push_back(
                {{tekstAv(rad, 1), tekstAv(rad, 2), tekstAv(rad, 3), tekstAv(rad, 4), debet, kredit}, saldo});
        });
    if (i != til) return std::nullopt;
    return side;
}

HovedbokSide Hovedbok::side(const data::Konto& konto, const Desimal& inngaaende, std::int64_t fra,
                            std::int64_t antall) {
    fra = std::max<std::int64_t>(fra, 0);
    antall = std::max<std::int64_t>(antall, 0);
    if (auto side = lagSide(konto, *kontoblokker(konto.id), inngaaende, fra, antall)) return std::move(*side);
    // The books changed between the sums and the page: once more, from what is there now.
    db::Tilstandsbuffer::av(db_).glem();
    if (auto side = lagSide(konto, *kontoblokker(konto.id), inngaaende, fra, antall)) return std::move(*side);
    // A writer came between again (the connector posting in bursts): the last try reads the sums
    // and the page from one snapshot, where they cannot disagree.
    db::Lesetransaksjon les(db_);
    return lagSide(konto, lesKontoblokker(db_, aar_, konto.id), inngaaende, fra, antall).value_or(HovedbokSide{});
}

}  // namespace brakvo::saldo
