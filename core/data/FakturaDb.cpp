#include "data/FakturaDb.h"

#include "data/Kreditnota.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Klokke.h"
#include "regler/Fakturalinje.h"
#include "regler/Fakturasatser.h"
#include "regler/Fakturastatus.h"

namespace brakvo::data {

namespace {

constexpr const char* kKolonner =
    "id, nummer, kunde_id, fakturadato, forfallsdato, status, vaar_referanse, deres_referanse, kid, "
    "notat, intern_notat, sendt_tidspunkt, epost_sendt_tidspunkt, bilagsnummer, opprettet, prosjekt_id, "
    "reverse_charge";

std::string velg(const std::string& resten) { return std::string("SELECT ") + kKolonner + " FROM faktura " + resten; }

void sjekkDatoer(const std::string& fakturadato, const std::string& forfallsdato) {
    grunn::Dato::fraTekst(fakturadato);
    grunn::Dato::fraTekst(forfallsdato);
}

}  // namespace

std::vector<Faktura> FakturaDb::alle() { return fraRader<Faktura>(db_.hent(velg("ORDER BY nummer DESC"))); }

std::vector<Faktura> FakturaDb::aapne() {
    db::Verdier statuser;
    for (const auto& r : regler::fakturastatuser())
        if (r.tillater.aapen) statuser.push_back(std::string(r.tekst));
    std::string plasser;
    for (std::size_t i = 1; i <= statuser.size(); ++i) plasser += (i > 1 ? ", $" : "$") + std::to_string(i);
    return fraRader<Faktura>(
        db_.hent(velg("WHERE status IN (" + plasser + ") ORDER BY forfallsdato ASC, id ASC"), statuser));
}

std::optional<Faktura> FakturaDb::finn(std::int64_t id) {
    auto rad = db_.hentEn(velg("WHERE id = $1"), {id});
    if (!rad) return std::nullopt;
    return fraRad<Faktura>(*rad);
}

std::vector<Fakturalinje> FakturaDb::linjer(std::int64_t fakturaId) {
    return fraRader<Fakturalinje>(
        db_.hent("SELECT * FROM fakturalinje WHERE faktura_id = $1 ORDER BY id", {fakturaId}));
}

std::map<std::int64_t, std::vector<Fakturalinje>> FakturaDb::linjerPerFaktura() {
    std::map<std::int64_t, std::vector<Fakturalinje>> ut;
    for (auto& linje : fraRader<Fakturalinje>(db_.hent("SELECT * FROM fakturalinje ORDER BY id")))
        ut[linje.fakturaId].push_back(std::move(linje));
    return ut;
}

std::int64_t FakturaDb::nesteFakturanummer() {
    auto start = db_.hentEn("SELECT fakturanummer_start FROM konfigurasjon ORDER BY id LIMIT 1");
    const std::int64_t forste =
        start && !start->erNull("fakturanummer_start") ? start->heltall("fakturanummer_start") : 1001;
    return nesteNummer(db_, Nummerserie::Faktura, forste);
}

Opprettet FakturaDb::opprett(const Faktura& f, const std::vector<Fakturalinje>& linjer) {
    sjekkDatoer(f.fakturadato, f.forfallsdato);
    regler::sjekkLinjesatser(linjer);
    regler::kontrollerLinjebeloep(linjer);
    db::Transaksjon tx(db_);
    Opprettet ut;
    ut.nummer = nesteFakturanummer();
    ut.id =
        db_.kjor(
               "INSERT INTO faktura (nummer, kunde_id, fakturadato, forfallsdato, status, vaar_referanse, "
               "deres_referanse, kid, notat, intern_notat, sendt_tidspunkt, bilagsnummer, opprettet, "
               "prosjekt_id, reverse_charge) "
               "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15)",
               {ut.nummer, db::valgfri(f.kundeId), f.fakturadato, f.forfallsdato, f.status, f.vaarReferanse,
                f.deresReferanse, f.kid, f.notat, f.internNotat, db::valgfri(f.sendtTidspunkt),
                db::valgfri(f.bilagsnummer), klokke_.naaIso(), db::valgfri(f.prosjektId), db::flagg(f.reverseCharge)})
            .lastInsertId;
    skrivLinjer(ut.id, linjer);
    tx.commit();
    return ut;
}

void FakturaDb::skrivLinjer(std::int64_t fakturaId, const std::vector<Fakturalinje>& linjer) {
    for (const auto& l : linjer)
        db_.kjor(
            "INSERT INTO fakturalinje (faktura_id, beskrivelse, antall, enhet, pris_per_enhet, mva_sats, "
            "rabatt_prosent) VALUES ($1, $2, $3, $4, $5, $6, $7)",
            {fakturaId, l.beskrivelse, desimalVerdi(l.antall), l.enhet, desimalVerdi(l.prisPerEnhet),
             desimalVerdi(l.mvaSats), desimalVerdi(l.rabattProsent)});
}

void FakturaDb::oppdater(std::int64_t id, const FakturaEndring& e, bool nullstillBokforing) {
    sjekkDatoer(e.fakturadato, e.forfallsdato);
    regler::sjekkLinjesatser(e.linjer);
    regler::kontrollerLinjebeloep(e.linjer);
    db::Transaksjon tx(db_);
    db_.kjor(
        "UPDATE faktura SET kunde_id = $1, fakturadato = $2, forfallsdato = $3, deres_referanse = $4, "
        "notat = $5, prosjekt_id = $6, reverse_charge = $7, intern_notat = COALESCE($8, intern_notat) "
        "WHERE id = $9",
        {db::valgfri(e.kundeId), e.fakturadato, e.forfallsdato, e.deresReferanse, e.notat, db::valgfri(e.prosjektId),
         db::flagg(e.reverseCharge), db::valgfri(e.internNotat), id});
    if (nullstillBokforing)
        db_.kjor("UPDATE faktura SET status = $1, bilagsnummer = NULL, sendt_tidspunkt = NULL WHERE id = $2",
                 {std::string(regler::tekst(regler::Fakturastatus::Kladd)), id});
    db_.kjor("DELETE FROM fakturalinje WHERE faktura_id = $1", {id});
    skrivLinjer(id, e.linjer);
    tx.commit();
}

void FakturaDb::oppdaterStatus(std::int64_t id, regler::Fakturastatus status,
                               const std::optional<std::string>& sendtTidspunkt,
                               const std::optional<std::string>& bilagsnummer) {
    db_.kjor(
        "UPDATE faktura SET status = $1, sendt_tidspunkt = COALESCE($2, sendt_tidspunkt), "
        "bilagsnummer = COALESCE($3, bilagsnummer) WHERE id = $4",
        {std::string(regler::tekst(status)), db::valgfri(sendtTidspunkt), db::valgfri(bilagsnummer), id});
}

void FakturaDb::settEpostSendt(std::int64_t id, const std::string& tidspunkt) {
    db_.kjor("UPDATE faktura SET epost_sendt_tidspunkt = $1 WHERE id = $2", {tidspunkt, id});
}

void FakturaDb::slett(std::int64_t id) { db_.kjor("DELETE FROM faktura WHERE id = $1", {id}); }

Faktura FakturaDb::hentKladd(std::int64_t id, bool sletting) {
    auto f = finn(id);
    if (!f) throw grunn::BrakvoFeil("Fakturaen finnes ikke.", "ikke_funnet");
    if (f->harStatus(regler::Fakturastatus::Betalt) || f->harStatus(regler::Fakturastatus::DelvisBetalt))
        throw grunn::BrakvoFeil(sletting ? "Betalte fakturaer kan ikke slettes. Lag en kreditnota i stedet."
                                         : "Betalte fakturaer kan ikke redigeres. Lag en kreditnota i stedet.",
                                "allerede_bokfort");
    if (f->harStatus(regler::Fakturastatus::Kreditert) || kreditnotaOriginal(f->internNotat))
        throw grunn::BrakvoFeil(sletting ? "Krediterte fakturaer og kreditnotaer kan ikke slettes."
                                         : "Krediterte fakturaer og kreditnotaer kan ikke redigeres.",
                                "allerede_bokfort");
    const auto status = regler::fakturastatus(f->status);
    if (!status || !regler::tillater(*status).endreSomKladd || f->bilagsnummer)
        throw grunn::BrakvoFeil(sletting ? "Fakturaen er bokført og kan ikke slettes. Lag en kreditnota i stedet."
                                         : "Fakturaen er bokført. Endringer lagres ved å rebokføre den.",
                                "allerede_bokfort");
    return *f;
}

void FakturaDb::oppdaterKladd(std::int64_t id, const FakturaEndring& endring) {
    db::Transaksjon tx(db_);
    hentKladd(id, false);
    oppdater(id, endring);
    tx.commit();
}

void FakturaDb::slettKladd(std::int64_t id) {
    db::Transaksjon tx(db_);
    hentKladd(id, true);
    slett(id);
    tx.commit();
}

}  // namespace brakvo::data
