// The checks of a næringsspesifikasjon on hand-made models: the identity number, the year, the
// business data, the balance difference, the turnover warnings and the written text's root.
#include <gtest/gtest.h>

#include "domain/skatt/NaeringsspesifikasjonValidering.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using brakvo::skatt::validerNaeringsspesifikasjon;

namespace {

// Builds the model that passes the checks without a finding; the tests start from it and change
// one thing, so a finding can be traced to that change. The year 2026 goes with the v7 schema, and
// no annual result or balance sums are set, which leaves those rules quiet until a case fills them
// in.
naeringsspesifikasjon::Naeringsspesifikasjon gyldig() {
    naeringsspesifikasjon::Naeringsspesifikasjon n;
    // The last two digits are check digits. With the usual weights modulo 11, the first nine give
    // 28, remainder 6, so 11 − 6 = 5; the first ten give 38, remainder 5, so 6. Ending in 7
    // instead is the wrong-digit case below.
    n.partsreferanse = "01010012356";
    n.inntektsaar = 2026;
    // Both figures sit on limits used below: costs must pass 3 × 100000 = 300000 to warn, so the
    // case with 300001 is one krone over.
    n.resultatregnskap.sumDriftsinntekt = Desimal(100000);
    n.resultatregnskap.sumDriftskostnad = Desimal(20000);
    n.virksomhet = naeringsspesifikasjon::Virksomhet{"begrensetRegnskapsplikt", "enkeltpersonforetak", std::nullopt,
                                                     "2026-01-01", "2026-12-31"};
    // Present but empty. The rule about the annual result asks for its presence, so the case for
    // that rule has to remove it.
    n.beregnetNaeringsinntekt = naeringsspesifikasjon::BeregnetNaeringsinntekt{};
    return n;
}

// Flattens each finding to "severity field: message" in the order found, so that one string
// comparison covers all three parts.
std::vector<std::string> meldinger(const skatt::Validering& v) {
    std::vector<std::string> ut;
    for (const auto& f : v.feil) ut.push_back(f.alvorlighet + " " + f.felt + ": " + f.melding);
    return ut;
}

TEST(NaeringsspesifikasjonValidering, EachRuleGivesItsFindingAndNothingElse) {
    // A case is a name for the failure trace, a change made to a fresh valid model, and the
    // complete list of findings expected afterwards.
    struct Tilfelle {
        const char* navn;
        void (*endre)(naeringsspesifikasjon::Naeringsspesifikasjon&);
        std::vector<std::string> funn;
    };
    const Tilfelle tilfeller[] = {
        {"valid", [](auto&) {}, {}},
        {"ten digits",
         [](auto& n) { n.partsreferanse = "0101001235"; },
         {"feil partsreferanse: Mangler eller ugyldig fødselsnummer/organisasjonsnummer (forventet 9 eller 11 "
          "siffer)"}},
        {"a wrong check digit",
         [](auto& n) { n.partsreferanse = "01010012357"; },
         {"feil partsreferanse: Fødselsnummeret har feil kontrollsiffer. Sjekk at du har skrevet det korrekt."}},
        {"an organisation number with a wrong check digit",
         [](auto& n) { n.partsreferanse = "974760674"; },
         {"feil partsreferanse: Organisasjonsnummeret har feil kontrollsiffer. Sjekk Brønnøysundregisteret."}},
        {"a valid organisation number", [](auto& n) { n.partsreferanse = "974760673"; }, {}},
        {"a year out of range", [](auto& n) { n.inntektsaar = 2031; }, {"feil inntektsaar: Ugyldig inntektsår: 2031"}},
        {"a year without schema version",
         [](auto& n) { n.inntektsaar = 2027; },
         {"feil inntektsaar: Næringsspesifikasjon kan lages for inntektsårene 2025 (v6) og 2026 (v7), ikke for 2027."}},
        {"no business data", [](auto& n) { n.virksomhet.reset(); }, {"feil virksomhet: Mangler virksomhetsdata"}},
        {"another business type",
         [](auto& n) { n.virksomhet->virksomhetstype = "aksjeselskap"; },
         {"feil virksomhet.virksomhetstype: Brakvo støtter kun virksomhetstype 'enkeltpersonforetak'"}},
        {"a result without computed income",
         [](auto& n) {
             // Both changes are needed: the valid model has no annual result, and the computed
             // income is required when one is filled in.
             n.resultatregnskap.aarsresultat = Desimal(5);
             n.beregnetNaeringsinntekt.reset();
         },
         {"feil beregnetNaeringsinntekt: Mangler beregnet næringsinntekt — kreves når årsresultat er fylt ut"}},
        {"a difference of 1 is rounding",
         [](auto& n) {
             // 999999 − 1000000 = −1, which is still accepted as rounding and gives no finding.
             n.balanseregnskap.sumBalanseverdiForEiendel = Desimal(999999);
             n.balanseregnskap.sumGjeldOgEgenkapital = Desimal(1000000);
         },
         {}},
        {"a difference of 2 is a warning",
         [](auto& n) {
             // 999998 − 1000000 = −2, the first whole-krone step that warns. The difference is
             // assets minus equity and debt, so its sign shows which side is short.
             n.balanseregnskap.sumBalanseverdiForEiendel = Desimal(999998);
             n.balanseregnskap.sumGjeldOgEgenkapital = Desimal(1000000);
         },
         {"advarsel balanseregnskap: Balanse balanserer ikke: eiendeler 999998 kr ≠ gjeld+EK 1000000 kr (differanse -2 "
          "kr)"}},
        {"empty",
         [](auto& n) {
             // Turnover and costs must both be missing for this warning. The next case removes
             // turnover alone and expects nothing, which also shows that the three-times rule
             // needs a turnover to compare with.
             n.resultatregnskap.sumDriftsinntekt.reset();
             n.resultatregnskap.sumDriftskostnad.reset();
         },
         {"advarsel resultatregnskap: Næringsspesifikasjonen er helt tom (verken omsetning eller kostnader). Er du "
          "sikker på at du har postert alle bilagene dine?"}},
        {"only costs", [](auto& n) { n.resultatregnskap.sumDriftsinntekt.reset(); }, {}},
        {"over 100 million",
         [](auto& n) { n.resultatregnskap.sumDriftsinntekt = Desimal(100000001); },
         {"advarsel resultatregnskap.driftsinntekt: Omsetning er over 100 millioner kr (100\u00a0000\u00a0001 kr). "
          "Sjekk "
          "om beløpene i kontoplanen er feil."}},
        {"costs over three times turnover",
         [](auto& n) { n.resultatregnskap.sumDriftskostnad = Desimal(300001); },
         {"advarsel resultatregnskap.driftskostnad: Driftskostnader (300\u00a0001 kr) er mer enn 3x omsetning "
          "(100\u00a0000 kr). Sjekk at private utgifter ikke er bokført."}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        // A new model for each case, since the change is made in place and would otherwise carry
        // over to the next one.
        auto n = gyldig();
        t.endre(n);
        const auto v = validerNaeringsspesifikasjon(n);
        // Compares the whole list, so an extra finding fails the case just as a missing one does.
        EXPECT_EQ(meldinger(v), t.funn);
        // Warnings leave the model valid and errors do not. Looking at the first finding is enough
        // because no case in the table expects more than one.
        EXPECT_EQ(v.gyldig, t.funn.empty() || t.funn[0].starts_with("advarsel"));
    }
}

TEST(NaeringsspesifikasjonValidering, TheWrittenTextMustParseWithTheRightRootAndNamespace) {
    // The namespace follows the income year: the valid model is for 2026 and needs v7, so the v6
    // text in the last case is well-formed with the right root and still refused.
    const std::string v7 = "urn:no:skatteetaten:fastsetting:formueinntekt:naeringsspesifikasjon:ekstern:v7";
    const std::string v6 = "urn:no:skatteetaten:fastsetting:formueinntekt:naeringsspesifikasjon:ekstern:v6";
    struct Tilfelle {
        std::string xml;
        std::string funn;  // the beginning of the one finding, empty for none
    };
    const Tilfelle tilfeller[] = {
        {"<naeringsspesifikasjon xmlns=\"" + v7 + "\"/>", ""},
        {"<naeringsspesifikasjon xmlns=\"" + v7 + "\">", "feil (rot): XML-parsefeil: "},
        // An outside entity is neither loaded nor fetched.
        {"<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x xmlns=\"" + v7 +
             "\">&e;</x>",
         "feil (rot): Forventet rot-element <naeringsspesifikasjon>, fant <x>"},
        {"<mvaMeldingDto xmlns=\"" + v7 + "\"/>",
         "feil (rot): Forventet rot-element <naeringsspesifikasjon>, fant <mvaMeldingDto>"},
        {"<naeringsspesifikasjon xmlns=\"" + v6 + "\"/>",
         "feil (rot): Feil XML-namespace. Forventet \"" + v7 + "\", fant \"" + v6 + "\""},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.xml);
        // The model itself has no findings, so whatever is reported here comes from the text.
        const auto m = meldinger(validerNaeringsspesifikasjon(gyldig(), t.xml));
        if (t.funn.empty()) {
            EXPECT_TRUE(m.empty());
        } else {
            // Stops the whole test when the count is wrong, because the next line reads the first
            // element and an empty list has none.
            ASSERT_EQ(m.size(), 1u) << (m.empty() ? "" : m[0]);
            // Only the beginning is compared, since the parse error case ends in the parser's own
            // wording.
            EXPECT_TRUE(m[0].starts_with(t.funn)) << m[0];
        }
    }
}

}  // namespace
