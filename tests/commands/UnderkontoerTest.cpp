// A book imported on five-digit sub-accounts (15001, 19201, 30001 …) reads, through the commands the
// screens call, exactly as the same book kept on their four-digit heads: the statements, the year's
// result, the tax figures, the VAT report, the dashboard and the SAF-T export's grouping.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <tuple>

#include "regler/Kontoklasser.h"
#include "support/Filer.h"
#include "support/KommandoTest.h"

using namespace brakvo;
using commands::Json;

namespace {

// One small year: opening bank and equity, two sales with output VAT, a payment, a cost and
// interest earned. `nr` gives the account number the file writes for each head account.
std::string bok(const std::function<std::string(int)>& nr) {
    const auto konto = [&](int hode, const char* navn, const char* side = nullptr, const char* beloep = nullptr) {
        std::string a =
            "<Account><AccountID>" + nr(hode) + "</AccountID><AccountDescription>" + navn + "</AccountDescription>";
        if (side) a += std::string("<") + side + ">" + beloep + "</" + side + ">";
        return a + "</Account>";
    };
    const auto linje = [&](int hode, const char* side, const char* beloep) {
        return "<Line><AccountID>" + nr(hode) + "</AccountID><" + side + "><Amount>" + beloep + "</Amount></" + side +
               "></Line>";
    };
    const auto transaksjon = [](const char* id, const char* dato, const std::string& linjer) {
        return std::string("<Transaction><TransactionID>") + id + "</TransactionID><TransactionDate>" + dato +
               "</TransactionDate><Description>Bilag " + id + "</Description>" + linjer + "</Transaction>";
    };
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><AuditFile><Header><Company>") +
           "<RegistrationNumber>999888771</RegistrationNumber><Name>Tømrer Berg</Name></Company>"
           "<SelectionCriteria><SelectionStartDate>2025-01-01</SelectionStartDate><SelectionEndDate>2025-12-31"
           "</SelectionEndDate></SelectionCriteria></Header><MasterFiles><GeneralLedgerAccounts>" +
           konto(1500, "Kunder") + konto(1920, "Bank", "OpeningDebitBalance", "10000") +
           konto(2050, "Egenkapital", "OpeningCreditBalance", "10000") + konto(2700, "Utgående mva") +
           konto(3000, "Salg") + konto(6540, "Inventar") + konto(8050, "Renter") +
           "</GeneralLedgerAccounts></MasterFiles><GeneralLedgerEntries><Journal>" +
           transaksjon("1", "2025-02-01",
                       linje(1500, "DebitAmount", "1250") + linje(3000, "CreditAmount", "1000") +
                           linje(2700, "CreditAmount", "250")) +
           transaksjon("2", "2025-03-01", linje(1920, "DebitAmount", "1250") + linje(1500, "CreditAmount", "1250")) +
           transaksjon("3", "2025-04-01", linje(6540, "DebitAmount", "400") + linje(1920, "CreditAmount", "400")) +
           transaksjon("4", "2025-05-01", linje(1920, "DebitAmount", "10") + linje(8050, "CreditAmount", "10")) +
           transaksjon("5", "2025-06-01", linje(1500, "DebitAmount", "500") + linje(3000, "CreditAmount", "500")) +
           "</Journal></GeneralLedgerEntries></AuditFile>";
}

// A reply with every account number read as its head and the ids and names the two books give
// their accounts left out (and the length of a file that writes the numbers): what is left are
// the figures and where they stand.
Json somHovedkontoer(Json j) {
    if (j.is_object()) {
        Json ut = Json::object();
        for (auto& [k, v] : j.items()) {
            if (k == "kontoId" || k == "navn" || k == "kontoNavn" || k == "id" || k == "xmlTegn") continue;
            ut[k] = (k == "nummer" || k == "kontoNr") && v.is_number_integer()
                        ? Json(regler::hovedkonto(v.get<std::int64_t>()))
                        : somHovedkontoer(v);
        }
        return ut;
    }
    if (j.is_array())
        for (auto& v : j) v = somHovedkontoer(v);
    return j;
}

// The SAF-T file's grouping and closing balance of every account that has one, by head account.
std::map<std::int64_t, std::tuple<std::string, std::string, std::string>> grupperinger(const std::string& xml) {
    std::map<std::int64_t, std::tuple<std::string, std::string, std::string>> ut;
    const std::regex konto(R"(<Account>[\s\S]*?</Account>)");
    const auto felt = [](const std::string& blokk, const char* navn) {
        std::smatch m;
        return std::regex_search(blokk, m, std::regex(std::string("<") + navn + ">([^<]*)</" + navn + ">"))
                   ? m[1].str()
                   : std::string();
    };
    for (std::sregex_iterator i(xml.begin(), xml.end(), konto), slutt; i != slutt; ++i) {
        const std::string blokk = (*i)[0];
        const std::string debet = felt(blokk, "ClosingDebitBalance"), kredit = felt(blokk, "ClosingCreditBalance");
        const std::string saldo = !debet.empty() && debet != "0.00" ? debet : "-" + kredit;
        if (saldo == "-0.00" || saldo == "-") continue;
        ut[regler::hovedkonto(std::stoll(felt(blokk, "AccountID")))] = {felt(blokk, "GroupingCategory"),
                                                                        felt(blokk, "GroupingCode"), saldo};
    }
    return ut;
}

class Bok {
public:
    explicit Bok(const std::function<std::string(int)>& nr) {
        kjorOk("seed.seedHvisTom");
        const auto fil = mappe.sti() / "saf-t.xml";
        std::ofstream(fil, std::ios::binary) << bok(nr);
        const Json res = kjorOk("dataImport.importerSaft", {{"type", "fil"}, {"sti", fil.string()}});
        EXPECT_EQ(res["bilagOpprettet"], 5) << res.dump();
    }
    Json kjorOk(const char* navn, const Json& args = Json::object()) {
        auto svar = test::kjor(kontekst, navn, args);
        EXPECT_TRUE(svar.ok) << navn << ": " << svar.verdi.dump();
        return svar.verdi;
    }
    std::string saft() {
        const auto fil = mappe.sti() / "eksport.xml";
        kjorOk("saft.genererSaft", {{"aar", 2025}, {"sti", fil.string()}});
        return test::lesFil(fil);
    }

private:
    test::TempMappe mappe;
    app::Kontekst kontekst{
        test::testOppsett(mappe.sti(), mappe.sti(), grunn::klokke::lesIso("2025-12-20T12:00:00.000Z"))};
};

}  // namespace

