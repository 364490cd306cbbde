/*
 * Turns one income year's næringsspesifikasjon into XML text. The entry function first refuses a
 * model it cannot write, then passes one writer through a helper for each section: income
 * statement, balance sheet, assets, computed income and business data. All helpers append to the
 * same stream, so their order, and the order of the calls within them, is the order of the
 * elements in the file. Each helper must close what it opens, otherwise the sections after it end
 * up nested inside it.
 */
#include "formats/naeringsspesifikasjon/NaeringsspesifikasjonXml.h"

#include <sstream>

#include "formats/naeringsspesifikasjon/Kodelister.h"
#include "grunn/XmlSkriver.h"

namespace brakvo::naeringsspesifikasjon {
using grunn::Desimal;
namespace {

// Whole kroner in plain digits with a leading minus; a half goes towards +∞.
std::string kroner(const Desimal& d) { return d.medDesimaler(0, grunn::Avrunding::HalvMotPlussUendelig); }

// Adds the schema's wrapped values to the plain XML writer. It holds a reference and no state of
// its own, so calls through it and calls straight to the underlying writer can be mixed, as the
// entry function does. The underlying writer must outlive it.
class Skriver {
public:
    explicit Skriver(grunn::XmlSkriver& x) : x_(x) {}

    void aapne(std::string_view navn) { x_.aapne(navn); }
    void lukk() { x_.lukk(); }
    void tekst(std::string_view navn, std::string_view verdi) { x_.element(navn, verdi); }

