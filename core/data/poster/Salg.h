/*
 * Plain records for what is sold and to whom, with links between them held as integer ids and
 * dates as text. Each record lists its fields once in `felter`, giving a visitor the camelCase
 * name, the column name and the member, so readers and writers can share the list. Invoices and
 * quotes keep their status as text and go through `harStatus` and `settStatus` to compare or set
 * it by enum. The three line types share the same content fields, which `medLinjeinnhold` copies
 * from one type to another.
 */
#pragma once
// Records of the sales side: customers, invoices, quotes and invoice templates, with their lines.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/poster/Felter.h"
#include "regler/Fakturastatus.h"
#include "regler/Tilbudstatus.h"

namespace brakvo::data {

// The text fields are not optional, so a detail never entered and one left blank look the same.
// `nummer` is a separate value from the row's `id`, and both are 0 until set.
struct Kunde {
    std::int64_t id = 0;
    std::int64_t nummer = 0;
    std::string navn, organisasjonsnummer, adresse, postnummer, poststed;
    std::string land = "Norge";
    std::string epost, telefon, kontaktperson;
    std::int64_t betalingsfristDager = 14;
    std::string notater;
    std::string opprettet;

    // The visitor is called by name each time, not forwarded, so one that holds state (a counter,
    // a growing column list) keeps it from field to field. Here it must accept integers and
    // strings.
    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("nummer", "nummer", s.nummer);
        f("navn", "navn", s.navn);
        f("organisasjonsnummer", "organisasjonsnummer", s.organisasjonsnummer);
        f("adresse", "adresse", s.adresse);
        f("postnummer", "postnummer", s.postnummer);
        f("poststed", "poststed", s.poststed);
        f("land", "land", s.land);
        f("epost", "epost", s.epost);
        f("telefon", "telefon", s.telefon);
        f("kontaktperson", "kontaktperson", s.kontaktperson);
        f("betalingsfristDager", "betalingsfrist_dager", s.betalingsfristDager);
        f("notater", "notater", s.notater);
        f("opprettet", "opprettet", s.opprettet);
    }
};

// A fresh line starts as one "stk" with no text. It belongs to an invoice only once `fakturaId` is
// set, since 0 is just the starting value.
struct Fakturalinje {
    std::int64_t id = 0;
    std::int64_t fakturaId = 0;
    std::string beskrivelse;
    grunn::Desimal antall = 1;
    std::string enhet = "stk";
    grunn::Desimal prisPerEnhet;
    grunn::Desimal mvaSats;
    grunn::Desimal rabattProsent;

    // Left out of `felter`, so code that walks the field list neither stores it nor sees it as a
    // column.
    std::optional<std::string> skade;  // what the stored row holds that cannot be read

    // The visitor must accept integers, strings and decimals. The second name has to match the
    // table's column exactly; the compiler cannot check it.
    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("fakturaId", "faktura_id", s.fakturaId);
        f("beskrivelse", "beskrivelse", s.beskrivelse);
        f("antall", "antall", s.antall);
        f("enhet", "enhet", s.enhet);
        f("prisPerEnhet", "pris_per_enhet", s.prisPerEnhet);
        f("mvaSats", "mva_sats", s.mvaSats);
        f("rabattProsent", "rabatt_prosent", s.rabattProsent);
    }
};

// An invoice's field list is also its row: FakturaDb reads, inserts and edits every field listed here
// (less the few columns it sets itself), so a new field is its migration, its line here, its row in
// Fakturakilder.h (what templates and quotes give it; the build holds that list to this one, hence
// the constexpr field lists of these three records) and the screens that show it.
struct Faktura {
    std::int64_t id = 0;
    std::int64_t nummer = 0;
    // Optional here, while a quote or an invoice template holds a plain id: code that takes the
    // customer from an invoice must handle its absence.
    std::optional<std::int64_t> kundeId;
    std::string fakturadato;
    std::string forfallsdato;
    // Kept as text, so a stored status that the enum does not know survives being read and written
    // back unchanged.
    std::string status{regler::tekst(regler::Fakturastatus::Kladd)};  // the stored text
    std::string vaarReferanse, deresReferanse, kid, notat, internNotat;
    // Empty until set, which keeps "not sent" apart from any time stamp. The two times are
    // separate fields, and setting one leaves the other alone.
    std::optional<std::string> sendtTidspunkt;
    std::optional<std::string> epostSendtTidspunkt;
    std::optional<std::string> bilagsnummer;
    std::string opprettet;
    std::optional<std::int64_t> prosjektId;
    bool reverseCharge = false;

