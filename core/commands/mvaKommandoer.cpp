// The VAT report's commands: the code table, the terms, the screen's figures, and the VAT return
// checked before the save dialog and then written to the chosen file.
#include "app/Stitekst.h"
#include "app/Skrivetilgang.h"
#include "commands/Kommandoregister.h"
#include "data/poster/JsonVerdier.h"
#include "domain/mva/MvaAvstemming.h"
#include "domain/mva/MvaEksport.h"
#include "domain/mva/MvaRapport.h"
#include "regler/mva/MvaKoder.h"
#include "regler/mva/Terminer.h"

namespace brakvo::commands {
namespace {

using data::desimalJson;

// Year and term as plain ints, the form the domain calls take them in. The handlers for the
// report, the return data and the file get theirs from lesAarOgTermin, so a pair they unpack has
// been through the check.
struct AarOgTermin {
    int aar;
    int termin;
};

AarOgTermin lesAarOgTermin(const Argumenter& a) {
    const std::int64_t aar = a.heltall("aar");
    // Both numbers are read before either is judged, and the check sees them before the narrowing
    // below. Cast first, a term of 4294967297 would turn into 1. The check's outcome is not looked
    // at here, so a refusal can only arrive as an exception.
    const std::int64_t termin = a.heltall("termin");
    mva::sjekkAarOgTermin(aar, termin);
    return {static_cast<int>(aar), static_cast<int>(termin)};
}

// Used both for the list of terms and for the term inside the report, so a key changed here has to
// change in the "Terminer" and the "Rapport" form.
Json terminJson(const mva::Termin& t) {
    return {{"termin", t.termin}, {"navn", t.navn}, {"fra", t.fra}, {"til", t.til}, {"frist", t.frist}};
}

Json oppgjorLinjer(const std::vector<regler::MvaOppgjorLinje>& linjer) {
    // Starting from an empty array makes a term without lines come out as [], not null, which is
    // what the form declares for both sides of the settlement.
    Json ut = Json::array();
    for (const auto& l : linjer)
        ut.push_back({{"kontoNr", l.kontoNr}, {"kontoNavn", l.kontoNavn}, {"sum", data::oreJson(l.sum)}});
    return ut;
}

// Serves the on-screen check and the return data alike, so the two show the same lines with the
// same keys.
Json spesifikasjonslinjerJson(const std::vector<mva::MvaSpesifikasjonslinje>& linjer) {
    Json ut = Json::array();
    // The same elements as the file: grunnlag and sats only where the code's rules want them.
    for (const auto& l : linjer) {
        Json linje = {{"mvaKode", l.mvaKode}, {"mvaKodeRegnskapsystem", l.mvaKodeRegnskapsystem}};
        // A value that is not set leaves its key out altogether. A reader must test whether
        // grunnlag, sats or merknad exists, not whether it is null; the form allows for this by
        // declaring the lines as free JSON.
        if (l.grunnlag) linje["grunnlag"] = desimalJson(*l.grunnlag);
        if (l.sats) linje["sats"] = *l.sats;
        linje["merverdiavgift"] = desimalJson(l.merverdiavgift);
        if (l.merknad) linje["merknad"] = {{"beskrivelse", *l.merknad}};
        ut.push_back(std::move(linje));
    }
    return ut;
}

// Hands over the differences as the domain worked them out; nothing is subtracted or summed here.
// The keys must match the first of the two shapes that the "Rapport" form gives for avstemming.
Json avstemmingJson(const mva::MvaAvstemming& a) {
    Json bilag = Json::array();
    for (const auto& b : a.bilag)
        bilag.push_back({{"id", b.id},
                         {"nummer", b.nummer},
                         {"dato", b.dato},
                         {"beskrivelse", b.beskrivelse},
                         {"kodet", data::oreJson(b.mva.kodet)},
                         {"postert", data::oreJson(b.mva.postert)},
                         {"differanse", data::oreJson(b.mva.differanse)},
                         {"annetRegnskapsaar", b.annetRegnskapsaar}});
    return {{"linjer", spesifikasjonslinjerJson(a.melding.linjer)},
            {"fastsattMerverdiavgift", desimalJson(a.melding.fastsattMerverdiavgift)},
            {"ukjenteMvaKoder", a.ukjenteMvaKoder},
            {"mvaKontoer", data::oreJson(a.mvaKontoer)},
            {"differanse", data::oreJson(a.differanse)},
            {"bilag", bilag}};
}

// Turns the flat return into the nested form the page reads. It has no part in writing the file:
// mva.lagreXml leaves that to lagreMvaMelding, so a field changed here alters what the page gets,
// not what is saved.
Json meldingJson(const mva::MvaMelding& m) {
    const Json linjer = spesifikasjonslinjerJson(m.mvaSpesifikasjonslinje);
    Json j = {
        {"innsending",
         {{"regnskapssystemsreferanse", m.regnskapssystemsreferanse},
          {"regnskapssystem", {{"systemnavn", m.systemnavn}, {"systemversjon", m.systemversjon}}}}},
        {"skattegrunnlagOgBeregnetSkatt",
         {{"skattleggingsperiode",
           {{"periode", {{"skattleggingsperiodeToMaaneder", m.skattleggingsperiodeToMaaneder}}}, {"aar", m.aar}}},
          {"fastsattMerverdiavgift", desimalJson(m.fastsattMerverdiavgift)},
          {"mvaSpesifikasjonslinje", linjer}}},
        {"betalingsinformasjon", Json::object()},
        {"skattepliktig", {{"organisasjonsnummer", m.organisasjonsnummer}}},
        {"meldingskategori", m.meldingskategori},
    };
    // The payment part was created as an empty object above, so without an identification number
    // it still goes out as {}. The remark below is different: unset, its key is missing.
    if (m.kundeIdentifikasjonsnummer)
        j["betalingsinformasjon"]["kundeIdentifikasjonsnummer"] = *m.kundeIdentifikasjonsnummer;
    if (m.merknad) j["merknad"] = {{"beskrivelse", *m.merknad}};
    return j;
}

// The part that two replies have in common. Each handler adds its own key to the object it gets
// back: melding for the return data, sti for the saved file. Unknown codes are passed on to the
// page and stop nothing here.
Json eksportJson(const mva::MvaEksport& e) {
    return {{"terminNavn", e.terminNavn},
            {"filnavn", e.filnavn},
            {"antallBilag", e.bygg.antallBilag},
            {"antallLinjer", e.bygg.antallLinjer},
            {"ukjenteMvaKoder", e.bygg.ukjenteMvaKoder}};
}

// What the file will file against the VAT accounts. Books the return cannot be made from (a line
// that does not read whole) still show their accounts, with the reason the check is missing.
Json avstemming(Okt& o, int aar, int termin, const mva::MvaRapport& r) {
    try {
        // The amount passed in is aaBetale as the settlement has it, not the one rounded to two
        // decimals for the card.
        return avstemmingJson(mva::avstemMva(o.db(), o.klokke(), aar, termin, r.oppgjor.aaBetale));
    } catch (const grunn::BrakvoFeil& f) {
        // Only a BrakvoFeil becomes a reason on the screen, with the rest of the report intact.
        // Any other exception passes through and ends the whole command.
        return Json{{"feil", f.what()}};
    }
}

}  // namespace

// The form strings describe in text what the handlers build in code, so a key added, renamed or
// dropped in one has to follow in the other.
void mva(Register& r) {
    r.leggTilSvarform("Koder", "[{kode: heltall, sats: tekst, retning: tekst, navn: tekst, standardTaxCode: tekst}]");
    r.leggTilSvarform("Terminer", "[{termin: heltall, navn: tekst, fra: tekst, til: tekst, frist: tekst}]");
    r.leggTilSvarform(
        "Rapport",
        "{termin: {termin: heltall, navn: tekst, fra: tekst, til: tekst, frist: tekst}, utgaende: [{kontoNr: heltall, "
        "kontoNavn: tekst, sum: tekst}], inngaende: [{kontoNr: heltall, kontoNavn: tekst, sum: tekst}], sumUtgaende: "
        "tekst, sumInngaende: tekst, aaBetale: tekst, tilGode: flagg, differanse: tekst, avgiftspliktigOmsetning: "
        "tekst, omsetningUtenfor: tekst, totalOmsetning: tekst, avstemming: {linjer: [{*: json}], "
        "fastsattMerverdiavgift: tekst, ukjenteMvaKoder: [heltall], mvaKontoer: tekst, differanse: tekst, bilag: [{id: "
        "heltall, nummer: tekst, dato: tekst, beskrivelse: tekst, kodet: tekst, postert: tekst, differanse: tekst, "
        "annetRegnskapsaar: flagg}]} | {feil: tekst}}");
    r.leggTilSvarform("Meldingsdata",
                      "{melding: {*: json}, terminNavn: tekst, filnavn: tekst, antallBilag: heltall, antallLinjer: "
                      "heltall, ukjenteMvaKoder: [heltall]}");
    r.leggTilSvarform("LagreXml",
                      "{sti: tekst, terminNavn: tekst, filnavn: tekst, antallBilag: heltall, antallLinjer: heltall, "
                      "ukjenteMvaKoder: [heltall]}");
    r.leggTil("mva.koder", "Koder", [](Okt&, const Argumenter&) {
        Json ut = Json::array();
        for (int nr : mva::mvaKodeNumre()) {
            // Dereferenced without a test because the number comes from the code list itself. This
            // holds as long as every number in mvaKodeNumre can be looked up.
            const auto k = *mva::finnMvaKode(nr);
            ut.push_back({{"kode", k.kode},
                          {"sats", desimalJson(k.sats)},
                          {"retning", mva::retningTekst(k.retning)},
                          {"navn", k.navn},
                          {"standardTaxCode", k.standardTaxCode}});
        }
        return ut;
    });

    r.leggTil("mva.terminer", "Terminer", [](Okt&, const Argumenter& a) {
        const std::int64_t aar = a.heltall("aar");
        // The list needs no term from the page, so a fixed 1 fills the shared check's second
        // argument and the year is what gets judged, before it is cast to int.
        mva::sjekkAarOgTermin(aar, 1);
        Json ut = Json::array();
        for (const auto& t : mva::PERIODER_2MND(static_cast<int>(aar))) ut.push_back(terminJson(t));
        return ut;
    });

    r.leggTil("mva.rapport", "Rapport", [](Okt& o, const Argumenter& a) {
        const auto [aar, termin] = lesAarOgTermin(a);
        // The accounts and the return they are checked against from one state of the books.
        db::Lesetransaksjon les(o.db());
        // Inside this handler r is the report; it hides the register of the same name, which the
        // lambda does not capture.
        const mva::MvaRapport r = mva::lagMvaRapport(o.db(), aar, termin);
        // The card's sign follows the amount as shown, so a sub-øre refund never reads "Til gode 0,00".
        const grunn::Desimal diff = r.oppgjor.aaBetale.avrund(2);
        // Three fields come from the rounded diff and must stay in step: for -1250.40, aaBetale
        // keeps the minus, tilGode is true and differanse is 1250.40 without a sign.
        Json ut = {{"termin", terminJson(r.termin)},
                   {"utgaende", oppgjorLinjer(r.oppgjor.utgaende)},
                   {"inngaende", oppgjorLinjer(r.oppgjor.inngaende)},
                   {"sumUtgaende", data::oreJson(r.oppgjor.sumUtgaende)},
                   {"sumInngaende", data::oreJson(r.oppgjor.sumInngaende)},
                   {"aaBetale", desimalJson(diff)},
                   {"tilGode", diff.erNegativ()},
                   {"differanse", data::oreJson(diff.abs())},
                   {"avgiftspliktigOmsetning", data::oreJson(r.avgiftspliktigOmsetning)},
                   {"omsetningUtenfor", data::oreJson(r.omsetningUtenfor)},
                   {"totalOmsetning", data::oreJson(r.totalOmsetning)}};
        // Runs while the read transaction is still open. Moved out of its scope, the check could
        // see other books than the accounts above it.
        ut["avstemming"] = avstemming(o, aar, termin, r);
        return ut;
    });

    r.leggTil("mva.meldingsdata", "Meldingsdata", [](Okt& o, const Argumenter& a) {
        const auto [aar, termin] = lesAarOgTermin(a);
        const mva::MvaEksport e = mva::forberedMvaEksport(o.db(), o.klokke(), aar, termin);
        Json ut = eksportJson(e);
        ut["melding"] = meldingJson(e.bygg.melding);
        return ut;
    });

    r.leggTil("mva.lagreXml", "LagreXml", [](Okt& o, const Argumenter& a) {
        const auto [aar, termin] = lesAarOgTermin(a);
        // The path is settled before the export starts, so a refusal leaves no file behind. From
        // here on the returned path is used, both for writing and in the reply, never the page's
        // own text.
        const std::string sti = app::tillattSti(o.kontekst().skrivetilgang(), a.tekst("sti"));
        // The books, year and term go in again, and nothing the page received from
        // mva.meldingsdata is used. The file therefore reflects the books at the moment of saving.
        Json ut = eksportJson(mva::lagreMvaMelding(o.db(), o.klokke(), aar, termin, sti));
        ut["sti"] = sti;
        return ut;
    });
}

}  // namespace brakvo::commands