    // <navn><beloep><beloep>n</beloep></beloep></navn>
    void beloep(std::string_view navn, const Desimal& d) {
        x_.aapne(navn);
        x_.aapne("beloep");
        x_.element("beloep", kroner(d));
        x_.lukk();
        x_.lukk();
    }
    // Gives <navn><innkapsling>verdi</innkapsling></navn>. Some values are wrapped in an element
    // of their own name, so passing the same name twice, as for "virksomhetstype", is intended.
    void innkapslet(std::string_view navn, std::string_view innkapsling, std::string_view verdi) {
        x_.aapne(navn);
        x_.element(innkapsling, verdi);
        x_.lukk();
    }

private:
    grunn::XmlSkriver& x_;
};

// An income or cost entry: amount, id, type.
void resultatposter(Skriver& s, std::string_view liste, std::string_view element, const std::vector<Post>& poster) {
    // Without entries the list element is left out altogether, so callers can pass every list
    // without testing it first.
    if (poster.empty()) return;
    s.aapne(liste);
    for (const Post& p : poster) {
        s.aapne(element);
        s.beloep("beloep", p.beloep);
        s.tekst("id", p.id);
        s.innkapslet("type", "resultatOgBalanseregnskapstype", p.type);
        s.lukk();
    }
    s.lukk();
}

// A balance entry: id, amount, type.
void balanseposter(Skriver& s, std::string_view liste, std::string_view element, const std::vector<Post>& poster) {
    // Kept apart from resultatposter() because id and amount change places; merging the two would
    // put one kind of entry in the wrong order.
    if (poster.empty()) return;
    s.aapne(liste);
    for (const Post& p : poster) {
        s.aapne(element);
        s.tekst("id", p.id);
        s.beloep("beloep", p.beloep);
        s.innkapslet("type", "resultatOgBalanseregnskapstype", p.type);
        s.lukk();
    }
    s.lukk();
}

// Adds the amounts as they stand, and the total is rounded only when it is written. The entries
// must therefore already be whole kroner for the total to match them: two entries of 0.5 would
// each be written as 1, but their sum also as 1. An empty list gives the starting value of
// Desimal.
Desimal sum(const std::vector<Post>& poster) {
    Desimal s;
    for (const Post& p : poster) s += p.beloep;
    return s;
}

void resultatregnskap(Skriver& s, const Resultatregnskap& r) {
    s.aapne("resultatregnskap");
    // The group is opened only when one of its lists has entries, since resultatposter() would
    // leave it empty otherwise. The sum inside comes from the model and is not recomputed here.
    if (!r.salgsinntekt.empty() || !r.annenDriftsinntekt.empty()) {
        s.aapne("driftsinntekt");
        if (r.sumDriftsinntekt) s.beloep("sumDriftsinntekt", *r.sumDriftsinntekt);
        resultatposter(s, "salgsinntekt", "inntekt", r.salgsinntekt);
        resultatposter(s, "annenDriftsinntekt", "inntekt", r.annenDriftsinntekt);
        s.lukk();
    }
    if (!r.varekostnad.empty() || !r.loennskostnad.empty() || !r.annenDriftskostnad.empty()) {
        s.aapne("driftskostnad");
        if (r.sumDriftskostnad) s.beloep("sumDriftskostnad", *r.sumDriftskostnad);
        resultatposter(s, "varekostnad", "kostnad", r.varekostnad);
        resultatposter(s, "loennskostnad", "kostnad", r.loennskostnad);
        resultatposter(s, "annenDriftskostnad", "kostnad", r.annenDriftskostnad);
        s.lukk();
    }
    // The financial items have no group around them: both sums come first, then both lists,
    // directly under the income statement.
    if (r.sumFinansinntekt) s.beloep("sumFinansinntekt", *r.sumFinansinntekt);
    if (r.sumFinanskostnad) s.beloep("sumFinanskostnad", *r.sumFinanskostnad);
    resultatposter(s, "finansinntekt", "inntekt", r.finansinntekt);
    resultatposter(s, "finanskostnad", "kostnad", r.finanskostnad);
    // Written in every case, also for a year without a single entry.
    s.beloep("aarsresultat", r.aarsresultat);
    s.lukk();
}

void balanseregnskap(Skriver& s, const Balanseregnskap& b) {
    s.aapne("balanseregnskap");
    if (!b.anleggsmiddel.empty()) {
        s.aapne("anleggsmiddel");
        // The totals of the two asset groups are added up here from the entries, unlike the sums
        // of the income statement, which the model brings along.
        s.beloep("sumBalanseverdiForAnleggsmiddel", sum(b.anleggsmiddel));
        balanseposter(s, "balanseverdiForAnleggsmiddel", "balanseverdi", b.anleggsmiddel);
        s.lukk();
    }
    if (!b.omloepsmiddel.empty()) {
        s.aapne("omloepsmiddel");
        s.beloep("sumBalanseverdiForOmloepsmiddel", sum(b.omloepsmiddel));
        balanseposter(s, "balanseverdiForOmloepsmiddel", "balanseverdi", b.omloepsmiddel);
        s.lukk();
    }
    if (!b.egenkapital.empty() || !b.langsiktigGjeld.empty() || !b.kortsiktigGjeld.empty()) {
        // The schema's order: long-term debt, short-term debt, equity. Their sums are derived by
        // the authority (and sit elsewhere in each version), so they are not written.
        s.aapne("gjeldOgEgenkapital");
        balanseposter(s, "langsiktigGjeld", "gjeld", b.langsiktigGjeld);
        balanseposter(s, "kortsiktigGjeld", "gjeld", b.kortsiktigGjeld);
        balanseposter(s, "egenkapital", "kapital", b.egenkapital);
        s.lukk();
    }
    // These two totals are taken from the model and written even when every list is empty. Nothing
    // here compares them with the entries or with each other.
    s.beloep("sumBalanseverdiForEiendel", b.sumBalanseverdiForEiendel);
    s.beloep("sumGjeldOgEgenkapital", b.sumGjeldOgEgenkapital);
    s.lukk();
}

void anleggsmidler(Skriver& s, const std::vector<LineaertAvskrevetAnleggsmiddel>& eiendeler) {
    if (eiendeler.empty()) return;
    s.aapne("spesifikasjonAvAnleggsmiddel");
    for (const auto& e : eiendeler) {
        s.aapne("lineaertavskrevetAnleggsmiddel");
        s.tekst("id", e.id);
        // The asset is identified by its description, or by its id when it has none, so the
        // element always has a source.
        s.innkapslet("objektidentifikator", "tekst", e.beskrivelse.empty() ? e.id : e.beskrivelse);
        // Keeps only the date of a timestamp: "2025-03-01T00:00:00" becomes "2025-03-01". Without
        // a T, find() gives npos and substr() keeps the whole text. An empty date drops the
        // element.
        if (!e.anskaffelsesdato.empty())
            s.innkapslet("ervervsdato", "dato", e.anskaffelsesdato.substr(0, e.anskaffelsesdato.find('T')));
        // Adds the year's depreciation back onto the book value: 80 000 left after 20 000 in
        // depreciation gives 100 000.
        s.beloep("inngaaendeVerdi", e.bokfoertVerdi + e.aaretsAvskrivning);
        s.beloep("anskaffelseskost", e.opprinneligKostpris);
        // The lifetime in years is derived from the yearly rate: 20 % gives 100 / 20 = 5, and
        // 33.33 % gives about 3.0003, written as 3. The test keeps a rate of 0, an asset without a
        // lifetime, from becoming a division by zero.
        if (e.avskrivningssatsIProsent.erPositiv())
            s.innkapslet("levetid", "heltall", (Desimal(100) / e.avskrivningssatsIProsent).medDesimaler(0));
        s.beloep("aaretsAvskrivning", e.aaretsAvskrivning);
        s.lukk();
    }
    s.lukk();
}

void beregnetInntekt(Skriver& s, const Naeringsspesifikasjon& n) {
    // Only the optional decides whether the section is written. If it is set but has no shares,
    // the section still comes out with its result.
    if (n.beregnetNaeringsinntekt) {
        s.aapne("beregnetNaeringsinntekt");
        for (const auto& f : n.beregnetNaeringsinntekt->fordeltBeregnetNaeringsinntekt) {
            s.aapne("fordeltBeregnetNaeringsinntektForPersonligSkattepliktigEllerSdf");
            s.tekst("id", f.id);
            // The same pair of identifiers is written under the personal income below. By default
            // both sides carry "p1" and "n1", which ties the two shares together, so a changed
            // identifier must be changed on both sides.
            s.innkapslet("identifikatorForFordeltBeregnetPersoninntekt", "tekst",
                         f.identifikatorForFordeltBeregnetPersoninntekt);
            s.innkapslet("identifikatorForFordeltBeregnetNaeringsinntekt", "tekst",
                         f.identifikatorForFordeltBeregnetNaeringsinntekt);
            s.innkapslet("naeringstype", "naeringstype", f.naeringstype);
            if (!f.naeringsbeskrivelse.empty()) s.innkapslet("naeringsbeskrivelse", "tekst", f.naeringsbeskrivelse);
            s.beloep("fordeltSkattemessigResultat", f.fordeltSkattemessigResultat);
            s.beloep("fordeltSkattemessigResultatEtterKorreksjon", f.fordeltSkattemessigResultatEtterKorreksjon);
            // A percentage, not kroner: kroner() would turn a share of 33.33 into 33.
            s.innkapslet("andelAvFordeltSkattemessigResultatTilordnetInnehaver", "prosent",
                         f.andelAvFordeltSkattemessigResultatTilordnetInnehaver.tekst());
            s.beloep("fordeltSkattemessigResultatEtterKorreksjonTilordnetInnehaver",
                     f.fordeltSkattemessigResultatEtterKorreksjonTilordnetInnehaver);
            s.lukk();
        }
        s.beloep("skattemessigResultat", n.beregnetNaeringsinntekt->skattemessigResultat);
        s.lukk();
    }
    if (n.beregnetPersoninntekt) {
        s.aapne("beregnetPersoninntekt");
        for (const auto& f : n.beregnetPersoninntekt->fordeltBeregnetPersoninntekt) {
            s.aapne("fordeltBeregnetPersoninntekt");
            s.tekst("id", f.id);
            s.innkapslet("identifikatorForFordeltBeregnetPersoninntekt", "tekst",
                         f.identifikatorForFordeltBeregnetPersoninntekt);
            s.innkapslet("identifikatorForFordeltBeregnetNaeringsinntekt", "tekst",
                         f.identifikatorForFordeltBeregnetNaeringsinntekt);
            s.beloep("aaretsBeregnedePersoninntektFoerFordelingOgSamordning",
                     f.aaretsBeregnedePersoninntektFoerFordelingOgSamordning);
            s.innkapslet("andelAvPersoninntektTilordnetInnehaver", "prosent",
                         f.andelAvPersoninntektTilordnetInnehaver.tekst());
            s.beloep("aaretsBeregnedePersoninntektFoerFordelingOgSamordningTilordnetInnehaver",
                     f.aaretsBeregnedePersoninntektFoerFordelingOgSamordningTilordnetInnehaver);
            s.lukk();
        }
        s.lukk();
    }
}

void virksomhet(Skriver& s, const Virksomhet& v) {
    s.aapne("virksomhet");
    s.innkapslet("regnskapspliktstype", "regnskapspliktstype", v.regnskapspliktstype);
    s.aapne("regnskapsperiode");
    // Both dates are written as they stand, without the cut at T that the acquisition dates get,
    // so the model must hold plain dates.
    s.innkapslet("start", "dato", v.regnskapsperiodeStart);
    s.innkapslet("slutt", "dato", v.regnskapsperiodeSlutt);
    s.lukk();
    s.innkapslet("virksomhetstype", "virksomhetstype", v.virksomhetstype);
    // A rule type outside the year's list would make the filing fail; it is left out instead.
    if (v.regeltypeForAarsregnskap && erRegeltypeForAarsregnskap(*v.regeltypeForAarsregnskap))
        s.innkapslet("regeltypeForAarsregnskap", "regeltypeForAarsregnskap", *v.regeltypeForAarsregnskap);
    s.lukk();
}

}  // namespace

std::string naeringsspesifikasjonTilXml(const Naeringsspesifikasjon& n) {
    // Both checks come before any writing, so a refused model gives an exception and no
    // half-finished text. The year is tested first and is the error reported when both fail.
    const auto navnerom = navneromForAar(n.inntektsaar);
    if (!navnerom) throw grunn::BrakvoFeil(ustottetInntektsaar(n.inntektsaar), "ugyldig_aar");
    // The schema requires the business data; a model without it gets no file.
    if (!n.virksomhet) throw grunn::BrakvoFeil("Mangler virksomhetsdata", "mangler_virksomhet");
    std::ostringstream ut;
    // Each object refers to the one before it: `s` writes through `x`, and `x` into `ut`. They
    // must be declared in this order.
    grunn::XmlSkriver x(ut);
    Skriver s(x);
    x.aapne("naeringsspesifikasjon");
    x.navnerom(*navnerom);
    s.tekst("partsreferanse", n.partsreferanse);
    s.tekst("inntektsaar", std::to_string(n.inntektsaar));
    resultatregnskap(s, n.resultatregnskap);
    balanseregnskap(s, n.balanseregnskap);
    anleggsmidler(s, n.spesifikasjonAvAnleggsmiddel);
    beregnetInntekt(s, n);
    virksomhet(s, *n.virksomhet);
    // Spelled out as words, since std::to_string() would turn the flag into 1 or 0.
    s.tekst("skalBekreftesAvRevisor", n.skalBekreftesAvRevisor ? "true" : "false");
    // Must come before the text is fetched; the root element has no lukk() of its own.
    x.ferdig();
    return ut.str();
}

// The year is not checked here, so a name can be made even for a year that gets no file.
std::string naeringsspesifikasjonFilnavn(int inntektsaar) {
    return "naeringsspesifikasjon-" + std::to_string(inntektsaar) + ".xml";
}

}  // namespace brakvo::naeringsspesifikasjon