TEST(Underkontoer, ABookOnFiveDigitSubAccountsReadsAsTheSameBookOnItsHeadAccounts) {
    Bok fire([](int hode) { return std::to_string(hode); });
    Bok fem([](int hode) { return std::to_string(hode) + "1"; });

    const Json aar = {{"aar", 2025}};
    const std::pair<const char*, Json> kommandoer[] = {
        {"rapporter.resultatregnskap", aar},
        {"rapporter.balanse", aar},
        {"rapporter.saldobalanse", aar},
        {"saldoberegner.aarsresultat", aar},
        {"skattemelding.poster", aar},
        {"skattemelding.forhaandsvis", {{"aar", 2025}, {"foedselsnummer", "01010012356"}}},
        {"mva.rapport", {{"aar", 2025}, {"termin", 1}}},
        {"dashboard.oversikt", Json::object()},
    };
    for (const auto& [navn, args] : kommandoer)
        EXPECT_EQ(somHovedkontoer(fem.kjorOk(navn, args)).dump(1), somHovedkontoer(fire.kjorOk(navn, args)).dump(1))
            << navn;

    // The figures themselves, so two books equally wrong cannot pass.
    EXPECT_EQ(fire.kjorOk("saldoberegner.aarsresultat", aar), "1110");
    const Json balanse = fem.kjorOk("rapporter.balanse", aar);
    EXPECT_EQ(balanse["eiendeler"]["sum"], "11360");
    EXPECT_EQ(balanse["stemmer"], true);

    const auto saft = grupperinger(fem.saft());
    EXPECT_EQ(saft, grupperinger(fire.saft()));
    EXPECT_EQ(saft.at(1500),
              std::make_tuple(std::string("balanseverdiForOmloepsmiddel"), std::string("1500"), std::string("500.00")));
}
