#pragma once
// A seeded book (the standard chart, the company) with a fixed clock in 2026, and short ways to
// post a voucher by account numbers and to register an asset with its depreciation rows.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/EiendelDb.h"
#include "data/KontoDb.h"
#include "data/Seeding.h"
#include "domain/bilag/BilagBygger.h"
#include "grunn/Klokke.h"
#include "support/TempDb.h"

namespace brakvo::test {

class Skattebok : public ::testing::Test {
protected:
    Skattebok() {
        tdb_.klokke().settFast(*grunn::klokke::lesIso("2026-06-01T10:00:00.000Z"));
        data::seedHvisTom(db(), klokke());
        db().kjor(
            "UPDATE firma SET navn = 'Snekker Hansen', organisasjonsnummer = '974760673', "
            "regnskapsaar_start = '2025-01-01'");
    }

    db::Tilkobling& db() { return tdb_.db(); }
    grunn::Klokke& klokke() { return tdb_.klokke(); }

    std::int64_t kontoId(int nummer) { return data::KontoDb(db()).finn(nummer).value().id; }

    // Lines as (account, debit, credit).
    void poster(const char* dato, const std::vector<std::tuple<int, const char*, const char*>>& linjer) {
        bilag::BilagBygger b(*grunn::Dato::prov(dato), "Bilag");
        for (auto [nr, debet, kredit] : linjer) {
            if (std::string(debet) != "0") b.debet(kontoId(nr), grunn::Desimal::fraTekst(debet), "linje");
            if (std::string(kredit) != "0") b.kredit(kontoId(nr), grunn::Desimal::fraTekst(kredit), "linje");
        }
        b.poster(db(), klokke());
    }

    // The first accounting year's opening balance of an account, debit positive.
    void inngaaende(int nummer, const char* beloep) {
        db().kjor("UPDATE konto SET inngaaende_saldo = $1 WHERE nummer = $2",
                  {std::string(beloep), std::int64_t{nummer}});
    }

    std::int64_t eiendel(const char* navn, const char* kjop, const char* dato, std::int64_t levetid,
                         const char* metode = "lineaer") {
        data::Eiendel e;
        e.navn = navn;
        e.kjopBeloep = grunn::Desimal::fraTekst(kjop);
        e.kjopDato = dato;
        e.levetidAar = levetid;
        e.avskrivningsMetode = metode;
        return data::EiendelDb(db(), klokke()).opprett(e);
    }
    void avskrivning(std::int64_t eiendelId, std::int64_t aar, const char* beloep) {
        data::Avskrivning a;
        a.eiendelId = eiendelId;
        a.periodeAar = aar;
        a.beloep = grunn::Desimal::fraTekst(beloep);
        data::EiendelDb(db(), klokke()).opprettAvskrivning(a);
    }

private:
    TempDb tdb_;
};

}  // namespace brakvo::test
