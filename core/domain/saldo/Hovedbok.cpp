#include "domain/saldo/Hovedbok.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "data/poster/Radverdier.h"
#include "db/Lesere.h"

namespace brakvo::saldo {

using grunn::Desimal;

namespace {
// An account with more than one line in this many goes through the whole table.
constexpr std::int64_t kAndelForHelPassering = 16;
// Pages that end within this many lines are served from the pass itself; later ones read their
// dates' lines through the vouchers.
constexpr std::int64_t kForsteLinjer = 5000;
constexpr int kLinjeId = 1;

// Adds a line's amounts to the sums and gives its debit − credit, scaled when both are plain
// texts (the common case, read without building a decimal).
template <class Rad>
LestBeloep nettoAv(const Rad& rad, Tekstsum& debet, Tekstsum& kredit) {
    const auto ren = [&](int kolonne) -> std::optional<Skalert> {
        const auto v = rad.verdi(kolonne);
        const auto* t = std::get_if<std::string_view>(&v);
        return t ? skalertAv(*t) : std::nullopt;
    };
    const auto d = ren(2), k = ren(3);
    if (d && k) {
        debet.leggTil(*d);
        kredit.leggTil(*k);
        return {*d - *k, {}};
    }
    const LestBeloep ld = lesBeloep(rad, 2, kLinjeId), lk = lesBeloep(rad, 3, kLinjeId);
    leggTil(debet, ld);
    leggTil(kredit, lk);
    return {std::nullopt, desimalAv(ld) - desimalAv(lk)};
}

std::string idListe(const std::vector<std::int64_t>& ider) {
    nlohmann::json liste = nlohmann::json::array();
    for (const std::int64_t id : ider) liste.push_back(id);
    return liste.dump();
}

template <class Linje>
bool foer(const Linje& a, const Linje& b) {
    return foerILedger(*a.bilag, a.id, *b.bilag, b.id);
}
}  // namespace

Hovedbok::Hovedbok(db::Tilkobling& db, std::int64_t aar) : db_(db), telte_(TelteBilag::lesMedRekkefolge(db, aar)) {}

Hovedbok::Konto Hovedbok::lesKonto(std::int64_t kontoId, std::int64_t forste) {
    // A busy account's lines are cheaper to find in one pass over the whole table, split over the
    // cores, than one by one through the account index; a quiet account's the other way round.
    // The index tells, without reading the table, whether there are more than the share.
    const std::int64_t grense =
        db_.hentEn("SELECT coalesce(max(id), 0) AS n FROM bilagslinje")->heltall("n") / kAndelForHelPassering;
    const bool gjennomAlle =
        db_.hentEn("SELECT count(*) AS n FROM (SELECT 1 FROM bilagslinje WHERE konto_id = $1 LIMIT $2)",
                   {kontoId, grense + 1})
            ->heltall("n") > grense;
    db::Lesere lesere(db_, gjennomAlle ? db::lesereFor(db_, "bilagslinje") : 1);
    std::vector<Konto> deler(lesere.antall(), Konto{kontoId, std::vector<Dag>(telte_.antallDatoer()), 0, {}, {}, {}});
    // Each part keeps its first lines as a heap whose top is the latest of them.
    const auto senere = [](const Linje& a, const Linje& b) { return foer(a, b); };
    const auto leggTilLinje = [&](Konto& k, const db::Verdivisning& rad) {
        const TelteBilag::Bilag* bilag = telte_.finn(rad.heltall(0));
        if (!bilag) return;
        Linje l{bilag, rad.heltall(1), nettoAv(rad, k.debet, k.kredit)};
        Dag& dag = k.dager[bilag->datoNr];
        ++dag.antall;
        leggTil(dag.netto, l.netto);
        ++k.antall;
        if (static_cast<std::int64_t>(k.forste.size()) < forste) {
            k.forste.push_back(std::move(l));
            std::push_heap(k.forste.begin(), k.forste.end(), senere);
        } else if (!k.forste.empty() && foer(l, k.forste.front())) {
            std::pop_heap(k.forste.begin(), k.forste.end(), senere);
            k.forste.back() = std::move(l);
            std::push_heap(k.forste.begin(), k.forste.end(), senere);
        }
    };
    constexpr const char* kKolonner = "bilag_id, id, debet, kredit, konto_id";
    if (gjennomAlle)
        db::passerRaderDelt(lesere, kKolonner, "bilagslinje", "", {},
                            [&](std::size_t del, const db::Verdivisning& rad) {
                                if (rad.heltall(4) == kontoId) leggTilLinje(deler[del], rad);
                            });
    else
        db::passerRader(db_, kKolonner, "FROM bilagslinje WHERE konto_id = $1", {kontoId},
                        [&](const db::Verdivisning& rad) { leggTilLinje(deler[0], rad); });

    Konto k = std::move(deler[0]);
    for (std::size_t i = 1; i < deler.size(); ++i) {
        Konto& del = deler[i];
        for (std::size_t d = 0; d < k.dager.size(); ++d) {
            k.dager[d].antall += del.dager[d].antall;
            k.dager[d].netto.leggTil(del.dager[d].netto);
        }
        k.antall += del.antall;
        k.debet.leggTil(del.debet);
        k.kredit.leggTil(del.kredit);
        k.forste.insert(k.forste.end(), del.forste.begin(), del.forste.end());
    }
    std::sort(k.forste.begin(), k.forste.end(), foer<Linje>);
    if (static_cast<std::int64_t>(k.forste.size()) > forste) k.forste.erase(k.forste.begin() + forste, k.forste.end());
    return k;
}

std::vector<Hovedbok::Linje> Hovedbok::linjerPaaDatoer(std::int64_t kontoId, std::uint32_t fra, std::uint32_t til) {
    std::vector<Linje> linjer;
    Tekstsum debet, kredit;  // the pass over the account has summed them already
    db_.forHverRad(
        "SELECT bilag_id, id, debet, kredit FROM bilagslinje"
        " WHERE bilag_id IN (SELECT value FROM json_each($1)) AND +konto_id = $2",
        {idListe(telte_.paaDatoer(fra, til)), kontoId}, [&](const db::Radvisning& rad) {
            linjer.push_back({telte_.finn(rad.heltall(0)), rad.heltall(1), nettoAv(rad, debet, kredit)});
        });
    std::sort(linjer.begin(), linjer.end(), foer<Linje>);
    return linjer;
}

HovedbokSide Hovedbok::lagSide(const data::Konto& konto, const Konto& k, const Desimal& inngaaende, std::int64_t fra,
                               std::int64_t antall) {
    HovedbokSide side;
    side.saldo = lagSaldo(konto, inngaaende, k.debet.sum(), k.kredit.sum());
    side.antallLinjer = k.antall;
    side.fra = std::clamp<std::int64_t>(fra, 0, side.antallLinjer);
    const std::int64_t til = std::min(side.antallLinjer, side.fra + std::max<std::int64_t>(antall, 0));
    if (til == side.fra) return side;

    // 1. The lines from the page's first date to its end, in ledger order, and the balance
    // carried from the dates before them: from the first lines when the page ends among them,
    // else from the sums per date and the lines of the page's own dates.
    Tekstsum foerSiden;
    foerSiden.leggTil(inngaaende);
    std::int64_t forsteLinje = 0;  // the index of the first line gathered
    std::vector<Linje> hentet;
    const std::vector<Linje>* linjer = &k.forste;
    if (til > static_cast<std::int64_t>(k.forste.size())) {
        std::uint32_t forsteDag = 0;
        while (forsteLinje + k.dager[forsteDag].antall <= side.fra) {
            forsteLinje += k.dager[forsteDag].antall;
            foerSiden.leggTil(k.dager[forsteDag].netto);
            ++forsteDag;
        }
        std::uint32_t sisteDag = forsteDag;
        for (std::int64_t tilDagen = forsteLinje + k.dager[forsteDag].antall; tilDagen < til;)
            tilDagen += k.dager[++sisteDag].antall;
        hentet = linjerPaaDatoer(k.id, forsteDag, sisteDag + 1);
        linjer = &hentet;
    }
    // A writer between the two reads may have changed the lines: the page then ends early.
    const auto plass = [&](std::int64_t i) {
        return std::min(static_cast<std::size_t>(i - forsteLinje), linjer->size());
    };
    for (std::size_t i = 0; i < plass(side.fra); ++i) leggTil(foerSiden, (*linjer)[i].netto);

    // 2. The page's own texts, by line id.
    std::vector<std::int64_t> ider;
    for (std::size_t i = plass(side.fra); i < plass(til); ++i) ider.push_back((*linjer)[i].id);
    std::unordered_map<std::int64_t, HovedbokLinje> tekster;
    for (const auto& rad : db_.hent("SELECT bl.id, b.nummer, b.dato, b.beskrivelse AS bilag_tekst,"
                                    " bl.beskrivelse AS linje_tekst, bl.debet, bl.kredit"
                                    " FROM bilagslinje bl JOIN bilag b ON b.id = bl.bilag_id"
                                    " WHERE bl.id IN (SELECT value FROM json_each($1))",
                                    {idListe(ider)}))
        tekster.emplace(
            rad.heltall("id"),
            HovedbokLinje{rad.tekst("nummer"), rad.tekst("dato"), rad.tekst("bilag_tekst"), rad.tekst("linje_tekst"),
                          data::lesDesimal(rad, "debet"), data::lesDesimal(rad, "kredit")});

    Desimal saldo = foerSiden.sum();
    side.poster.reserve(ider.size());
    for (const std::int64_t id : ider) {
        const auto it = tekster.find(id);
        if (it == tekster.end()) break;
        HovedbokLinje& l = it->second;
        saldo = saldo + l.debet - l.kredit;
        side.poster.push_back({std::move(l), saldo});
    }
    return side;
}

HovedbokSide Hovedbok::side(const data::Konto& konto, const Desimal& inngaaende, std::int64_t fra,
                            std::int64_t antall) {
    fra = std::max<std::int64_t>(fra, 0);
    antall = std::max<std::int64_t>(antall, 0);
    const bool blantDeForste = fra <= kForsteLinjer && antall <= kForsteLinjer - fra;
    return lagSide(konto, lesKonto(konto.id, blantDeForste ? fra + antall : 0), inngaaende, fra, antall);
}

void Hovedbok::forHverSide(const data::Konto& konto, const Desimal& inngaaende, std::int64_t sidestorrelse,
                           const std::function<void(const HovedbokSide&)>& hver) {
    const Konto k = lesKonto(konto.id, std::min(sidestorrelse, kForsteLinjer));
    std::int64_t fra = 0;
    do {
        hver(lagSide(konto, k, inngaaende, fra, sidestorrelse));
        fra += sidestorrelse;
    } while (fra < k.antall);
}

}  // namespace brakvo::saldo
