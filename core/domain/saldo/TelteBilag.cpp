#include "domain/saldo/TelteBilag.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "db/Lesere.h"
#include "db/Radpassering.h"
#include "db/Tilstandsbuffer.h"
#include "grunn/Dato.h"

namespace brakvo::saldo {

namespace {
// The counted vouchers of a year through the read index that holds them in ledger order
// (db/Leseindekser.h), so they are read from that index alone.
std::string telte() { return std::string("FROM bilag b INDEXED BY idx_bilag_telte WHERE ") + kTelteBilagVilkaar; }
}  // namespace

std::string telteLinjerIRekkefolge() {
    return std::string(
               " FROM bilag b INDEXED BY idx_bilag_telte CROSS JOIN bilagslinje bl ON bl.bilag_id = b.id WHERE ") +
           kTelteBilagVilkaar;
}

std::string tekstAv(const db::Radvisning& rad, int kolonne) {
    const auto v = rad.verdi(kolonne);
    const auto* t = std::get_if<std::string_view>(&v);
    return t ? std::string(*t) : std::string();
}

template <class IdAv>
void TelteBilag::merk(std::size_t antall, IdAv idAv) {
    if (antall == 0) return;
    std::int64_t forste = idAv(0), siste = forste;
    for (std::size_t i = 1; i < antall; ++i) {
        forste = std::min(forste, idAv(i));
        siste = std::max(siste, idAv(i));
    }
    forsteId_ = forste;
    plass_.assign(static_cast<std::size_t>(siste - forste + 1), -1);
    for (std::size_t i = 0; i < antall; ++i)
        plass_[static_cast<std::size_t>(idAv(i) - forste)] = bilag_.empty() ? 0 : static_cast<std::int32_t>(i);
}

// Nearly all of a year's vouchers count: the ids of its range count but for the few that do not
// (drafts, the trash, other years' vouchers among its ids), each read from its own index. Sound
// only where every id of the range is a voucher, for a line of an id without one counts nowhere:
// when one is missing, no answer.
std::optional<TelteBilag> TelteBilag::lesUtenomDeSomIkkeTeller(db::Tilkobling& db, std::int64_t aar) {
    const auto forste = db.hentEn("SELECT id FROM bilag WHERE regnskapsaar = $1 ORDER BY id LIMIT 1", {aar});
    if (!forste) return TelteBilag{};
    const std::int64_t fra = forste->heltall("id");
    const std::int64_t til =
        db.hentEn("SELECT id FROM bilag WHERE regnskapsaar = $1 ORDER BY id DESC LIMIT 1", {aar})->heltall("id");
    // Ids never given out again leave no gap in most books: then every id between the table's
    // lowest and highest is a voucher, told by a count SQLite takes from the pages alone. Else
    // the year's vouchers are counted one by one.
    const bool utenHull =
        db.hentEn(
              "SELECT (SELECT count(*) FROM bilag) = (SELECT max(id) FROM bilag) - (SELECT min(id) FROM bilag) + 1"
              " AS ja")
            ->heltall("ja") == 1;
    std::int64_t finnes =
        utenHull ? 0 : db.hentEn("SELECT count(*) AS n FROM bilag WHERE regnskapsaar = $1", {aar})->heltall("n");
    std::vector<std::int64_t> ikke;
    const auto samle = [&](const std::string& fraOgVilkaar, const db::Verdier& verdier) {
        db::passerRader(db, "id", fraOgVilkaar, verdier,
                        [&](const db::Verdivisning& rad) { ikke.push_back(rad.heltall(0)); });
    };
    // Every other year, one look-up each: the lowest year above the one before.
    db::Verdi aaret = db::nullverdi();
    for (;;) {
        const auto neste = std::holds_alternative<std::monostate>(aaret)
                               ? db.hentEn("SELECT regnskapsaar FROM bilag ORDER BY regnskapsaar LIMIT 1")
                               : db.hentEn(
                                     "SELECT regnskapsaar FROM bilag WHERE regnskapsaar > $1"
                                     " ORDER BY regnskapsaar LIMIT 1",
                                     {aaret});
        if (!neste) break;
        aaret = neste->verdi("regnskapsaar");
        if (const auto* y = std::get_if<std::int64_t>(&aaret); y && *y == aar) continue;
        const std::size_t foer = ikke.size();
        samle("FROM bilag INDEXED BY idx_bilag_aar WHERE regnskapsaar = $1 AND id BETWEEN $2 AND $3",
              {aaret, fra, til});
        finnes += static_cast<std::int64_t>(ikke.size() - foer);
    }
    if (!utenHull && finnes != til - fra + 1) return std::nullopt;
    samle("FROM bilag INDEXED BY idx_bilag_postert WHERE postert < 1 AND id BETWEEN $1 AND $2", {fra, til});
    samle("FROM bilag INDEXED BY idx_bilag_postert WHERE postert > 1 AND id BETWEEN $1 AND $2", {fra, til});
    samle("FROM bilag INDEXED BY idx_bilag_slettet WHERE slettet_tidspunkt IS NOT NULL AND id BETWEEN $1 AND $2",
          {fra, til});

    std::vector<bool> teller(static_cast<std::size_t>(til - fra + 1), true);
    for (const std::int64_t id : ikke) teller[static_cast<std::size_t>(id - fra)] = false;
    std::vector<std::int64_t> ider;
    ider.reserve(teller.size());
    for (std::size_t i = 0; i < teller.size(); ++i)
        if (teller[i]) ider.push_back(fra + static_cast<std::int64_t>(i));
    TelteBilag t;
    t.merk(ider.size(), [&](std::size_t i) { return ider[i]; });
    return t;
}

TelteBilag TelteBilag::les(db::Tilkobling& db, std::int64_t aar) {
    if (auto t = lesUtenomDeSomIkkeTeller(db, aar)) return std::move(*t);
    std::vector<std::int64_t> ider;
    db::passerRader(db, "id", telte(), {aar}, [&](const db::Verdivisning& rad) { ider.push_back(rad.heltall(0)); });
    TelteBilag t;
    t.merk(ider.size(), [&](std::size_t i) { return ider[i]; });
    return t;
}

namespace {
// Where the year's dates are split between readers: ranges of the index, each read in its
// order, one after the other in the index's order. None when the first or last date is no date
// of the calendar (a range of texts has no even split).
std::vector<std::string> datogrenser(db::Tilkobling& db, std::int64_t aar, std::size_t deler) {
    if (deler < 2) return {};
    const auto ende = [&](const char* rekkefolge) -> std::optional<grunn::Dato> {
        const auto rad =
            db.hentEn(std::string("SELECT b.dato ") + telte() + " ORDER BY b.dato " + rekkefolge + " LIMIT 1", {aar});
        if (!rad) return std::nullopt;
        const auto v = rad->verdi("dato");
        const auto* t = std::get_if<std::string>(&v);
        return t ? grunn::Dato::prov(*t) : std::nullopt;
    };
    const auto forste = ende("ASC"), siste = ende("DESC");
    if (!forste || !siste) return {};
    const long fra = forste->dagnummer(), dager = siste->dagnummer() - fra + 1;
    std::vector<std::string> grenser;
    for (std::size_t i = 1; i < deler; ++i)
        grenser.push_back(
            grunn::Dato::fraDagnummer(fra + dager * static_cast<long>(i) / static_cast<long>(deler)).tekst());
    return grenser;
}
}  // namespace

TelteBilag TelteBilag::lesMedRekkefolge(db::Tilkobling& db, std::int64_t aar) {
    // The index gives the vouchers in ledger order, and a year's few hundred distinct dates one
    // after the other: each voucher gets the number of its date, looked up only when it changes.
    // A large year is read as ranges of dates side by side, each numbering its own dates.
    struct Del {
        std::vector<Bilag> bilag;
        std::vector<std::string> datoer;  // the part's distinct dates, numbered in the order met
    };
    // Read for the blocks of a busy account's ledger: worth splitting where the lines are many.
    db::Lesere lesere(db, db::lesereFor(db, "bilagslinje"));
    const std::vector<std::string> grenser = datogrenser(lesere.forste(), aar, lesere.antall());
    // Below the first border, between borders, from the last one on (the column holds no NULL).
    std::vector<std::pair<std::string, db::Verdier>> vilkaar;
    if (grenser.empty()) {
        vilkaar.emplace_back("", db::Verdier{aar});
    } else {
        vilkaar.emplace_back(" AND b.dato < $2", db::Verdier{aar, grenser.front()});
        for (std::size_t i = 1; i < grenser.size(); ++i)
            vilkaar.emplace_back(" AND b.dato >= $2 AND b.dato < $3", db::Verdier{aar, grenser[i - 1], grenser[i]});
        vilkaar.emplace_back(" AND b.dato >= $2", db::Verdier{aar, grenser.back()});
    }
    std::vector<Del> deler(vilkaar.size());
    lesere.hver([&](std::size_t leser, db::Tilkobling& tilkobling) {
        for (std::size_t d = leser; d < deler.size(); d += lesere.antall()) {
            Del& del = deler[d];
            std::unordered_map<std::string, std::uint32_t> datoNr;
            std::uint32_t forrige = 0;
            db::passerRader(tilkobling, "id, dato", telte() + vilkaar[d].first, vilkaar[d].second,
                            [&](const db::Verdivisning& rad) {
                                const auto verdi = rad.verdi(1);
                                const auto* tekst = std::get_if<std::string_view>(&verdi);
                                const std::string_view dato = tekst ? *tekst : std::string_view();
                                if (del.datoer.empty() || del.datoer[forrige] != dato) {
                                    auto [it, ny] = datoNr.try_emplace(std::string(dato),
                                                                       static_cast<std::uint32_t>(del.datoer.size()));
                                    if (ny) del.datoer.emplace_back(dato);
                                    forrige = it->second;
                                }
                                del.bilag.push_back({rad.heltall(0), forrige});
                            });
        }
    });
    // The parts' numbers of their dates made one numbering.
    TelteBilag t;
    std::size_t antall = 0;
    for (const Del& del : deler) antall += del.bilag.size();
    t.bilag_.reserve(antall);
    std::vector<std::string> datoer;
    std::unordered_map<std::string, std::uint32_t> datoNr;
    for (Del& del : deler) {
        std::vector<std::uint32_t> nytt;
        nytt.reserve(del.datoer.size());
        for (std::string& dato : del.datoer) {
            auto [it, ny] = datoNr.try_emplace(dato, static_cast<std::uint32_t>(datoer.size()));
            if (ny) datoer.push_back(std::move(dato));
            nytt.push_back(it->second);
        }
        for (const Bilag& b : del.bilag) t.bilag_.push_back({b.id, nytt[b.datoNr]});
        del = Del{};
    }
    t.merk(t.bilag_.size(), [&](std::size_t i) { return t.bilag_[i].id; });
    t.nummererDatoer(std::move(datoer));
    return t;
}

std::shared_ptr<const TelteBilag> TelteBilag::forAar(db::Tilkobling& db, std::int64_t aar) {
    return db::Tilstandsbuffer::av(db).hent<TelteBilag>("telte:" + std::to_string(aar), [&] { return les(db, aar); });
}

std::shared_ptr<const TelteBilag> TelteBilag::forAarMedRekkefolge(db::Tilkobling& db, std::int64_t aar) {
    return db::Tilstandsbuffer::av(db).hent<TelteBilag>("telte-ordnet:" + std::to_string(aar),
                                                        [&] { return lesMedRekkefolge(db, aar); });
}

// The dates in text order (a value that is no text, read as "", may break the index's order), so
// the ledger sorts by a small number instead of a text.
void TelteBilag::nummererDatoer(std::vector<std::string> datoer) {
    std::vector<std::uint32_t> rekkefolge(datoer.size());
    for (std::uint32_t i = 0; i < rekkefolge.size(); ++i) rekkefolge[i] = i;
    std::sort(rekkefolge.begin(), rekkefolge.end(),
              [&](std::uint32_t a, std::uint32_t b) { return datoer[a] < datoer[b]; });
    std::vector<std::uint32_t> nytt(datoer.size());
    datoer_.reserve(datoer.size());
    for (std::uint32_t plass = 0; plass < rekkefolge.size(); ++plass) {
        nytt[rekkefolge[plass]] = plass;
        datoer_.push_back(std::move(datoer[rekkefolge[plass]]));
    }
    for (Bilag& b : bilag_) b.datoNr = nytt[b.datoNr];
}

}  // namespace brakvo::saldo
