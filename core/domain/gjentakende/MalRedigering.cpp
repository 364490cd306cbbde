/*
 * Supplies the template editor with its opening data and its sum, and saves what it sends back. A
 * save first converts lines and dates to their stored form and checks them, and only then opens
 * the transaction that creates or updates the template.
 */
#include "domain/gjentakende/MalRedigering.h"

#include <algorithm>

#include "data/GjentakendeFakturaDb.h"
#include "data/KundeDb.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "grunn/Tekst.h"
#include "regler/Fakturalinje.h"
#include "regler/Forfall.h"

namespace brakvo::gjentakende {

Malaapning aapne(db::Tilkobling& db, const grunn::Klokke& klokke) {
    return {data::KundeDb(db, klokke).alle(), klokke.iDag().tekst(), faktura::standardMvaSats(db)};
}

// Goes through the invoice editor's own summing, so a template and an invoice with the same lines
// agree.
grunn::Desimal sumPerFaktura(const std::vector<faktura::Utkastlinje>& linjer) {
    return faktura::utkastsummer(linjer, false).totalsum;
}

namespace {

std::vector<data::GjentakendeFakturaLinje> lagredeLinjer(const std::vector<faktura::Utkastlinje>& linjer) {
    std::vector<data::GjentakendeFakturaLinje> ut;
    for (const auto& l : linjer) {
        auto m = faktura::lagretLinje<data::GjentakendeFakturaLinje>(l, false);
        // The order number is the count of lines already converted, so it runs 0, 1, 2 in the
        // order the editor sent them.
        m.rekkefolge = static_cast<std::int64_t>(ut.size());
        if (grunn::trimmet(m.enhet).empty()) m.enhet = "stk";
        ut.push_back(std::move(m));
    }
    return ut;
}

// Parsing and writing the date back stores it in one form, which the text comparisons during
// generation rely on.
std::string dato(const std::string& tekst) { return grunn::Dato::fraTekst(tekst).tekst(); }

}  // namespace

std::int64_t lagre(db::Tilkobling& db, const grunn::Klokke& klokke, const Lagring& l) {
    // Phase 1 — the editor's checks, then the values the schema would refuse less clearly.
    const auto linjer = lagredeLinjer(l.linjer);
    // A missing customer is passed as 0 for this check to refuse. It must stay ahead of the
    // assignment of kundeId below, which reads the optional without testing it.
    data::sjekkMal(l.kundeId.value_or(0), l.navn, linjer);
    regler::maanederMellom(l.frekvens);  // refuses an unknown frequency
    data::GjentakendeFaktura m;
    m.kundeId = *l.kundeId;
    m.navn = grunn::trimmet(l.navn);
    m.frekvens = l.frekvens;
    m.startDato = dato(l.startDato);
    if (!grunn::trimmet(l.sluttDato).empty()) m.sluttDato = dato(l.sluttDato);
    m.nesteDato = dato(l.nesteDato);
    // Empty, 0 and -5 all become 1, while 14 stays 14.
    m.forfallsdager = std::max<std::int64_t>(1, l.forfallsdager.value_or(1));
    m.vaarReferanse = l.vaarReferanse;
    m.deresReferanse = l.deresReferanse;
    m.notat = l.notat;

    // Phase 2 — the fields and the lines stand or fall together.
    data::GjentakendeFakturaDb maler(db, klokke);
    db::Transaksjon tx(db);
    std::int64_t id = 0;
    if (!l.malId) {
        id = maler.opprett(m, linjer);
    } else {
        id = *l.malId;
        // Looked up inside the transaction, so an unknown id is refused before the fields or lines
        // are written.
        if (!maler.finn(id))
            throw grunn::BrakvoFeil("Mal med id " + std::to_string(id) + " finnes ikke", "ikke_funnet");
        // An edit keeps the active flag, the internal note and the generation's counters.
        maler.oppdater(id, data::Feltendring<data::GjentakendeFaktura>::alle(
                               m, {"aktiv", "intern_notat", "siste_generert", "antall_genererte"}));
        maler.erstattLinjer(id, linjer);
    }
    tx.commit();
    return id;
}

}  // namespace brakvo::gjentakende
