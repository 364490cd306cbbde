/*
 * Writes a VAT return as XML text in one pass from top to bottom and builds the matching file
 * name. The model is only read: amounts pass through one rounding helper, absent optional values
 * are skipped, and each element is written the moment it is reached. The order of the calls is
 * therefore the order in the file.
 */
#include "formats/mva/MvaMeldingXml.h"

#include <sstream>

#include "grunn/XmlSkriver.h"

namespace brakvo::mva {
namespace {

// Whole kroner in plain digits, a leading minus when negative (R082).
std::string kroner(const grunn::Desimal& verdi) {
    // A half rounds upwards on both sides of zero: 2.5 becomes 3, while -2.5 becomes -2.
    return verdi.medDesimaler(0, grunn::Avrunding::HalvMotPlussUendelig);
}

// Serves both the lines and the whole return. Only an absent text drops the element; a present but
// empty one still opens it.
void merknad(grunn::XmlSkriver& x, const std::optional<std::string>& beskrivelse) {
    if (!beskrivelse) return;
    x.aapne("merknad");
    x.element("beskrivelse", *beskrivelse);
    x.lukk();
}

}  // namespace

std::string mvaMeldingTilXml(const MvaMelding& m) {
    std::ostringstream ut;
    grunn::XmlSkriver x(ut);
    x.aapne("mvaMeldingDto");
    x.navnerom(kMvaMeldingNavnerom);

    x.aapne("innsending");
    x.element("regnskapssystemsreferanse", m.regnskapssystemsreferanse);
    x.aapne("regnskapssystem");
    x.element("systemnavn", m.systemnavn);
    x.element("systemversjon", m.systemversjon);
    x.lukk();
    x.lukk();

    x.aapne("skattegrunnlagOgBeregnetSkatt");
    x.aapne("skattleggingsperiode");
    x.aapne("periode");
    x.element("skattleggingsperiodeToMaaneder", m.skattleggingsperiodeToMaaneder);
    x.lukk();
    x.element("aar", std::to_string(m.aar));
    x.lukk();
    x.element("fastsattMerverdiavgift", kroner(m.fastsattMerverdiavgift));
    // The schema's order: mvaKode, mvaKodeRegnskapsystem, grunnlag, sats, merverdiavgift, merknad.
    for (const MvaSpesifikasjonslinje& l : m.mvaSpesifikasjonslinje) {
        x.aapne("mvaSpesifikasjonslinje");
        x.element("mvaKode", l.mvaKode);
        x.element("mvaKodeRegnskapsystem", l.mvaKodeRegnskapsystem);
        // Zero is a value here: a present 0 is written, an absent base is not.
        if (l.grunnlag) x.element("grunnlag", kroner(*l.grunnlag));
        x.valgfritt("sats", l.sats);
        x.element("merverdiavgift", kroner(l.merverdiavgift));
        merknad(x, l.merknad);
        x.lukk();
    }
    x.lukk();

    // Without a KID the element stays empty, as an opening and a closing line.
    x.aapne("betalingsinformasjon");
    x.valgfritt("kundeIdentifikasjonsnummer", m.kundeIdentifikasjonsnummer);
    x.lukkMedSluttagg();

    x.aapne("skattepliktig");
    x.element("organisasjonsnummer", m.organisasjonsnummer);
    x.lukk();

    x.element("meldingskategori", m.meldingskategori);
    merknad(x, m.merknad);
    // The root is still open here, and the text is fetched only after the writer has finished.
    x.ferdig();
    return ut.str();
}

// The term is not padded, so term 1 of 2025 ends in "-2025-T1.xml".
std::string mvaMeldingFilnavn(const std::string& organisasjonsnummer, int aar, int termin) {
    return "mva-melding-" + organisasjonsnummer + "-" + std::to_string(aar) + "-T" + std::to_string(termin) + ".xml";
}

}  // namespace brakvo::mva
