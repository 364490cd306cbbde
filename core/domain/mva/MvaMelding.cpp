/*
 * Turns a term's exact totals per VAT code into the message object with amounts in whole kroner.
 * byggMvaMelding gathers the totals and counts from the vouchers and hands them to lagMvaMelding,
 * which checks the organisation number and category and fills in the header fields. The lines and
 * their total come from meldingslinjer, which needs neither company nor category, so avstemMva can
 * call it on its own and get the same figures as the file. Input that is refused leaves as a
 * BrakvoFeil, before any message is returned.
 */
#include "domain/mva/MvaMelding.h"

#include <algorithm>
#include <array>

#include "domain/mva/TerminensBilag.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "grunn/XmlSkriver.h"
#include "regler/mva/Terminer.h"

namespace brakvo::mva {
namespace {

constexpr std::size_t kMaksTegn = 4000;  // the format's longest text
constexpr std::array<const char*, 5> kKategorier{"alminnelig", "primaernaering", "kompensasjon", "omvendtAvgiftsplikt",
                                                 "eHandel"};

// Drops what XML cannot carry and cuts the text after the format's maximum number of characters.
std::string skjemaTekst(const std::string& tekst) {
    std::string ut;
    std::size_t tegn = 0;
    for (unsigned char c : grunn::xmlGyldigTekst(tekst)) {
        // A UTF-8 continuation byte has the form 10xxxxxx, so only lead bytes are counted. "å"
        // takes two bytes but counts once, and the loop stops at the lead byte of character 4001,
        // which never splits a character.
        const bool nyttTegn = (c & 0xC0) != 0x80;
        if (nyttTegn && ++tegn > kMaksTegn) break;
        ut.push_back(static_cast<char>(c));
    }
    return ut;
}

// One line of the return as its code's rules want it.
MvaSpesifikasjonslinje spesifikasjonslinje(const BeregnetMvaLinje& l) {
    const auto form = meldingsform(l.safTMvaKode);
    const bool utgaaende = l.retning == Retning::Utgaaende;
    // The code must have a form that allows this direction; a code without a form is refused the
    // same way. One such line stops the whole return.
    if (!form || !(utgaaende ? form->utgaaende : form->inngaaende))
        throw grunn::BrakvoFeil("MVA-kode " + l.safTMvaKode + " kan ikke føres som " +
                                    (utgaaende ? "utgående" : "inngående") + " avgift i MVA-meldingen.",
                                "ugyldig_mva_kode");
    MvaSpesifikasjonslinje s{l.safTMvaKode, skjemaTekst(l.beskrivelse),   std::nullopt,
                             std::nullopt,  heleKroner(l.merverdiavgift), std::nullopt};
    // The sign test below dereferences the basis for output VAT, so medGrunnlagOgSats has to hold
    // for that direction.
    if (medGrunnlagOgSats(l.retning)) {
        s.grunnlag = heleKroner(l.grunnlag);
        s.sats = satsTekst(l.sats);
    }
    // Output VAT is positive on a positive basis; a deduction is negative.
    const bool motsattFortegn = utgaaende ? s.grunnlag->erNegativ() : s.merverdiavgift.erPositiv();
    // The sign is read from the rounded amounts: a deduction total of +0.50 has become 1 here and
    // gets the remark.
    if (motsattFortegn) s.merknad = kMerknadMotsattFortegn;
    return s;
}

// An empty text gives no value, just like one that was not given.
std::optional<std::string> valgfriTekst(const std::optional<std::string>& t) {
    if (!t || t->empty()) return std::nullopt;
    return skjemaTekst(*t);
}

bool erOrganisasjonsnummer(const std::string& s) {
    return s.size() == 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Halves go up whatever the sign: 2.50 becomes 3, but −2.50 becomes −2.
grunn::Desimal heleKroner(const grunn::Desimal& beloep) {
    return beloep.avrund(0, grunn::Avrunding::HalvMotPlussUendelig);
}

Meldingslinjer meldingslinjer(const std::vector<BeregnetMvaLinje>& linjer) {
    // Each amount is rounded on its own, and the total is the sum of the rounded lines, so the
    // file always adds up (R018).
    Meldingslinjer ut;
    for (const BeregnetMvaLinje& l : linjer) {
        MvaSpesifikasjonslinje s = spesifikasjonslinje(l);
        // Output VAT of 100.50 and a deduction of −50.50 become 101 and −50, so the total is 51
        // although the exact sum is 50.
        ut.fastsattMerverdiavgift += s.merverdiavgift;
        ut.linjer.push_back(std::move(s));
    }
    return ut;
}

MvaMelding lagMvaMelding(const std::string& organisasjonsnummer, int aar, int termin,
                         const std::vector<BeregnetMvaLinje>& linjer, const std::string& appVersjon,
                         grunn::klokke::Tidspunkt laget, const MeldingValg& valg) {
    const Termin t = terminAv(aar, termin);
    if (!erOrganisasjonsnummer(organisasjonsnummer))
        throw grunn::BrakvoFeil("Organisasjonsnummer mangler eller er ugyldig.", "ugyldig_organisasjonsnummer");
    // The default is filled in before the check, so it must itself stay in kKategorier.
    const std::string kategori = valg.meldingskategori.value_or("alminnelig");
    if (std::find(kKategorier.begin(), kKategorier.end(), kategori) == kKategorier.end())
        throw grunn::BrakvoFeil("Ugyldig meldingskategori: \"" + kategori + "\".", "ugyldig_meldingskategori");

    MvaMelding m;
    // The milliseconds keep references apart when the same term is built at different moments.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(laget.time_since_epoch()).count();
    m.regnskapssystemsreferanse =
        "Brakvo-" + std::to_string(aar) + "-T" + std::to_string(termin) + "-" + std::to_string(ms);
    m.systemnavn = "Brakvo";
    m.systemversjon = skjemaTekst(appVersjon);
    m.skattleggingsperiodeToMaaneder = t.etikett;
    m.aar = aar;
    Meldingslinjer ml = meldingslinjer(linjer);
    m.fastsattMerverdiavgift = ml.fastsattMerverdiavgift;
    m.mvaSpesifikasjonslinje = std::move(ml.linjer);
    m.kundeIdentifikasjonsnummer = valgfriTekst(valg.kid);
    m.organisasjonsnummer = organisasjonsnummer;
    m.meldingskategori = kategori;
    m.merknad = valgfriTekst(valg.merknad);
    return m;
}

MvaMeldingBygg byggMvaMelding(const std::string& organisasjonsnummer, int aar, int termin,
                              const std::vector<data::Bilag>& bilag, const std::vector<data::Bilagslinje>& bilagslinjer,
                              const std::string& appVersjon, grunn::klokke::Tidspunkt laget, const MeldingValg& valg) {
    const MvaPerKode perKode = mvaPerKode(aar, termin, bilag, bilagslinjer);
    const std::set<std::int64_t> ider = terminensBilag(aar, termin, bilag);

    MvaMeldingBygg bygg;
    // Counts the term's posted vouchers whether or not they have coded lines.
    bygg.antallBilag = static_cast<int>(ider.size());
    // May be higher than the number of lines behind the totals. forberedMvaEksport refuses a term
    // only when this is 0, so a term whose coded lines all have a zero basis still gives a
    // message, with no lines in it.
    bygg.antallLinjer =
        static_cast<int>(std::count_if(bilagslinjer.begin(), bilagslinjer.end(), [&](const data::Bilagslinje& l) {
            return l.mvaKode != 0 && ider.contains(l.bilagId);
        }));
    bygg.melding = lagMvaMelding(organisasjonsnummer, aar, termin, perKode.linjer, appVersjon, laget, valg);
    bygg.ukjenteMvaKoder = perKode.ukjenteMvaKoder;
    return bygg;
}

}  // namespace brakvo::mva
