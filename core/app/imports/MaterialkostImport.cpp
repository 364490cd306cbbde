/*
 * Reads purchase lines from a CSV file and posts them as vouchers in two steps. The preview learns
 * the number format from the whole file, then sorts each row into accepted or passed over with a
 * reason. The import takes accepted rows, builds one balanced voucher for each, leaves out those
 * already in the books and numbers the rest. All postings share one transaction, so an error that
 * is not a voucher's own ends the import without the commit.
 */
#include "app/imports/MaterialkostImport.h"

#include <regex>

#include "app/imports/Bilagsskriving.h"
#include "app/imports/Duplikatsjekk.h"
#include "domain/bilag/BilagBygger.h"
#include "data/FirmaDb.h"
#include "data/KontoDb.h"
#include "grunn/Dato.h"
#include "grunn/Talltekst.h"
#include "grunn/Tekst.h"
#include "regler/Kontonumre.h"
#include "regler/MvaKontoer.h"

namespace brakvo::imports {

using grunn::Desimal;

namespace {

// Keywords are tried in their order over all headers, so an earlier keyword beats an earlier
// column: with "Varenavn" and "Beskrivelse", the word "beskrivelse" picks the second although
// "vare" fits the first. `unntatt` takes one column out of the search; when empty it excludes
// none.
std::optional<std::size_t> gjett(const std::vector<std::string>& headers, std::initializer_list<const char*> ord,
                                 std::optional<std::size_t> unntatt = std::nullopt) {
    for (const char* o : ord)
        for (std::size_t i = 0; i < headers.size(); ++i)
            if (i != unntatt && grunn::minuskler(grunn::trimmet(headers[i])).find(o) != std::string::npos) return i;
    return std::nullopt;
}

std::string felt(const csv::CsvRad& rad, std::optional<std::size_t> k) { return csv::verdi(rad, k).value_or(""); }

std::string tosifret(const std::string& s) { return s.size() == 1 ? "0" + s : s; }

// The input-VAT code whose rate gives the file's VAT on the net amount to within a krone.
std::int64_t inngaaendeKode(const Desimal& netto, const Desimal& mva) {
    // Net 100 with VAT 15 misses 25 % by 10 and matches 15 % exactly, so 15 is looked up. The
    // absolute difference lets a return's negative amounts match in the same way. A result of 0
    // means that no rate fitted or that no code was found for it.
    for (const char* sats : {"0.25", "0.15", "0.12"}) {
        const Desimal s = Desimal::fraTekst(sats);
        if ((netto * s - mva).abs() <= Desimal(1)) return regler::inngaaendeMvaKode(s * Desimal(100)).value_or(0);
    }
    return 0;
}

void linje(bilag::BilagBygger& b, std::int64_t kontoId, const Desimal& beloep, std::string tekst,
           std::int64_t kode = 0) {
    // A positive amount is a debit; a return books the same line on the other side.
    if (beloep.erNegativ())
        b.kredit(kontoId, -beloep, std::move(tekst), kode);
    else
        b.debet(kontoId, beloep, std::move(tekst), kode);
}

// One form for the amount and the VAT cells: the file writes both alike.
grunn::Beloepskolonne beloepsform(const csv::CsvFil& fil, const MaterialkostKolonner& k) {
    grunn::Beloepskolonne form;
    // Every cell is shown to the form before the first one is read, because a cell such as "1.234"
    // can only be settled by the others.
    for (const auto& rad : fil.rader)
        for (const auto kolonne : {k.belop, k.mva})
            if (kolonne) form.se(felt(rad, kolonne));
    return form;
}

}  // namespace

MaterialkostKolonner finnMaterialkostKolonner(const std::vector<std::string>& h) {
    MaterialkostKolonner k;
    k.dato = gjett(h, {"dato", "date", "fakturadato", "kjøpsdato", "kjopsdato"});
    k.beskrivelse = gjett(h, {"beskrivelse", "tekst", "produkt", "vare", "beskriv", "description"});
    k.belop = gjett(h, {"total", "beløp", "belop", "sum", "pris", "amount"});
    // The amount's column is left out since its header may name VAT too: "Total inkl. mva" is the
    // amount, and "Mva" beside it the VAT.
    k.mva = gjett(h, {"mva", "moms", "vat", "tax"}, k.belop);
    return k;
}

std::optional<std::string> lesMaterialkostDato(const std::string& tekst) {
    // Neither pattern is tied to the end of the text, so a time after the date is ignored.
    static const std::regex kIso(R"(^(\d{4})-(\d{2})-(\d{2}))");
    static const std::regex kNorsk(R"(^(\d{1,2})[./](\d{1,2})[./](\d{2,4}))");
    const std::string t = grunn::trimmet(tekst);
    std::smatch m;
    std::string iso;
    if (std::regex_search(t, m, kIso)) {
        iso = m[1].str() + "-" + m[2].str() + "-" + m[3].str();
    } else if (std::regex_search(t, m, kNorsk)) {
        // The day comes first: "7.3.25" gives year 2025, month 03, day 07.
        std::string aar = m[3].str();
        if (aar.size() == 2) aar = "20" + aar;
        iso = aar + "-" + tosifret(m[2].str()) + "-" + tosifret(m[1].str());
    }
    if (!grunn::Dato::prov(iso)) return std::nullopt;
    return iso;
}

MaterialkostForhaandsvisning byggMaterialkostForhaandsvisning(const csv::CsvFil& fil, const MaterialkostKolonner& k) {
    if (!k.dato || !k.beskrivelse || !k.belop)
        throw grunn::BrakvoFeil("Velg minst dato, beskrivelse og beløp før du fortsetter.", "ugyldig");
    if (k.mva && *k.mva == *k.belop)
        throw grunn::BrakvoFeil("MVA-beløpet kan ikke hentes fra samme kolonne som beløpet.", "ugyldig");
    using Utfall = grunn::Beloepskolonne::Utfall;
    const grunn::Beloepskolonne form = beloepsform(fil, k);
    // An exponent form, a figure out of range or an ambiguous one is named; other refusals read
    // as no amount.
    const auto aarsakFor = [](const grunn::Beloepskolonne::Lest& l, const char* ellers) -> std::string {
        return l.utfall == Utfall::Eksponent || l.utfall == Utfall::UtenforGrense || l.utfall == Utfall::Tvetydig
                   ? l.feil
                   : ellers;
    };
    MaterialkostForhaandsvisning ut;
    for (const auto& rad : fil.rader) {
        const auto dato = lesMaterialkostDato(felt(rad, k.dato));
        const std::string beskrivelse = grunn::trimmet(felt(rad, k.beskrivelse));
        const auto belop = form.les(felt(rad, k.belop));
        const auto mva = k.mva ? form.les(felt(rad, k.mva)) : grunn::Beloepskolonne::Lest{};
        std::optional<std::string> aarsak;
        // The first reason that applies is kept, and the order matters: the comparisons of size
        // and sign come after both amounts are known to be readable. An empty VAT cell passes, an
        // empty amount does not.
        if (!dato)
            aarsak = "Ugyldig dato";
        else if (beskrivelse.empty())
            aarsak = "Mangler beskrivelse";
        else if (belop.utfall != Utfall::Lest || belop.verdi.erNull())
            aarsak = aarsakFor(belop, "Ugyldig eller null beløp");
        else if (mva.utfall != Utfall::Lest && mva.utfall != Utfall::Tom)
            aarsak = aarsakFor(mva, "Ugyldig MVA-beløp");
        else if (mva.verdi.abs() >= belop.verdi.abs())
            aarsak = "MVA-beløpet er ikke mindre enn beløpet";
        // A return carries a negative VAT and a purchase a positive one: opposite signs are a
        // fault in the file, and which of the two is right cannot be told.
        else if (!mva.verdi.erNull() && mva.verdi.erNegativ() != belop.verdi.erNegativ())
            aarsak = "Beløpet og MVA-beløpet har ulikt fortegn";
        if (aarsak) {
            ut.hoppetOver.push_back({rad.linjenr, *aarsak});
            continue;
        }
        ut.rader.push_back({rad.linjenr, *dato, beskrivelse, belop.verdi, mva.verdi});
    }
    return ut;
}

MaterialkostResultat importerMaterialkost(db::Tilkobling& db, const grunn::Klokke& klokke,
                                          const std::vector<MaterialkostRad>& rader, const MaterialkostValg& valg,
                                          const Importfremdrift& fremdrift) {
    if (!valg.kostnadskontoId || !valg.bankkontoId)
        throw grunn::BrakvoFeil("Velg både kostnadskonto og bankkonto.", "ugyldig");
    MaterialkostResultat res;
    const Importbuffer buffer(db);
    db::Transaksjon tx(db);
    data::KontoDb kontoDb(db);
    const std::int64_t kostnad = kontoDb.hent(*valg.kostnadskontoId).id;
    const std::int64_t bank = kontoDb.hent(*valg.bankkontoId).id;
    const auto firma = data::FirmaDb(db).hent();
    const bool mvaRegistrert = firma && firma->mvaRegistrert;
    const auto mvaKonto = kontoDb.finn(regler::INNGAAENDE_MVA_HOY);

    Bilagsnumre numre(db);
    Duplikatsjekk duplikater(db);
    const auto antall = static_cast<std::int64_t>(rader.size());
    for (std::int64_t i = 0; i < antall; ++i) {
        const MaterialkostRad& r = rader[i];
        // Built outside the try block, so an exception from the date text ends the whole import
        // instead of being listed for the row; the preview's rows have had their dates checked.
        bilag::BilagBygger b(grunn::Dato::fraTekst(r.dato), r.beskrivelse);
        b.prosjekt(valg.prosjektId);
        try {
            if (mvaRegistrert && !r.mva.erNull()) {
                if (!mvaKonto) throw grunn::BrakvoFeil("Mangler konto 2710", "mangler_konto");
                const Desimal netto = r.belop - r.mva;
                // The three lines sum to zero: 125 with VAT 25 debits cost 100 and input VAT 25
                // and credits the bank 125. For a return each line changes side.
                linje(b, kostnad, netto, r.beskrivelse, inngaaendeKode(netto, r.mva));
                linje(b, mvaKonto->id, r.mva, "MVA av " + r.beskrivelse);
            } else {
                linje(b, kostnad, r.belop, r.beskrivelse);
            }
            linje(b, bank, -r.belop, r.beskrivelse);
            // The check needs the voucher's finished lines, and it comes before a number is taken,
            // so a voucher found in the books uses none.
            if (duplikater.finnesFraFor(b)) {
                ++res.antallFantes;
            } else {
                numre.poster(b, numre.nesteLedige(b.regnskapsaar()), klokke);
                ++res.antallOpprettet;
            }
        } catch (const std::exception& e) {
            // Only errors that erBilagetsFeil assigns to the voucher are listed while the loop
            // goes on; others leave the function before the commit.
            if (!erBilagetsFeil(e)) throw;
            res.feil.push_back("Linje " + std::to_string(r.linjenr) + ": " + e.what());
        }
        // Also reached for duplicates and listed failures, so the count ends at the total.
        if (fremdrift) fremdrift(i + 1, antall);
    }
    tx.commit();
    return res;
}

}  // namespace brakvo::imports
