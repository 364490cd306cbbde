/*
 * Sets up a chart of accounts when the fixture is constructed and gives tests short helpers for
 * storing plans, assets and fixed costs. The helpers go through the repositories' opprett and not
 * the domain's save functions, so a test can store rows that the editors would refuse. They work
 * on the connection and clock that BokforingFixtur provides.
 */
#pragma once
// The accounts the periodic postings use, plans, assets and costs written as the repositories
// store them, and a trigger that fails the insert of a posting row after its voucher is written.
#include <string>

#include "data/EiendelDb.h"
#include "data/FastKostnadDb.h"
#include "data/PeriodiseringDb.h"
#include "support/BokforingFixtur.h"

namespace brakvo::test {

class PeriodiskFixtur : public BokforingFixtur {
protected:
    PeriodiskFixtur() {
        // Spelling out std::tuple on the first entry fixes the element type, which lets the rest
        // be plain braces. The account class is the first digit by integer division: 6300 / 1000 =
        // 6. Account 1920, used by kostnadMed, comes from the base fixture.
        for (auto [nr, navn, kode] : {std::tuple{1230, "Driftsmidler", 0},
                                      {1740, "Forskuddsbetalte kostnader", 0},
                                      {2061, "Privatinnskudd", 0},
                                      {2710, "Inngående MVA 25%", 0},
                                      {2711, "Inngående MVA 15%", 0},
                                      {2712, "Inngående MVA 12%", 0},
                                      {6020, "Avskrivninger", 0},
                                      {6300, "Leie lokaler", 0},
                                      {6552, "Programvare", 1}})
            db().kjor("INSERT INTO konto (nummer, navn, klasse, mva_kode) VALUES ($1, $2, $3, $4)",
                      {std::int64_t{nr}, std::string(navn), std::int64_t{nr / 1000}, std::int64_t{kode}});
    }

    // Returns the new row's id, for tests that change the row afterwards. The prepaid account is
    // left at the struct's default.
    std::int64_t plan(const char* navn, const char* total, const char* start, std::int64_t maaneder,
                      bool aktiv = true) {
        data::Periodisering p;
        p.navn = navn;
        p.totalBeloep = grunn::Desimal::fraTekst(total);
        p.kontoKostnad = 6300;
        p.startDato = start;
        p.antallMaaneder = maaneder;
        p.aktiv = aktiv;
        return data::PeriodiseringDb(db(), klokke()).opprett(p);
    }

    std::int64_t eiendel(const char* navn, const char* kjopt, const char* beloep, std::int64_t levetid) {
        data::Eiendel e;
        e.navn = navn;
        e.kjopDato = kjopt;
        e.kjopBeloep = grunn::Desimal::fraTekst(beloep);
        e.levetidAar = levetid;
        return data::EiendelDb(db(), klokke()).opprett(e);
    }

    // Builds the cost without storing it, so a test can break one field and hand it to the
    // domain's own save.
    data::FastKostnad kostnadMed(const char* navn, const char* beloep, const char* sats, const char* forfall) {
        data::FastKostnad k;
        k.navn = navn;
        k.beloep = grunn::Desimal::fraTekst(beloep);
        k.mvaSats = grunn::Desimal::fraTekst(sats);
        k.kontoNr = 6552;
        k.motkontoNr = 1920;
        k.nesteForfall = forfall;
        return k;
    }
    std::int64_t kostnad(const char* navn, const char* beloep, const char* sats, const char* forfall) {
        return data::FastKostnadDb(db(), klokke()).opprett(kostnadMed(navn, beloep, sats, forfall));
    }

    // Makes every insert into the table fail until the trigger is dropped. The table name is
    // joined into the SQL and into the trigger's name, so it must be a plain identifier, and a
    // second call for the same table fails because the trigger exists.
    void feilVedInnsetting(const char* tabell) {
        db().kjorSkript(std::string("CREATE TRIGGER test_feil_") + tabell + " BEFORE INSERT ON " + tabell +
                        " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;");
    }

    // Sorted on id, since as text "10-2026" would come before "2-2026".
    std::vector<std::string> bilagsnumre() {
        std::vector<std::string> ut;
        for (const auto& r : db().hent("SELECT nummer FROM bilag ORDER BY id")) ut.push_back(r.tekst("nummer"));
        return ut;
    }
};

}  // namespace brakvo::test
