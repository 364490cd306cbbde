/*
 * Forecasts the bank balance month by month. lagLikviditetsprognose gathers the expected items
 * from open invoices and fixed costs, sorts them by date and hands them with the opening balance
 * to beregnLikviditet. That function reads no database: it puts each item in its calendar month
 * and then carries the balance forward from month to month. An item's sign alone decides whether
 * it counts as in or out, so whoever builds the items must negate the costs.
 */
#include "domain/likviditet/Likviditet.h"

#include <algorithm>
#include <array>

#include "data/FastKostnadDb.h"
#include "domain/faktura/FakturaListe.h"
#include "domain/saldo/Saldoberegner.h"
#include "grunn/BrakvoFeil.h"
#include "regler/Fakturastatus.h"
#include "regler/Forfall.h"
#include "regler/Kontoklasser.h"
#include "regler/Kontonumre.h"

namespace brakvo::likviditet {

using grunn::Dato;
using grunn::Desimal;

namespace {

// A cost far behind on its due date stops after this many steps.
constexpr int kMaksForfallPerKostnad = 100;

// Owed by the customer: sent, partly paid or overdue.
bool erApen(const std::string& status) {
    // A status text that is not recognised gives no value and counts as not open.
    const auto s = regler::fakturastatus(status);
    return s && regler::tillater(*s).aapen;
}

Desimal startsaldoAv(db::Tilkobling& db, const grunn::Klokke& klokke, int aar) {
    Desimal sum;
    // Sums the closing balances, with their signs, of the accounts between the two limits, so an
    // overdrawn account lowers the start balance.
    for (const auto& s : saldo::Saldoberegner(db, klokke).beregnSaldoer(aar))
        if (regler::iKontoomraade(s.konto.nummer, regler::FORSTE_BANKKONTO, regler::SISTE_LIKVIDE_KONTO))
            sum += s.utgaaendeBalanse;
    return sum;
}

}  // namespace

const char* maanedsforkortelse(int mnd) {
    static constexpr std::array<const char*, 12> navn = {"Jan", "Feb", "Mar", "Apr", "Mai", "Jun",
                                                         "Jul", "Aug", "Sep", "Okt", "Nov", "Des"};
    return mnd >= 1 && mnd <= 12 ? navn[static_cast<std::size_t>(mnd - 1)] : "";
}

void sjekkHorisont(int maaneder) {
    if (maaneder != 3 && maaneder != 6 && maaneder != 12)
        throw grunn::BrakvoFeil("Ugyldig horisont: " + std::to_string(maaneder) + ". Velg 3, 6 eller 12 måneder.",
                                "ugyldig_argument");
}

Prognose beregnLikviditet(const std::vector<ForventetPost>& poster, const Desimal& startsaldo, const Dato& iDag,
                          int maaneder) {
    sjekkHorisont(maaneder);
    Prognose p;
    p.startsaldo = startsaldo;
    // Months are stepped from the first day, which exists in every month; a start in November with
    // three months gives Nov, Dec and Jan of the next year.
    const Dato forste{iDag.aar, iDag.maaned, 1};
    for (int i = 0; i < maaneder; ++i) {
        const Dato m = forste.leggTilMaaneder(i);
        p.maaneder.push_back(
            {m.aar, m.maaned, std::string(maanedsforkortelse(m.maaned)) + " " + std::to_string(m.aar), {}, {}, {}, {}});
    }
    for (const ForventetPost& post : poster) {
        // The year and month of the text, "2026-03" for "2026-03-15", are compared with the same
        // part of each month's date. An empty date matches no month.
        const std::string maaned = post.dato.substr(0, 7);
        const auto botte = std::find_if(p.maaneder.begin(), p.maaneder.end(), [&](const Prognosemaaned& m) {
            return maaned == Dato{m.aar, m.mnd, 1}.tekst().substr(0, 7);
        });
        if (botte == p.maaneder.end()) continue;
        p.poster.push_back(post);
        // Outgoing amounts are negative but ut is kept positive: an item of -500 adds 500 to it.
        if (post.beloep.erNegativ())
            botte->ut -= post.beloep;
        else
            botte->inn += post.beloep;
    }
    Desimal lopende = startsaldo;
    for (Prognosemaaned& m : p.maaneder) {
        m.netto = m.inn - m.ut;
        // The balance carries over, so a start of 1000 with 500 in and 2000 out gives -500, and
        // the next month begins there. One month below zero sets negativ for good, even if later
        // months recover.
        lopende += m.netto;
        m.prognose = lopende;
        p.totalInn += m.inn;
        p.totalUt += m.ut;
        p.negativ = p.negativ || m.prognose.erNegativ();
    }
    p.netto = p.totalInn - p.totalUt;
    p.sluttprognose = startsaldo + p.netto;
    return p;
}

Prognose lagLikviditetsprognose(db::Tilkobling& db, const grunn::Klokke& klokke, int maaneder) {
    // Refuses a bad horizon before the books are read, although beregnLikviditet checks it again.
    sjekkHorisont(maaneder);
    const Dato iDag = klokke.iDag();
    std::vector<ForventetPost> poster;

    // Open invoices, each with its full total on its due date; a credit note (below zero) is none.
    for (const auto& rad : faktura::fakturaliste(db, klokke, "").treff) {
        if (!erApen(rad.faktura.status) || !rad.totalsum.erPositiv()) continue;
        poster.push_back({rad.faktura.forfallsdato,
                          "Faktura " + std::to_string(rad.faktura.nummer) + " — " + rad.kundenavn.value_or("—"),
                          rad.totalsum, "inn", "Faktura"});
    }

    // Active fixed costs on each due date up to the end of the horizon. A cost without a valid
    // due date has none; each step must move the date on, or the cost stops there.
    const Dato slutt = Dato{iDag.aar, iDag.maaned, 1}.leggTilMaaneder(maaneder);
    for (const auto& k : data::FastKostnadDb(db, klokke).aktive()) {
        auto forfall = Dato::prov(k.nesteForfall);
        // The VAT rate is a percentage added on top of the cost's amount. The minus sign is what
        // makes beregnLikviditet count the item as out, since it does not look at the type.
        const Desimal beloep = -(k.beloep * (Desimal(1) + k.mvaSats / 100));
        const std::string tekst = k.navn + " (" + (k.leverandor.empty() ? "—" : k.leverandor) + ")";
        // The end is exclusive: on 10 March with three months it is 1 June, so a cost due 31 May
        // counts and one due 1 June does not. Due dates before this month also use up steps, and
        // beregnLikviditet drops them afterwards.
        for (int n = 0; forfall && *forfall < slutt && n < kMaksForfallPerKostnad; ++n) {
            poster.push_back({forfall->tekst(), tekst, beloep, "ut", "Fast kostnad"});
            const Dato neste = regler::beregnNesteForfall(*forfall, k.frekvens);
            // An empty date ends the loop, so a frequency that does not move the date forward
            // gives one item and no repeats.
            forfall = neste > *forfall ? std::optional(neste) : std::nullopt;
        }
    }

    // Year-first date texts sort in date order. The stable sort keeps invoices ahead of fixed
    // costs on the same day.
    std::stable_sort(poster.begin(), poster.end(),
                     [](const ForventetPost& a, const ForventetPost& b) { return a.dato < b.dato; });
    return beregnLikviditet(poster, startsaldoAv(db, klokke, iDag.aar), iDag, maaneder);
}

}  // namespace brakvo::likviditet
