/*
 * Collects findings about a finished document instead of stopping at the first, so the owner sees
 * them together. The content rules run first, from identity number to omitted accounts, and the
 * text is checked after them when there is one and its year has a namespace. Errors make the
 * result invalid; warnings are listed beside them and leave it valid. The document itself is only
 * read.
 */
#include "domain/skatt/NaeringsspesifikasjonValidering.h"

#include <algorithm>

#include "formats/naeringsspesifikasjon/Kodelister.h"
#include "formats/naeringsspesifikasjon/XmlKontroll.h"
#include "grunn/Tekstformat.h"
#include "regler/Kontoklasser.h"
#include "regler/Foedselsnummer.h"
#include "regler/Kontrollsiffer.h"

namespace brakvo::skatt {
using grunn::Desimal;
namespace {

// An empty string passes, so the caller must check the length too.
bool bareSifre(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string heltall(const Desimal& d) { return d.medDesimaler(0); }

// Findings keep the order they were added in, and the first error turns gyldig false for good.
// resultat moves the list out, so it comes last, on a collector that is finished with.
class Funn {
public:
    void feil(std::string felt, std::string melding) { legg(std::move(felt), std::move(melding), "feil"); }
    void advarsel(std::string felt, std::string melding) { legg(std::move(felt), std::move(melding), "advarsel"); }
    Validering resultat() && { return std::move(v_); }

private:
    void legg(std::string felt, std::string melding, const char* alvorlighet) {
        if (std::string_view(alvorlighet) == "feil") v_.gyldig = false;
        v_.feil.push_back({std::move(felt), std::move(melding), alvorlighet});
    }
    Validering v_;
};

// Gives at most one finding: the length decides which check digits are tested, 11 digits as a
// fødselsnummer and 9 as an organisasjonsnummer, and other input stops at the first branch.
void partsreferanse(Funn& f, const std::string& p) {
    if (!bareSifre(p) || (p.size() != 9 && p.size() != 11))
        f.feil("partsreferanse",
               "Mangler eller ugyldig fødselsnummer/organisasjonsnummer (forventet 9 eller 11 siffer)");
    else if (p.size() == 11 && !regler::erGyldigFoedselsnummer(p))
        f.feil("partsreferanse", regler::kFoedselsnummerKontrollsiffer);
    else if (p.size() == 9 && !regler::erGyldigOrganisasjonsnummer(p))
        f.feil("partsreferanse", "Organisasjonsnummeret har feil kontrollsiffer. Sjekk Brønnøysundregisteret.");
}

void innhold(Funn& f, const naeringsspesifikasjon::Naeringsspesifikasjon& n) {
    partsreferanse(f, n.partsreferanse);
    // The range comes first, so a year outside 2020–2030 gets this one finding and not the schema
    // finding as well.
    if (n.inntektsaar < 2020 || n.inntektsaar > 2030)
        f.feil("inntektsaar", "Ugyldig inntektsår: " + std::to_string(n.inntektsaar));
    else if (!naeringsspesifikasjon::navneromForAar(n.inntektsaar))
        // A file in another year's schema version would be refused on upload.
        f.feil("inntektsaar", naeringsspesifikasjon::ustottetInntektsaar(n.inntektsaar));

    if (!n.virksomhet) {
        f.feil("virksomhet", "Mangler virksomhetsdata");
    } else {
        if (n.virksomhet->regnskapsperiodeStart.empty() || n.virksomhet->regnskapsperiodeSlutt.empty())
            f.feil("virksomhet.regnskapsperiode", "Mangler regnskapsperiode");
        if (n.virksomhet->virksomhetstype != "enkeltpersonforetak")
            f.feil("virksomhet.virksomhetstype", "Brakvo støtter kun virksomhetstype 'enkeltpersonforetak'");
    }

    const auto& r = n.resultatregnskap;
    // A result of zero needs no computed income, so a year of opening balances alone passes.
    if (!r.aarsresultat.erNull() && !n.beregnetNaeringsinntekt)
        f.feil("beregnetNaeringsinntekt", "Mangler beregnet næringsinntekt — kreves når årsresultat er fylt ut");

    const auto& b = n.balanseregnskap;
    // Compared only when both sides are positive. A difference of 1 krone is let through: 1000
    // against 1001 passes, 1000 against 1002 warns.
    if (b.sumBalanseverdiForEiendel.erPositiv() && b.sumGjeldOgEgenkapital.erPositiv() &&
        (b.sumBalanseverdiForEiendel - b.sumGjeldOgEgenkapital).abs() > Desimal(1))
        f.advarsel("balanseregnskap", "Balanse balanserer ikke: eiendeler " + heltall(b.sumBalanseverdiForEiendel) +
                                          " kr ≠ gjeld+EK " + heltall(b.sumGjeldOgEgenkapital) + " kr (differanse " +
                                          heltall(b.sumBalanseverdiForEiendel - b.sumGjeldOgEgenkapital) + " kr)");

    // Unset sums count as zero, so a year without posts and one whose posts cancel out are both
    // reported as empty.
    const Desimal s = r.sumDriftsinntekt.value_or(0);
    const Desimal k = r.sumDriftskostnad.value_or(0);
    if (s.erNull() && k.erNull())
        f.advarsel("resultatregnskap",
                   "Næringsspesifikasjonen er helt tom (verken omsetning eller kostnader). Er du sikker på at du har "
                   "postert alle bilagene dine?");
    if (s > Desimal(100000000))
        f.advarsel("resultatregnskap.driftsinntekt", "Omsetning er over 100 millioner kr (" + grunn::tall(s, 0) +
                                                         " kr). Sjekk om beløpene i kontoplanen er feil.");
    // Without income the ratio means nothing, so it is skipped; with 100 in income, costs of 300
    // pass and 301 warn.
    if (s.erPositiv() && k > s * 3)
        f.advarsel("resultatregnskap.driftskostnad", "Driftskostnader (" + grunn::tall(k, 0) +
                                                         " kr) er mer enn 3x omsetning (" + grunn::tall(s, 0) +
                                                         " kr). Sjekk at private utgifter ikke er bokført.");

    // An amount the file has no place for is said, so the figures are not quietly off.
    for (const auto& u : n.utelatteKontoer)
        f.advarsel(regler::erResultatkonto(std::stoll(u.kontonummer)) ? "resultatregnskap" : "balanseregnskap",
                   "Konto " + u.kontonummer + " " + u.navn + " har " + grunn::kroner(u.beloep) +
                       " som ikke hører til noen post i næringsspesifikasjonen, og er ikke med i filen.");
}

}  // namespace

Validering validerNaeringsspesifikasjon(const naeringsspesifikasjon::Naeringsspesifikasjon& n,
                                        const std::optional<std::string>& xml) {
    Funn f;
    innhold(f, n);
    if (xml) {
        // A year without a namespace has already got its error from innhold, so the text check is
        // skipped without losing a finding.
        const auto navnerom = naeringsspesifikasjon::navneromForAar(n.inntektsaar);
        if (navnerom)
            for (std::string& m : naeringsspesifikasjon::kontrollerNaeringsXml(*xml, *navnerom))
                f.feil("(rot)", std::move(m));
    }
    return std::move(f).resultat();
}

}  // namespace brakvo::skatt
