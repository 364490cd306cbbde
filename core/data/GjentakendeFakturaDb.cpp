#include "data/GjentakendeFakturaDb.h"

#include "data/Henvisning.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "grunn/Tekst.h"
#include "regler/Fakturasatser.h"

namespace brakvo::data {

void sjekkMal(std::int64_t kundeId, const std::string& navn, const std::vector<GjentakendeFakturaLinje>& linjer) {
    if (kundeId <= 0) throw grunn::BrakvoFeil("Velg en kunde", "ugyldig_mal");
    if (grunn::trimmet(navn).empty()) throw grunn::BrakvoFeil("Skriv et navn for malen", "ugyldig_mal");
    if (linjer.empty()) throw grunn::BrakvoFeil("Legg til minst én linje", "ugyldig_mal");
    for (std::size_t i = 0; i < linjer.size(); ++i)
        if (grunn::trimmet(linjer[i].beskrivelse).empty())
            throw grunn::BrakvoFeil("Linje " + std::to_string(i + 1) + " mangler beskrivelse", "ugyldig_mal");
}

std::vector<GjentakendeFaktura> GjentakendeFakturaDb::alle() {
    return fraRader<GjentakendeFaktura>(
        db_.hent("SELECT * FROM gjentakende_faktura ORDER BY aktiv DESC, neste_dato ASC, id ASC"));
}

std::vector<GjentakendeFaktura> GjentakendeFakturaDb::aktive() {
    return fraRader<GjentakendeFaktura>(
        db_.hent("SELECT * FROM gjentakende_faktura WHERE aktiv = 1 ORDER BY neste_dato ASC, id ASC"));
}

std::optional<GjentakendeFaktura> GjentakendeFakturaDb::finn(std::int64_t id) {
    auto rad = db_.hentEn("SELECT * FROM gjentakende_faktura WHERE id = $1", {id});
    if (!rad) return std::nullopt;
    return fraRad<GjentakendeFaktura>(*rad);
}

std::vector<GjentakendeFakturaLinje> GjentakendeFakturaDb::linjer(std::int64_t malId) {
    return fraRader<GjentakendeFakturaLinje>(db_.hent(
        "SELECT * FROM gjentakende_faktura_linje WHERE gjentakende_faktura_id = $1 ORDER BY rekkefolge, id", {malId}));
}

void GjentakendeFakturaDb::skrivLinjer(std::int64_t id, const std::vector<GjentakendeFakturaLinje>& linjer) {
    for (const auto& l : linjer)
        db_.kjor(
            "INSERT INTO gjentakende_faktura_linje (gjentakende_faktura_id, rekkefolge, beskrivelse, antall, "
            "enhet, pris_per_enhet, mva_sats, rabatt_prosent) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
            {id, l.rekkefolge, l.beskrivelse, desimalVerdi(l.antall), l.enhet, desimalVerdi(l.prisPerEnhet),
             desimalVerdi(l.mvaSats), desimalVerdi(l.rabattProsent)});
}

std::int64_t GjentakendeFakturaDb::opprett(const GjentakendeFaktura& m,
                                           const std::vector<GjentakendeFakturaLinje>& linjer) {
    grunn::Dato::fraTekst(m.startDato);
    grunn::Dato::fraTekst(m.nesteDato);
    if (m.sluttDato) grunn::Dato::fraTekst(*m.sluttDato);
    regler::sjekkLinjesatser(linjer);
    kontrollerHenvisning(db_, henvisning::kKunde, m.kundeId, "kundeId");
    db::Transaksjon tx(db_);
    const auto id =
        db_.kjor(
               "INSERT INTO gjentakende_faktura (kunde_id, navn, frekvens, start_dato, slutt_dato, neste_dato, "
               "forfallsdager, aktiv, vaar_referanse, deres_referanse, notat, intern_notat, antall_genererte, "
               "opprettet, oppdatert) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, 0, $13, $13)",
               {m.kundeId, m.navn, m.frekvens, m.startDato, db::valgfri(m.sluttDato), m.nesteDato, m.forfallsdager,
                db::flagg(m.aktiv), m.vaarReferanse, m.deresReferanse, m.notat, m.internNotat, klokke_.naaIso()})
            .lastInsertId;
    skrivLinjer(id, linjer);
    tx.commit();
    return id;
}

void GjentakendeFakturaDb::oppdater(std::int64_t id, const GjentakendeFakturaEndring& e) {
    std::string sett;
    db::Verdier verdier;
    auto legg = [&](const char* kolonne, db::Verdi v) {
        if (!sett.empty()) sett += ", ";
        verdier.push_back(std::move(v));
        sett += std::string(kolonne) + " = $" + std::to_string(verdier.size());
    };
    auto dato = [](const std::string& d) { return grunn::Dato::fraTekst(d).tekst(); };
    kontrollerHenvisning(db_, henvisning::kKunde, e.kundeId, "kundeId");
    if (e.kundeId) legg("kunde_id", *e.kundeId);
    if (e.navn) legg("navn", *e.navn);
    if (e.frekvens) legg("frekvens", *e.frekvens);
    if (e.startDato) legg("start_dato", dato(*e.startDato));
    if (e.sluttDato) legg("slutt_dato", *e.sluttDato ? db::Verdi(dato(**e.sluttDato)) : db::nullverdi());
    if (e.nesteDato) legg("neste_dato", dato(*e.nesteDato));
    if (e.forfallsdager) legg("forfallsdager", *e.forfallsdager);
    if (e.aktiv) legg("aktiv", db::flagg(*e.aktiv));
    if (e.vaarReferanse) legg("vaar_referanse", *e.vaarReferanse);
    if (e.deresReferanse) legg("deres_referanse", *e.deresReferanse);
    if (e.notat) legg("notat", *e.notat);
    if (e.internNotat) legg("intern_notat", *e.internNotat);
    if (e.sisteGenerert) legg("siste_generert", db::valgfri(*e.sisteGenerert));
    if (e.antallGenererte) legg("antall_genererte", *e.antallGenererte);
    if (verdier.empty()) return;
    legg("oppdatert", klokke_.naaIso());
    verdier.emplace_back(std::in_place_type<std::int64_t>, id);
    db_.kjor("UPDATE gjentakende_faktura SET " + sett + " WHERE id = $" + std::to_string(verdier.size()), verdier);
}

void GjentakendeFakturaDb::erstattLinjer(std::int64_t id, const std::vector<GjentakendeFakturaLinje>& linjer) {
    regler::sjekkLinjesatser(linjer);
    db::Transaksjon tx(db_);
    db_.kjor("DELETE FROM gjentakende_faktura_linje WHERE gjentakende_faktura_id = $1", {id});
    skrivLinjer(id, linjer);
    tx.commit();
}

void GjentakendeFakturaDb::slett(std::int64_t id) { db_.kjor("DELETE FROM gjentakende_faktura WHERE id = $1", {id}); }

}  // namespace brakvo::data