    // Compares against the enum's text exactly; a status with other spelling or case matches none
    // of them.
    bool harStatus(regler::Fakturastatus s) const { return status == regler::tekst(s); }
    // Changes the text only. Time stamps and the voucher number do not follow along, so the caller
    // sets those itself.
    void settStatus(regler::Fakturastatus s) { status = regler::tekst(s); }

    std::optional<std::string> skade;  // what the stored row holds that cannot be read
    // Column names, not the camelCase ones: the form that `ugyldigLagretDato` looks up in a row. A
    // new date column needs its name added here as well as in `felter`.
    static constexpr const char* datokolonner[] = {"fakturadato", "forfallsdato"};

    // `constexpr` lets a visitor that is itself constexpr walk the names at build time; at run
    // time the list works as for the other records.
    template <class S, class F>
    constexpr static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("nummer", "nummer", s.nummer);
        f("kundeId", "kunde_id", s.kundeId);
        f("fakturadato", "fakturadato", s.fakturadato);
        f("forfallsdato", "forfallsdato", s.forfallsdato);
        f("status", "status", s.status);
        f("vaarReferanse", "vaar_referanse", s.vaarReferanse);
        f("deresReferanse", "deres_referanse", s.deresReferanse);
        f("kid", "kid", s.kid);
        f("notat", "notat", s.notat);
        f("internNotat", "intern_notat", s.internNotat);
        f("sendtTidspunkt", "sendt_tidspunkt", s.sendtTidspunkt);
        f("epostSendtTidspunkt", "epost_sendt_tidspunkt", s.epostSendtTidspunkt);
        f("bilagsnummer", "bilagsnummer", s.bilagsnummer);
        f("opprettet", "opprettet", s.opprettet);
        f("prosjektId", "prosjekt_id", s.prosjektId);
        f("reverseCharge", "reverse_charge", s.reverseCharge);
    }
};

// A quote always carries a customer id, while its project may be missing. `konvertertFakturaId` is
// the link to an invoice and is empty until one is set; the status is a separate field and does
// not follow from it.
struct Tilbud {
    std::int64_t id = 0;
    std::int64_t nummer = 0;
    std::int64_t kundeId = 0;
    std::optional<std::int64_t> prosjektId;
    std::string tittel;
    std::string beskrivelse;
    std::string dato;
    std::string gyldigTil;
    std::string status{regler::tekst(regler::Tilbudstatus::Kladd)};  // the stored text
    std::optional<std::string> sendtTidspunkt;
    std::optional<std::string> akseptertTidspunkt;
    std::optional<std::int64_t> konvertertFakturaId;
    std::string notat;
    std::string opprettet;

    // The same exact text comparison as for invoices, but against the quote's own set of statuses.
    bool harStatus(regler::Tilbudstatus s) const { return status == regler::tekst(s); }
    void settStatus(regler::Tilbudstatus s) { status = regler::tekst(s); }

    // Must stay usable at build time, so a field added here needs a type that constexpr visitors
    // can take by reference.
    template <class S, class F>
    constexpr static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("nummer", "nummer", s.nummer);
        f("kundeId", "kunde_id", s.kundeId);
        f("prosjektId", "prosjekt_id", s.prosjektId);
        f("tittel", "tittel", s.tittel);
        f("beskrivelse", "beskrivelse", s.beskrivelse);
        f("dato", "dato", s.dato);
        f("gyldigTil", "gyldig_til", s.gyldigTil);
        f("status", "status", s.status);
        f("sendtTidspunkt", "sendt_tidspunkt", s.sendtTidspunkt);
        f("akseptertTidspunkt", "akseptert_tidspunkt", s.akseptertTidspunkt);
        f("konvertertFakturaId", "konvertert_faktura_id", s.konvertertFakturaId);
        f("notat", "notat", s.notat);
        f("opprettet", "opprettet", s.opprettet);
    }
};

// The numbers sit in REAL columns; they read back through the double's shortest text.
struct Tilbudslinje {
    std::int64_t id = 0;
    std::int64_t tilbudId = 0;
    std::string beskrivelse;
    grunn::Desimal antall = 1;
    std::string enhet = "stk";
    grunn::Desimal prisPerEnhet;
    grunn::Desimal mvaSats;
    grunn::Desimal rabattProsent;
    // Only holds a position; nothing in the record sorts by it, so code that needs the lines in
    // order must ask for that order.
    std::int64_t sortering = 0;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("tilbudId", "tilbud_id", s.tilbudId);
        f("beskrivelse", "beskrivelse", s.beskrivelse);
        f("antall", "antall", s.antall);
        f("enhet", "enhet", s.enhet);
        f("prisPerEnhet", "pris_per_enhet", s.prisPerEnhet);
        f("mvaSats", "mva_sats", s.mvaSats);
        f("rabattProsent", "rabatt_prosent", s.rabattProsent);
        f("sortering", "sortering", s.sortering);
    }
};

