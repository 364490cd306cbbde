// Core commands of the accounting rules: the tables the screens show (labels, trades, presets,
// rates) and the calculations they need (due dates, depreciation and accrual plans, invoice
// sums, VAT settlement), so the page never keeps a copy of a rule.
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"
#include "regler/Avskrivning.h"
#include "regler/Bransjer.h"
#include "regler/Fakturalinje.h"
#include "regler/Forfall.h"
#include "regler/Kontoklasser.h"
#include "regler/MvaKontoer.h"
#include "regler/Periodisering.h"
#include "regler/Satser.h"
#include "regler/Statuser.h"

namespace brakvo::commands {
namespace {

namespace r = brakvo::regler;

// Copies each view into a string, so the JSON owns its text. Starting from an array makes an empty
// list come out as [] and not as null.
Json tekster(std::span<const std::string_view> liste) {
    Json ut = Json::array();
    for (auto s : liste) ut.push_back(std::string(s));
    return ut;
}

// Keeps the order of the table, so the screen can show the choices in the order the rules list
// them.
Json etiketter(std::span<const r::Etikett> tabell) {
    Json ut = Json::array();
    for (const auto& e : tabell) ut.push_back({{"verdi", e.verdi}, {"tekst", e.tekst}});
    return ut;
}

// Like etiketter, but each entry also carries its number of months, as a JSON number and not as
// text.
Json frekvenser(std::span<const r::Frekvens> tabell) {
    Json ut = Json::array();
    for (const auto& f : tabell) ut.push_back({{"verdi", f.verdi}, {"navn", f.navn}, {"maaneder", f.maaneder}});
    return ut;
}

// JSON object keys must be text, so the year is written out: an entry for 2026 gets the key
// "2026". The amounts cross as decimal text, which spares them a trip through floating point. An
// empty table gives {}.
Json aarstabell(const r::Aarstabell& t) {
    Json ut = Json::object();
    for (const auto& [aar, beloep] : t) ut[std::to_string(aar)] = beloep.tekst();
    return ut;
}

// Used both for each year in tabeller and for the single year in satserForAar, so a changed field
// name here must be changed in both answer forms registered in regler.
Json diett(const r::DiettSatser& s) {
    return {{"medOvernatting", s.medOvernatting.tekst()},
            {"dagsdiettKort", s.dagsdiettKort.tekst()},
            {"dagsdiettLang", s.dagsdiettLang.tekst()}};
}

// Gathers the rule tables into one answer. The key names and nesting must agree with the form
// "Tabeller", which is written by hand in regler.
Json tabeller() {
    Json klasser = Json::array();
    // Pairs each class number with the name the screen knows it by. A class reaches the screen's
    // list only if it has a line here.
    const std::pair<const char*, int> navn[] = {{"EIENDELER", r::Kontoklasser::EIENDELER},
                                                {"EGENKAPITAL_GJELD", r::Kontoklasser::EGENKAPITAL_GJELD},
                                                {"SALGSINNTEKT", r::Kontoklasser::SALGSINNTEKT},
                                                {"VAREKOSTNAD", r::Kontoklasser::VAREKOSTNAD},
                                                {"LONN", r::Kontoklasser::LONN},
                                                {"ANNEN_DRIFTSKOSTNAD", r::Kontoklasser::ANNEN_DRIFTSKOSTNAD},
                                                {"ANNEN_DRIFTSKOSTNAD_2", r::Kontoklasser::ANNEN_DRIFTSKOSTNAD_2},
                                                {"FINANS", r::Kontoklasser::FINANS}};
    // The label comes from the same lookup as the command regler.klasseNavn, so the list and the
    // command give the same name for a number.
    for (auto [n, v] : navn) klasser.push_back({{"navn", n}, {"verdi", v}, {"etikett", r::klasseNavn(v)}});

    Json bransjer = Json::array();
    for (const auto& b : r::BRANSJE_INFO())
        bransjer.push_back({{"noekkel", b.noekkel},
                            {"navn", b.navn},
                            {"beskrivelse", b.beskrivelse},
                            {"emoji", b.emoji},
                            {"synligeSeksjoner", tekster(b.synligeSeksjoner)}});
    Json presets = Json::array();
    for (const auto& p : r::PRESETS())
        presets.push_back({{"noekkel", p.noekkel},
                           {"navn", p.navn},
                           {"beskrivelse", p.beskrivelse},
                           {"seksjoner", tekster(p.seksjoner)}});

    // One level deeper than the other rate tables: each year holds an object of three rates, so
    // aarstabell cannot be used.
    Json diettSatser = Json::object();
    for (const auto& [aar, s] : r::DIETT_SATSER()) diettSatser[std::to_string(aar)] = diett(s);

    // The JSON library reads a braced list as an object only when every element is a pair that
    // starts with text. One entry of another shape would turn the whole level into an array, so
    // keep each line as a key and a value.
    return {
        {"kontoklasser", klasser},
        {"klasseNavnAnnet", r::klasseNavn(0)},
        {"prosjektStatus", etiketter(r::ProsjektStatusVisning())},
        {"tilbudStatus", etiketter(r::TilbudStatusVisning())},
        {"fakturaStatus", etiketter(r::FakturaStatusVisning())},
        {"fakturaFrekvenser", frekvenser(r::fakturaFrekvenser())},
        {"fastKostnadFrekvenser", frekvenser(r::fastKostnadFrekvenser())},
        {"bransjer", bransjer},
        {"presets", presets},
        {"satser",
         {{"statensKmSats", aarstabell(r::STATENS_KM_SATS())},
          {"hjemmekontorStandard", aarstabell(r::HJEMMEKONTOR_STANDARD())},
          {"elektroniskKommunikasjonMax", aarstabell(r::ELEKTRONISK_KOMMUNIKASJON_MAX())},
          {"bevertningMaxPerPerson", aarstabell(r::BEVERTNING_MAX_PER_PERSON())},
          {"diettSatser", diettSatser}}},
        {"mvaKontoFra", r::MVA_KONTO_FRA},
        {"mvaKontoTil", r::MVA_KONTO_TIL},
        {"betalingsfristDager", {{"min", r::MIN_BETALINGSFRIST_DAGER}, {"maks", r::MAKS_BETALINGSFRIST_DAGER}}},
    };
}

// The year's rates with their fallbacks; a table without the year and without a fallback
// gives null.
Json satserForAar(int aar) {
    // Looks up exactly the year asked for and never borrows a neighbour's: a table that has 2025
    // but not 2026 gives null for 2026.
    auto fraTabell = [aar](const r::Aarstabell& t) {
        auto it = t.find(aar);
        return it == t.end() ? Json(nullptr) : Json(it->second.tekst());
    };
    // The mileage and diet rates come from functions that always hand back a value, while the last
    // three may be null. The form "SatserForAar" marks those three with a question mark.
    return {{"aar", aar},
            {"kmSats", r::gjeldendeKmSats(aar).tekst()},
            {"diett", diett(r::gjeldendeDiettSatser(aar))},
            {"hjemmekontorStandard", fraTabell(r::HJEMMEKONTOR_STANDARD())},
            {"elektroniskKommunikasjonMax", fraTabell(r::ELEKTRONISK_KOMMUNIKASJON_MAX())},
            {"bevertningMaxPerPerson", fraTabell(r::BEVERTNING_MAX_PER_PERSON())}};
}

// The purchase date is passed in and not read here, because one of the two callers has no such
// argument and gives empty text.
r::Avskrivningsgrunnlag eiendel(const Argumenter& a, const std::string& kjopDato) {
    return {a.desimal("kjopBeloep"), kjopDato, a.heltall<int>("levetidAar")};
}

// Reads every line before anything is summed, keeping the order of the list. An empty list reaches
// regnUtFaktura as an empty vector.
Json fakturaSummer(Okt&, const Argumenter& a) {
    std::vector<r::Linjegrunnlag> linjer;
    for (const Json& j : a.liste("linjer")) {
        // Wraps the element so its fields are read with the same typed readers as the top-level
        // arguments.
        const Argumenter l = a.under(j);
        // The values are placed by position, and all four are decimals. Swapping two of them would
        // still compile and give wrong sums, so the order must follow the fields of Linjegrunnlag.
        linjer.push_back(
            {l.desimal("antall"), l.desimal("prisPerEnhet"), l.desimal("rabattProsent"), l.desimal("mvaSats")});
    }
    return data::tilJson(r::regnUtFaktura(linjer));
}

// Built like fakturaSummer, with one element per account. Here debit and credit are the neighbours
// of the same type whose order the compiler cannot check.
Json mvaOppgjor(Okt&, const Argumenter& a) {
    std::vector<r::KontoSum> kontoer;
    for (const Json& j : a.liste("kontoer")) {
        const Argumenter k = a.under(j);
        kontoer.push_back(
            {k.heltall<int>("kontoNr"), k.tekst("kontoNavn"), k.desimal("sumDebet"), k.desimal("sumKredit")});
    }
    return data::tilJson(r::beregnMvaOppgjor(kontoer));
}

}  // namespace

// Registers the two answer forms and then the commands that use them. None of the commands touches
// the session, so the answers rest on the arguments and the rules alone. In this file r is the
// alias of the rules namespace, so the register goes by another name.
void regler(Register& tabell) {
    // Describes what tabeller returns, and must be edited together with it. The form {*: tekst}
    // stands for an object with free keys, here the years.
    tabell.leggTilSvarform(
        "Tabeller",
        "{kontoklasser: [{navn: tekst, verdi: heltall, etikett: tekst}], klasseNavnAnnet: tekst, prosjektStatus: "
        "[{verdi: tekst, tekst: tekst}], tilbudStatus: [{verdi: tekst, tekst: tekst}], fakturaStatus: [{verdi: tekst, "
        "tekst: tekst}], fakturaFrekvenser: [{verdi: tekst, navn: tekst, maaneder: heltall}], fastKostnadFrekvenser: "
        "[{verdi: tekst, navn: tekst, maaneder: heltall}], bransjer: [{noekkel: tekst, navn: tekst, beskrivelse: "
        "tekst, emoji: tekst, synligeSeksjoner: [tekst]}], presets: [{noekkel: tekst, navn: tekst, beskrivelse: tekst, "
        "seksjoner: [tekst]}], satser: {statensKmSats: {*: tekst}, hjemmekontorStandard: {*: tekst}, "
        "elektroniskKommunikasjonMax: {*: tekst}, bevertningMaxPerPerson: {*: tekst}, diettSatser: {*: "
        "{medOvernatting: tekst, dagsdiettKort: tekst, dagsdiettLang: tekst}}}, mvaKontoFra: heltall, mvaKontoTil: "
        "heltall, betalingsfristDager: {min: heltall, maks: heltall}}");
    tabell.leggTilSvarform(
        "SatserForAar",
        "{aar: heltall, kmSats: tekst, diett: {medOvernatting: tekst, dagsdiettKort: tekst, dagsdiettLang: tekst}, "
        "hjemmekontorStandard: tekst?, elektroniskKommunikasjonMax: tekst?, bevertningMaxPerPerson: tekst?}");
    tabell.leggTil("regler.tabeller", "Tabeller", [](Okt&, const Argumenter&) { return tabeller(); });
    tabell.leggTil("regler.satserForAar", "SatserForAar",
                   [](Okt&, const Argumenter& a) { return satserForAar(a.heltall<int>("aar")); });
    tabell.leggTil("regler.klasseNavn", "tekst",
                   [](Okt&, const Argumenter& a) { return Json(r::klasseNavn(a.heltall<int>("klasse"))); });
    tabell.leggTil("regler.gyldigBetalingsfristDager", "flagg", [](Okt&, const Argumenter& a) {
        // A number, or the text of the form's field; anything unreadable is simply not valid.
        const auto it = a.raa().find("dager");
        // The raw arguments are searched because a missing field should answer false, like any
        // other invalid value.
        if (it == a.raa().end()) return Json(false);
        // Whole and fractional numbers both go on as double, so 14.5 reaches the rule as it is and
        // is not cut to 14 first.
        if (it->is_number()) return Json(r::gyldigBetalingsfristDager(it->get<double>()));
        // Text such as "14" is parsed and then judged as the number 14. A boolean, a list or null
        // gives no number at all, and the && below then answers false without reading the empty
        // optional.
        const auto tall = it->is_string() ? grunn::Desimal::prov(it->get<std::string>()) : std::nullopt;
        return Json(tall && r::gyldigBetalingsfristDager(tall->tilDouble()));
    });
    tabell.leggTil("regler.forfallsdato", "tekst", [](Okt&, const Argumenter& a) {
        return Json(r::forfallsdato(a.dato("fakturadato"), a.heltall<int>("betalingsfristDager")).tekst());
    });
    tabell.leggTil("regler.nesteForfall", "tekst", [](Okt&, const Argumenter& a) {
        return Json(r::nesteForfall(a.dato("dato"), a.tekst("frekvens")).tekst());
    });
    // Takes the same two arguments as regler.nesteForfall but calls a different rule function, so
    // the two names are not to be mixed up.
    tabell.leggTil("regler.beregnNesteForfall", "tekst", [](Okt&, const Argumenter& a) {
        return Json(r::beregnNesteForfall(a.dato("dato"), a.tekst("frekvens")).tekst());
    });
    tabell.leggTil("regler.avskrivningsplan", "Avskrivningsplan", [](Okt&, const Argumenter& a) {
        // Held in a local that outlives the basis built from it, so the text stays valid through
        // both calculations below.
        const std::string kjopDato = a.tekst("kjopDato");
        const auto e = eiendel(a, kjopDato);
        // The yearly amount and the plan are worked out from the same basis, so they cannot rest
        // on different input.
        return data::tilJson(
            r::Avskrivningsplan{r::aarligAvskrivning(e), r::planleggAvskrivninger(e, a.heltall<int>("sisteAar"))});
    });
    // The age comes directly as aarSidenKjop, so no purchase date is asked for and that field of
    // the basis is left empty.
    tabell.leggTil("regler.avskrivningForAar", "tekst", [](Okt&, const Argumenter& a) {
        return Json(r::avskrivningForAar(eiendel(a, ""), a.heltall<int>("aarSidenKjop")).tekst());
    });
    tabell.leggTil("regler.periodiseringsplan", "Periodiseringsplan", [](Okt&, const Argumenter& a) {
        // Named first so that the text lives until the plan has been made and turned into JSON.
        const std::string startDato = a.tekst("startDato");
        return data::tilJson(
            r::planleggPeriodisering({a.desimal("totalBeloep"), a.heltall<int>("antallMaaneder"), startDato}));
    });
    tabell.leggTil("regler.fakturaSummer", "Fakturautregning", fakturaSummer);
    tabell.leggTil("regler.inngaaendeMvaKonto", "heltall?", [](Okt&, const Argumenter& a) {
        // No account for the rate is a normal answer, sent as null, as the question mark in
        // "heltall?" says.
        const auto konto = r::inngaaendeMvaKonto(a.desimal("sats"));
        return konto ? Json(*konto) : Json(nullptr);
    });
    tabell.leggTil("regler.beregnMvaOppgjor", "MvaOppgjor", mvaOppgjor);
}

}  // namespace brakvo::commands
