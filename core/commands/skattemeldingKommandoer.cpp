// The tax-return guide's commands: the year's ten figures with the count of vouchers lacking an
// account, the næringsspesifikasjon's preview (model figures, findings, the file's size) and the
// file written to the path the owner picked.
#include "app/Stitekst.h"
#include "app/Skrivetilgang.h"
#include "commands/Kommandoregister.h"
#include "data/poster/JsonVerdier.h"
#include "domain/skatt/NaeringsspesifikasjonEksport.h"
#include "domain/skatt/Skattemeldingsposter.h"
#include "formats/naeringsspesifikasjon/Kodelister.h"

namespace brakvo::commands {
namespace {

using data::desimalJson;

// The three commands take the year through this helper, so they share one argument name, `aar`,
// and one integer type.
int lesAar(const Argumenter& a) { return a.heltall<int>("aar"); }

// Turns a draft into the reply that both the preview and the save send. It only reads what the
// draft already holds: the model's figures, the findings and the size of the XML. The keys must
// match the answer shapes registered below, so a key added here has to be added to `Forhaandsvis`
// and to `SkattemeldingLagreXml`.
Json forhaandsvisningJson(const skatt::Naeringsspesifikasjonsutkast& u) {
    const auto& n = u.bygg.naeringsspesifikasjon;
    const auto& r = n.resultatregnskap;
    const auto& b = n.balanseregnskap;
    // Starts as an array, so a year without assets gives an empty list rather than null, as the
    // declared shape promises.
    Json eiendeler = Json::array();
    for (const auto& e : n.spesifikasjonAvAnleggsmiddel)
        eiendeler.push_back({{"id", e.id},
                             {"beskrivelse", e.beskrivelse},
                             {"anskaffelsesdato", e.anskaffelsesdato},
                             {"bokfoertVerdi", desimalJson(e.bokfoertVerdi)}});
    // Findings travel as data beside `gyldig`; this function throws nothing for a draft that fails
    // validation, so the screen can show what is wrong with it.
    Json funn = Json::array();
    for (const auto& f : u.validering.feil)
        funn.push_back({{"felt", f.felt}, {"melding", f.melding}, {"alvorlighet", f.alvorlighet}});
    // Missing parts are filled in so that the types hold: an absent income or cost sum becomes 0,
    // a missing `virksomhet` gives two empty texts, a year without a namespace gives an empty
    // `navnerom`, and a draft without XML has `xmlTegn` 0. Only `organisasjonsnummer` becomes
    // null, which is why it alone is declared `tekst?`.
    Json ut = {
        {"inntektsaar", n.inntektsaar},
        {"sumDriftsinntekt", desimalJson(r.sumDriftsinntekt.value_or(0))},
        {"sumDriftskostnad", desimalJson(r.sumDriftskostnad.value_or(0))},
        {"aarsresultat", desimalJson(r.aarsresultat)},
        {"sumBalanseverdiForEiendel", desimalJson(b.sumBalanseverdiForEiendel)},
        {"sumGjeldOgEgenkapital", desimalJson(b.sumGjeldOgEgenkapital)},
        {"eiendeler", eiendeler},
        {"virksomhetstype", n.virksomhet ? n.virksomhet->virksomhetstype : ""},
        {"regnskapspliktstype", n.virksomhet ? n.virksomhet->regnskapspliktstype : ""},
        {"advarsler", u.bygg.advarsler},
        {"valideringFeil", funn},
        {"gyldig", u.validering.gyldig},
        {"navnerom", naeringsspesifikasjon::navneromForAar(n.inntektsaar).value_or("")},
        {"versjon", naeringsspesifikasjon::versjonForAar(n.inntektsaar)},
        {"xmlTegn", u.xml ? u.xml->size() : 0},
        {"filnavn", u.filnavn},
        {"organisasjonsnummer", u.organisasjonsnummer ? Json(*u.organisasjonsnummer) : Json()},
    };
    return ut;
}

}  // namespace

void skattemelding(Register& r) {
    // `beloep` and `kopi` carry the same post twice, once from the exact amount for display and
    // once in whole kroner for pasting.
    r.leggTilSvarform("Poster",
                      "{poster: [{nummer: tekst, navn: tekst, beskrivelse: tekst, beloep: tekst, kopi: tekst, "
                      "kategori: tekst}], antallHerreloese: heltall}");
    r.leggTilSvarform(
        "Forhaandsvis",
        "{inntektsaar: heltall, sumDriftsinntekt: tekst, sumDriftskostnad: tekst, aarsresultat: tekst, "
        "sumBalanseverdiForEiendel: tekst, sumGjeldOgEgenkapital: tekst, eiendeler: [{id: tekst, beskrivelse: tekst, "
        "anskaffelsesdato: tekst, bokfoertVerdi: tekst}], virksomhetstype: tekst, regnskapspliktstype: tekst, "
        "advarsler: [tekst], valideringFeil: [{felt: tekst, melding: tekst, alvorlighet: tekst}], gyldig: flagg, "
        "navnerom: tekst, versjon: tekst, xmlTegn: heltall, filnavn: tekst, organisasjonsnummer: tekst?}");
    // The preview's shape with `sti` in front; the two texts are kept in step by hand.
    r.leggTilSvarform(
        "SkattemeldingLagreXml",
        "{sti: tekst, inntektsaar: heltall, sumDriftsinntekt: tekst, sumDriftskostnad: tekst, aarsresultat: tekst, "
        "sumBalanseverdiForEiendel: tekst, sumGjeldOgEgenkapital: tekst, eiendeler: [{id: tekst, beskrivelse: tekst, "
        "anskaffelsesdato: tekst, bokfoertVerdi: tekst}], virksomhetstype: tekst, regnskapspliktstype: tekst, "
        "advarsler: [tekst], valideringFeil: [{felt: tekst, melding: tekst, alvorlighet: tekst}], gyldig: flagg, "
        "navnerom: tekst, versjon: tekst, xmlTegn: heltall, filnavn: tekst, organisasjonsnummer: tekst?}");
    // The posts come from the year's balances: Saldoberegner works them out and
    // beregnSkattemeldingPoster groups them. The count of vouchers without an account is asked for
    // separately, with the same year, so both halves of the reply speak of one year.
    r.leggTil("skattemelding.poster", "Poster", [](Okt& o, const Argumenter& a) {
        const int aar = lesAar(a);
        Json poster = Json::array();
        for (const auto& p :
             skatt::beregnSkattemeldingPoster(saldo::Saldoberegner(o.db(), o.klokke()).beregnSaldoer(aar)))
            poster.push_back({{"nummer", p.nummer},
                              {"navn", p.navn},
                              {"beskrivelse", p.beskrivelse},
                              {"beloep", data::oreJson(p.beloep)},
                              // Copied as plain whole kroner, rounded as the næringsspesifikasjon rounds:
                              // a pasted "−1 234" is no number to a form.
                              {"kopi", p.heleKroner.tekst()},
                              {"kategori", p.kategori}});
        return Json{{"poster", poster}, {"antallHerreloese", skatt::antallHerreloeseIAar(o.db(), o.klokke(), aar)}};
    });

    // Builds the same draft data as the save but takes no path, so this handler has no file to
    // name in its reply.
    r.leggTil("skattemelding.forhaandsvis", "Forhaandsvis", [](Okt& o, const Argumenter& a) {
        return forhaandsvisningJson(
            skatt::forhaandsvisNaeringsspesifikasjon(o.db(), o.klokke(), lesAar(a), a.tekst("foedselsnummer")));
    });

    r.leggTil("skattemelding.lagreXml", "SkattemeldingLagreXml", [](Okt& o, const Argumenter& a) {
        // The arguments are read and the path is cleared before the export is called, so a missing
        // argument or a refused path stops the command before any file is written.
        const int aar = lesAar(a);
        const std::string foedselsnummer = a.tekst("foedselsnummer");
        // From here on only the path returned by tillattSti is used, both for writing and in the
        // reply; passing the raw argument on would bypass the write permission.
        const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), a.tekst("sti"));
        Json ut = forhaandsvisningJson(skatt::lagreNaeringsspesifikasjon(o.db(), o.klokke(), aar, foedselsnummer, sti));
        // Added after the shared reply is built, since the preview has no path to report.
        ut["sti"] = sti;
        return ut;
    });
}

}  // namespace brakvo::commands