// A template with a schedule for invoices that recur. The record only holds the schedule: it
// neither works out `nesteDato` from `frekvens` nor counts up `antallGenererte`, so code that
// makes an invoice must update these fields itself.
struct GjentakendeFaktura {
    std::int64_t id = 0;
    std::int64_t kundeId = 0;
    std::string navn;
    // Raw text without enum helpers like those of `Faktura`, so a misspelt value compiles. The
    // stored word is written without the Norwegian å.
    std::string frekvens = "manedlig";
    std::string startDato;
    // An empty value means no end date is set, which is different from an empty text.
    std::optional<std::string> sluttDato;
    std::string nesteDato;
    // A number of days, not a date, since each invoice made from the template has its own date to
    // count from.
    std::int64_t forfallsdager = 14;
    bool aktiv = true;
    std::string vaarReferanse, deresReferanse, notat, internNotat;
    std::optional<std::string> sisteGenerert;
    std::int64_t antallGenererte = 0;
    std::string opprettet;
    std::string oppdatert;

    template <class S, class F>
    constexpr static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("kundeId", "kunde_id", s.kundeId);
        f("navn", "navn", s.navn);
        f("frekvens", "frekvens", s.frekvens);
        f("startDato", "start_dato", s.startDato);
        f("sluttDato", "slutt_dato", s.sluttDato);
        f("nesteDato", "neste_dato", s.nesteDato);
        f("forfallsdager", "forfallsdager", s.forfallsdager);
        f("aktiv", "aktiv", s.aktiv);
        f("vaarReferanse", "vaar_referanse", s.vaarReferanse);
        f("deresReferanse", "deres_referanse", s.deresReferanse);
        f("notat", "notat", s.notat);
        f("internNotat", "intern_notat", s.internNotat);
        f("sisteGenerert", "siste_generert", s.sisteGenerert);
        f("antallGenererte", "antall_genererte", s.antallGenererte);
        f("opprettet", "opprettet", s.opprettet);
        f("oppdatert", "oppdatert", s.oppdatert);
    }
};

// Has the same content fields as an invoice line, under the same member names, which is what lets
// `medLinjeinnhold` copy it. Its place in the list is called `rekkefolge`, where a quote line has
// `sortering`.
struct GjentakendeFakturaLinje {
    std::int64_t id = 0;
    std::int64_t gjentakendeFakturaId = 0;
    std::int64_t rekkefolge = 0;
    std::string beskrivelse;
    grunn::Desimal antall = 1;
    std::string enhet = "stk";
    grunn::Desimal prisPerEnhet;
    grunn::Desimal mvaSats;
    grunn::Desimal rabattProsent;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("gjentakendeFakturaId", "gjentakende_faktura_id", s.gjentakendeFakturaId);
        f("rekkefolge", "rekkefolge", s.rekkefolge);
        f("beskrivelse", "beskrivelse", s.beskrivelse);
        f("antall", "antall", s.antall);
        f("enhet", "enhet", s.enhet);
        f("prisPerEnhet", "pris_per_enhet", s.prisPerEnhet);
        f("mvaSats", "mva_sats", s.mvaSats);
        f("rabattProsent", "rabatt_prosent", s.rabattProsent);
    }
};

// A line's text and amounts carried into another kind of line: a quote's or a template's line
// into the invoice made from it.
template <class Til, class Fra>
Til medLinjeinnhold(const Fra& f) {
    // Id, parent id and position keep their defaults. A quote line with id 41, `tilbudId` 7 and
    // `antall` 3 becomes an invoice line with id 0, `fakturaId` 0 and `antall` 3, so the caller
    // must set the parent before storing it.
    Til t;
    // Works by member name, so both types must have all six. A content field added to the line
    // types is silently left behind until it is copied here too.
    t.beskrivelse = f.beskrivelse;
    t.antall = f.antall;
    t.enhet = f.enhet;
    t.prisPerEnhet = f.prisPerEnhet;
    t.mvaSats = f.mvaSats;
    t.rabattProsent = f.rabattProsent;
    return t;
}

}  // namespace brakvo::data
