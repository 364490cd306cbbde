#include "data/Seeding.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "data/FirmaDb.h"
#include "data/KonfigurasjonDb.h"
#include "data/Kontoplan.h"
#include "grunn/Klokke.h"
#include "regler/Bransjer.h"
#include "regler/Kontoklasser.h"

namespace brakvo::data {
namespace {

// Completing onboarding for a database that already holds books is an upgrade of data from
// before onboarding existed. It runs once per database, so an owner who asks to see onboarding
// again keeps it. The mark is a bit of SQLite's user_version header field, which the schema and
// the migrations leave alone and which travels with every copy of the file.
constexpr std::int64_t kOnboardingOppgradert = 1;

bool erMerket(db::Tilkobling& db) {
    return (db.hentEn("PRAGMA user_version")->heltall("user_version") & kOnboardingOppgradert) != 0;
}

void merk(db::Tilkobling& db) {
    const std::int64_t v = db.hentEn("PRAGMA user_version")->heltall("user_version");
    db.kjorSkript("PRAGMA user_version = " + std::to_string(v | kOnboardingOppgradert));
}

void leggTilStandardkontoer(db::Tilkobling& db) {
    std::string sql = "INSERT OR IGNORE INTO konto (nummer, navn, klasse, mva_kode, inngaaende_saldo, aktiv) VALUES ";
    db::Verdier verdier;
    for (const auto& k : NORSK_STANDARD_KONTOPLAN()) {
        if (!verdier.empty()) sql += ", ";
        sql += "(";
        for (int i = 0; i < 6; ++i) sql += (i ? ", $" : "$") + std::to_string(verdier.size() + 1 + i);
        sql += ")";
        verdier.insert(verdier.end(), {k.nummer, std::string(k.navn), k.klasse, k.mvaKode, std::string("0"),
                                       db::flagg(k.standardAktiv)});
    }
    db.kjor(sql, verdier);
}

// Imports of earlier versions stored a sub-account's class as number/1000 (15 for 15001); the chart
// groups by the stored class, so each sub-account takes its head account's class again.
void rettUnderkontoersKlasse(db::Tilkobling& db) {
    const auto kontoer = db.hent("SELECT id, nummer, klasse FROM konto WHERE nummer > 9999");
    for (const auto& k : kontoer) {
        const std::int64_t klasse = regler::kontoklasse(k.heltall("nummer"));
        if (k.heltall("klasse") != klasse)
            db.kjor("UPDATE konto SET klasse = $1 WHERE id = $2", {klasse, k.heltall("id")});
    }
}

bool harBokforteData(db::Tilkobling& db) {
    return db
        .hentEn(
            "SELECT 1 WHERE EXISTS (SELECT 1 FROM bilag WHERE slettet_tidspunkt IS NULL)"
            " OR EXISTS (SELECT 1 FROM faktura)")
        .has_value();
}

bool inneholder(const std::vector<std::string>& liste, const std::string& s) {
    return std::find(liste.begin(), liste.end(), s) != liste.end();
}

}  // namespace

void seedHvisTom(db::Tilkobling& db, const grunn::Klokke& klokke) {
    db::Transaksjon t(db);
    leggTilStandardkontoer(db);
    rettUnderkontoersKlasse(db);

    FirmaDb firma(db);
    if (!firma.hent()) {
        Firma ny;
        ny.regnskapsaarStart = std::to_string(klokke.iDag().aar) + "-01-01";
        firma.opprett(ny);
    }

    KonfigurasjonDb konfig(db, klokke);
    auto k = konfig.hent();
    if (!k) {
        konfig.opprett();
        merk(db);  // a database made now has no books from before onboarding
        t.commit();
        return;
    }

    auto seksjoner = k->synligeSeksjoner;
    if (!erMerket(db)) {
        if (!k->onboardingFullfort && harBokforteData(db)) {
            const auto komplett = regler::PRESET_KOMPLETT();
            seksjoner.assign(komplett.begin(), komplett.end());
            konfig.oppdaterSynligeSeksjoner(k->id, seksjoner);
            konfig.markerOnboardingFullfort(k->id);
            std::cerr << "[Brakvo] Eksisterende bruker oppdaget — viser alle seksjoner\n";
        }
        merk(db);
    }
    if ((inneholder(seksjoner, "bokforing") || inneholder(seksjoner, "fakturering")) &&
        !inneholder(seksjoner, "fradrag")) {
        seksjoner.push_back("fradrag");
        konfig.oppdaterSynligeSeksjoner(k->id, seksjoner);
        std::cerr << "[Brakvo] La til Fradrag-seksjon for eksisterende bruker\n";
    }
    t.commit();
}

}  // namespace brakvo::data
