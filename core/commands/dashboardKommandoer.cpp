// The start screen's figures in one reply, read from one snapshot of the books. Amounts cross as
// decimal text rounded to øre; the months' figures are whole kroner already.
#include "commands/Kommandoregister.h"
#include "data/poster/JsonVerdier.h"
#include "domain/dashboard/Oversikt.h"

namespace brakvo::commands {

namespace {

using data::desimalJson;
using data::oreJson;

// Without a tax estimate the whole object is null, which the shape announces with the question
// mark after skatt. The amounts go through oreJson, but effektivSats goes through desimalJson,
// because rounding to two decimals would turn a rate like 0.2275 into 0.23.
Json skattJson(const std::optional<dashboard::Skatteavsetning>& s) {
    if (!s) return nullptr;
    return Json{{"satserAar", s->satserAar},
                {"aarsinntekt", oreJson(s->aarsinntekt)},
                {"totalSkatt", oreJson(s->totalSkatt)},
                {"effektivSats", desimalJson(s->effektivSats)},
                {"maanedlig", oreJson(s->maanedlig)},
                {"hittil", oreJson(s->hittil)}};
}

}  // namespace

void dashboard(Register& r) {
    // A question mark in the shape means the page must be ready for null. That holds for the
    // yearly change, the customer name, the reminder and the tax block; the lists are sent as
    // empty arrays instead.
    r.leggTilSvarform(
        "Oversikt",
        "{firmaNavn: tekst, iDag: tekst, aar: heltall, maaned: heltall, bankSaldo: tekst, "
        "omsetning: tekst, omsetningIfjor: tekst, aarsresultatYTD: tekst, endringProsent: heltall?, forfalteFakturaer: "
        "[{faktura: Faktura, kundenavn: tekst?, total: tekst, dagerForfalt: heltall, paaminnelse: tekst?}], "
        "ikkeForfalteFakturaer: [{faktura: Faktura, total: tekst}], forfalteSum: tekst, ikkeForfalteSum: tekst, "
        "maaneder: [{navn: tekst, inntekt: tekst, kostnad: tekst, inntektHoyde: tekst, kostnadHoyde: tekst}], "
        "inntekt12: tekst, kostnad12: tekst, resultat12: tekst, nesteFasteKostnader: [{kostnad: FastKostnad, dagerTil: "
        "heltall, beloepInkMva: tekst}], skatt: {satserAar: heltall, aarsinntekt: tekst, totalSkatt: tekst, "
        "effektivSats: tekst, maanedlig: tekst, hittil: tekst}?}");
    r.leggTil("dashboard.oversikt", "Oversikt", [](Okt& o, const Argumenter&) -> Json {
        // Everything below is formatting of this one result. A figure fetched by a separate call
        // could belong to a different state of the books than the rest.
        const auto v = dashboard::lagOversikt(o.db(), o.klokke());
        // Created as arrays from the start: a default Json is null, and a list with no entries
        // would then reach the page as null instead of [].
        Json forfalte = Json::array(), ikkeForfalte = Json::array(), maaneder = Json::array(),
             kostnader = Json::array();
        // Overdue invoices carry more than the others: customer name, days overdue and reminder.
        // Name and reminder are optional and are tested before they are read.
        for (const auto& f : v.forfalte)
            forfalte.push_back({{"faktura", f.faktura},
                                {"kundenavn", f.kundenavn ? Json(*f.kundenavn) : Json(nullptr)},
                                {"total", oreJson(f.total)},
                                {"dagerForfalt", f.dagerForfalt},
                                {"paaminnelse", f.paaminnelse ? Json(*f.paaminnelse) : Json(nullptr)}});
        for (const auto& f : v.ikkeForfalte)
            ikkeForfalte.push_back({{"faktura", f.faktura}, {"total", oreJson(f.total)}});
        // The months use desimalJson since their figures need no rounding to øre. The two height
        // values travel as decimal text as well, so the page has to convert them before drawing.
        for (const auto& m : v.maaneder)
            maaneder.push_back({{"navn", m.navn},
                                {"inntekt", desimalJson(m.inntekt)},
                                {"kostnad", desimalJson(m.kostnad)},
                                {"inntektHoyde", desimalJson(m.inntektHoyde)},
                                {"kostnadHoyde", desimalJson(m.kostnadHoyde)}});
        // beloepInkMva is rounded to øre like the other single amounts, while dagerTil stays a
        // number.
        for (const auto& k : v.nesteFasteKostnader)
            kostnader.push_back(
                {{"kostnad", k.kostnad}, {"dagerTil", k.dagerTil}, {"beloepInkMva", oreJson(k.beloepInkMva)}});
        // The four lists are moved into the reply to avoid copying them, so they must not be used
        // after this point. endringProsent is null when there is no percentage to give, which the
        // page must keep apart from a change of 0. The twelve-month totals use desimalJson like
        // the months they stand beside.
        return Json{{"firmaNavn", v.firmaNavn},
                    {"iDag", v.iDag},
                    {"aar", v.aar},
                    {"maaned", v.maaned},
                    {"bankSaldo", oreJson(v.bankSaldo)},
                    {"omsetning", oreJson(v.omsetning)},
                    {"omsetningIfjor", oreJson(v.omsetningIfjor)},
                    {"aarsresultatYTD", oreJson(v.aarsresultatYTD)},
                    {"endringProsent", v.endringProsent ? Json(*v.endringProsent) : Json(nullptr)},
                    {"forfalteFakturaer", std::move(forfalte)},
                    {"ikkeForfalteFakturaer", std::move(ikkeForfalte)},
                    {"forfalteSum", oreJson(v.forfalteSum)},
                    {"ikkeForfalteSum", oreJson(v.ikkeForfalteSum)},
                    {"maaneder", std::move(maaneder)},
                    {"inntekt12", desimalJson(v.inntekt12)},
                    {"kostnad12", desimalJson(v.kostnad12)},
                    {"resultat12", desimalJson(v.resultat12)},
                    {"nesteFasteKostnader", std::move(kostnader)},
                    {"skatt", skattJson(v.skatt)}};
    });
}

}  // namespace brakvo::commands
