/*
 * Turns an account number or an income year into the names and codes the næringsspesifikasjon is
 * written with. One constant table places accounts by binary search, so its rows must stay
 * ascending and free of overlaps. A second, small table ties each supported income year to its
 * schema version, and the namespace, the screen name and the owner's messages are all derived from
 * it. Nothing here changes state, so the functions can be called in any order. A failed lookup
 * comes back as an empty optional or an empty text and is not thrown, which leaves the caller to
 * decide what it means.
 */
#include "formats/naeringsspesifikasjon/Kodelister.h"

#include <algorithm>
#include <array>

namespace brakvo::naeringsspesifikasjon {
namespace {

using enum Liste;

// Every account number from 1000 to 8199 falls in exactly one row, in ascending order. A number
// that is itself a code of its list (for a sole proprietorship) is its own row's code, unless our
// standard chart gives that number another meaning (3100, 8160); the others
// go to the nearest code the list gives that kind of account. The account ranges of the standard
// chart decide the list, except where the code list places a code elsewhere: 3300 (public duties
// on sales) belongs to sales income, and class 2 is split into equity, long-term and short-term
// debt. Tested against the code list files of every supported year.
constexpr std::array kTabell = std::to_array<Kontoomraade>({
    // Fixed assets.
    {1000, 1019, Anleggsmiddel, "1000"},
    {1020, 1069, Anleggsmiddel, "1020"},
    {1070, 1079, Anleggsmiddel, "1070"},
    {1080, 1099, Anleggsmiddel, "1080"},
    {1100, 1114, Anleggsmiddel, "1105"},
    {1115, 1116, Anleggsmiddel, "1115"},
    {1117, 1119, Anleggsmiddel, "1117"},
    {1120, 1129, Anleggsmiddel, "1120"},
    {1130, 1139, Anleggsmiddel, "1130"},
    {1140, 1149, Anleggsmiddel, "1140"},
    {1150, 1159, Anleggsmiddel, "1150"},
    {1160, 1179, Anleggsmiddel, "1160"},
    {1180, 1199, Anleggsmiddel, "1180"},
    // Our chart's 1230 is machines and equipment.
    {1200, 1220, Anleggsmiddel, "1205"},
    {1221, 1224, Anleggsmiddel, "1221"},
    {1225, 1229, Anleggsmiddel, "1225"},
    {1230, 1237, Anleggsmiddel, "1205"},
    {1238, 1238, Anleggsmiddel, "1238"},
    {1239, 1279, Anleggsmiddel, "1205"},
    {1280, 1289, Anleggsmiddel, "1280"},
    {1290, 1294, Anleggsmiddel, "1290"},
    {1295, 1295, Anleggsmiddel, "1295"},
    {1296, 1297, Anleggsmiddel, "1296"},
    {1298, 1298, Anleggsmiddel, "1298"},
    {1299, 1299, Anleggsmiddel, "1299"},
    {1300, 1359, Anleggsmiddel, "1350"},
    {1360, 1379, Anleggsmiddel, "1360"},
    {1380, 1389, Anleggsmiddel, "1380"},
    {1390, 1394, Anleggsmiddel, "1390"},
    {1395, 1399, Anleggsmiddel, "1395"},
    // Current assets.
    {1400, 1400, Omloepsmiddel, "1400"},
    {1401, 1401, Omloepsmiddel, "1401"},
    {1402, 1489, Omloepsmiddel, "1400"},
    {1490, 1499, Omloepsmiddel, "1490"},
    {1500, 1500, Omloepsmiddel, "1500"},
    {1501, 1501, Omloepsmiddel, "1501"},
    {1502, 1529, Omloepsmiddel, "1500"},
    {1530, 1559, Omloepsmiddel, "1530"},
    {1560, 1799, Omloepsmiddel, "1570"},
    {1800, 1809, Omloepsmiddel, "1800"},
    {1810, 1829, Omloepsmiddel, "1810"},
    {1830, 1839, Omloepsmiddel, "1830"},
    {1840, 1879, Omloepsmiddel, "1840"},
    {1880, 1899, Omloepsmiddel, "1880"},
    {1900, 1919, Omloepsmiddel, "1900"},
    {1920, 1949, Omloepsmiddel, "1920"},
    {1950, 1959, Omloepsmiddel, "1950"},
    {1960, 1999, Omloepsmiddel, "1920"},
    // Equity: private withdrawals and deposits (2060, 2061) are the owner's equity.
    {2000, 2079, Egenkapital, "2050"},
    {2080, 2094, Egenkapital, "2080"},
    {2095, 2095, Egenkapital, "2095"},
    {2096, 2096, Egenkapital, "2096"},
    {2097, 2097, Egenkapital, "2097"},
    {2098, 2098, Egenkapital, "2098"},
    {2099, 2099, Egenkapital, "2099"},
    // Long-term debt.
    {2100, 2119, LangsiktigGjeld, "2100"},
    {2120, 2129, LangsiktigGjeld, "2120"},
    {2130, 2159, LangsiktigGjeld, "2130"},
    {2160, 2179, LangsiktigGjeld, "2160"},
    {2180, 2199, LangsiktigGjeld, "2180"},
    {2200, 2209, LangsiktigGjeld, "2200"},
    {2210, 2219, LangsiktigGjeld, "2210"},
    {2220, 2249, LangsiktigGjeld, "2220"},
    {2250, 2299, LangsiktigGjeld, "2290"},
    // Short-term debt: output and input VAT (2700–2719) and the settlement account are VAT owed.
    {2300, 2319, KortsiktigGjeld, "2310"},
    {2320, 2329, KortsiktigGjeld, "2320"},
    {2330, 2339, KortsiktigGjeld, "2330"},
    {2340, 2399, KortsiktigGjeld, "2380"},
    {2400, 2499, KortsiktigGjeld, "2400"},
    {2500, 2509, KortsiktigGjeld, "2500"},
    {2510, 2599, KortsiktigGjeld, "2510"},
    {2600, 2699, KortsiktigGjeld, "2600"},
    {2700, 2769, KortsiktigGjeld, "2740"},
    {2770, 2779, KortsiktigGjeld, "2770"},
    {2780, 2799, KortsiktigGjeld, "2790"},
    {2800, 2899, KortsiktigGjeld, "2990"},
    {2900, 2909, KortsiktigGjeld, "2900"},
    {2910, 2919, KortsiktigGjeld, "2910"},
    {2920, 2939, KortsiktigGjeld, "2990"},
    {2940, 2949, KortsiktigGjeld, "2949"},
    {2950, 2959, KortsiktigGjeld, "2950"},
    {2960, 2969, KortsiktigGjeld, "2990"},
    {2970, 2979, KortsiktigGjeld, "2970"},
    {2980, 2980, KortsiktigGjeld, "2980"},
    {2981, 2999, KortsiktigGjeld, "2990"},
    // Sales income: our chart's 3000, 3100 and 3150 are sales at 25, 15 and 12 % VAT, all
    // liable to VAT; 3200 is sales outside the VAT act.
    {3000, 3199, Salgsinntekt, "3000"},
    {3200, 3299, Salgsinntekt, "3200"},
    {3300, 3399, Salgsinntekt, "3300"},
    // Other operating income.
    {3400, 3499, AnnenDriftsinntekt, "3400"},
    {3500, 3599, AnnenDriftsinntekt, "3500"},
    {3600, 3649, AnnenDriftsinntekt, "3600"},
    {3650, 3694, AnnenDriftsinntekt, "3650"},
    {3695, 3699, AnnenDriftsinntekt, "3695"},
    {3700, 3709, AnnenDriftsinntekt, "3700"},
    {3710, 3849, AnnenDriftsinntekt, "3710"},
    {3850, 3869, AnnenDriftsinntekt, "3850"},
    {3870, 3879, AnnenDriftsinntekt, "3870"},
    {3880, 3884, AnnenDriftsinntekt, "3880"},
    {3885, 3889, AnnenDriftsinntekt, "3885"},
    {3890, 3894, AnnenDriftsinntekt, "3890"},
    {3895, 3899, AnnenDriftsinntekt, "3895"},
    {3900, 3909, AnnenDriftsinntekt, "3900"},
    {3910, 3910, AnnenDriftsinntekt, "3910"},
    {3911, 3911, AnnenDriftsinntekt, "3911"},
    {3912, 3999, AnnenDriftsinntekt, "3900"},
    // Cost of goods.
    {4000, 4289, Varekostnad, "4005"},
    {4290, 4299, Varekostnad, "4295"},
    {4300, 4499, Varekostnad, "4005"},
    {4500, 4599, Varekostnad, "4500"},
    {4600, 4989, Varekostnad, "4005"},
    {4990, 4994, Varekostnad, "4295"},
    {4995, 4999, Varekostnad, "4995"},
    // Payroll.
    {5000, 5299, Loennskostnad, "5000"},
    {5300, 5399, Loennskostnad, "5300"},
    {5400, 5419, Loennskostnad, "5400"},
    {5420, 5499, Loennskostnad, "5420"},
    {5500, 5599, Loennskostnad, "5300"},
    {5600, 5899, Loennskostnad, "5000"},
    {5900, 5949, Loennskostnad, "5900"},
    {5950, 5999, Loennskostnad, "5950"},
    // Other operating costs.
    {6000, 6049, AnnenDriftskostnad, "6000"},
    {6050, 6099, AnnenDriftskostnad, "6050"},
    {6100, 6199, AnnenDriftskostnad, "6100"},
    {6200, 6299, AnnenDriftskostnad, "6200"},
    {6300, 6339, AnnenDriftskostnad, "6300"},
    {6340, 6389, AnnenDriftskostnad, "6340"},
    {6390, 6399, AnnenDriftskostnad, "6395"},
    {6400, 6439, AnnenDriftskostnad, "6400"},
    {6440, 6499, AnnenDriftskostnad, "6440"},
    {6500, 6599, AnnenDriftskostnad, "6500"},
    {6600, 6689, AnnenDriftskostnad, "6600"},
    {6690, 6699, AnnenDriftskostnad, "6695"},
    {6700, 6799, AnnenDriftskostnad, "6700"},
    {6800, 6997, AnnenDriftskostnad, "6995"},
    {6998, 6998, AnnenDriftskostnad, "6998"},
    {6999, 6999, AnnenDriftskostnad, "6995"},
    {7000, 7019, AnnenDriftskostnad, "7000"},
    {7020, 7039, AnnenDriftskostnad, "7020"},
    {7040, 7079, AnnenDriftskostnad, "7040"},
    {7080, 7098, AnnenDriftskostnad, "7080"},
    {7099, 7099, AnnenDriftskostnad, "7099"},
    // Allowances reported to the authority (7100–7139, 7150–7159) and travel and per diem that
    // are not (7140–7149, 7160–7199).
    {7100, 7139, AnnenDriftskostnad, "7155"},
    {7140, 7149, AnnenDriftskostnad, "7165"},
    {7150, 7159, AnnenDriftskostnad, "7155"},
    {7160, 7199, AnnenDriftskostnad, "7165"},
    {7200, 7299, AnnenDriftskostnad, "7295"},
    {7300, 7349, AnnenDriftskostnad, "7330"},
    {7350, 7369, AnnenDriftskostnad, "7350"},
    {7370, 7399, AnnenDriftskostnad, "7370"},
    {7400, 7419, AnnenDriftskostnad, "7400"},
    {7420, 7439, AnnenDriftskostnad, "7420"},
    {7440, 7489, AnnenDriftskostnad, "7440"},
    {7490, 7499, AnnenDriftskostnad, "7490"},
    {7500, 7559, AnnenDriftskostnad, "7500"},
    {7560, 7599, AnnenDriftskostnad, "7565"},
    {7600, 7699, AnnenDriftskostnad, "7600"},
    {7700, 7799, AnnenDriftskostnad, "7700"},
    {7800, 7829, AnnenDriftskostnad, "7880"},
    {7830, 7859, AnnenDriftskostnad, "7830"},
    {7860, 7879, AnnenDriftskostnad, "7860"},
    {7880, 7884, AnnenDriftskostnad, "7880"},
    {7885, 7889, AnnenDriftskostnad, "7885"},
    {7890, 7896, AnnenDriftskostnad, "7890"},
    {7897, 7899, AnnenDriftskostnad, "7897"},
    {7900, 7909, AnnenDriftskostnad, "7700"},
    {7910, 7910, AnnenDriftskostnad, "7910"},
    {7911, 7911, AnnenDriftskostnad, "7911"},
    {7912, 7912, AnnenDriftskostnad, "7912"},
    {7913, 7913, AnnenDriftskostnad, "7913"},
    {7914, 7999, AnnenDriftskostnad, "7700"},
    // Financial income and costs.
    {8000, 8029, Finansinntekt, "8005"},
    {8030, 8059, Finansinntekt, "8050"},
    {8060, 8069, Finansinntekt, "8060"},
    {8070, 8073, Finansinntekt, "8079"},
    {8074, 8074, Finansinntekt, "8074"},
    {8075, 8079, Finansinntekt, "8079"},
    {8080, 8089, Finansinntekt, "8080"},
    {8090, 8099, Finansinntekt, "8090"},
    {8100, 8104, Finanskostnad, "8100"},
    {8105, 8114, Finanskostnad, "8105"},
    {8115, 8129, Finanskostnad, "8115"},
    {8130, 8159, Finanskostnad, "8150"},
    // Our chart's 8160 is bank and card fees, not a currency loss.
    {8160, 8173, Finanskostnad, "8179"},
    {8174, 8174, Finanskostnad, "8174"},
    {8175, 8199, Finanskostnad, "8179"},
});

// The same array is handed out by REGELTYPER_FOR_AARSREGNSKAP() and searched by
// erRegeltypeForAarsregnskap(), so a choice taken from the first passes the second. It knows no
// year: a code valid in just one of the years would need a year in both functions. The size is
// written out, and a code added without raising it does not compile.
constexpr std::array<std::string_view, 6> kRegeltyper{
    "regnskapslovensAlminneligeRegler",
    "regnskapslovensReglerForSmaaForetak",
    "godRegnskapsskikkForIdeelleOrganisasjoner",
    "ifrs",
    "forenkletIfrs",
    "regnskapslovensReglerForBankKredittforetakOgFinansieringsforetak",
};

// Ends in a colon because the version is appended directly: with "v6" the last part reads
// "ekstern:v6".
constexpr std::string_view kNavneromRot =
    "urn:no:skatteetaten:fastsetting:formueinntekt:naeringsspesifikasjon:ekstern:";

// `versjon` is the bare short form, such as "v6". It is used unchanged as the end of the
// namespace, after the name shown on screens and in the parentheses of the owner's list of years,
// so it must suit all three.
struct Versjon {
    int inntektsaar;
    std::string_view versjon;
};
// A new row makes its year known to navneromForAar(), versjonForAar() and stottedeInntektsaar() at
// once, and with that opens the year for the XML writer. Before adding one, check that the account
// table and the rule types hold for that year too, since neither is split by year. Keep the years
// ascending, because the owner's message lists them in this order. The size must match the rows:
// one too large would leave an entry with year 0 and an empty version.
constexpr std::array<Versjon, 2> kVersjoner{{{2025, "v6"}, {2026, "v7"}}};

}  // namespace

// The names are written out because they do not follow from the enumerators: the two asset lists
// carry the prefix "balanseverdiFor", the other lists do not. The views point at string literals
// and stay valid for the whole run.
std::string_view listenavn(Liste liste) {
    switch (liste) {
        case Salgsinntekt:
            return "salgsinntekt";
        case AnnenDriftsinntekt:
            return "annenDriftsinntekt";
        case Varekostnad:
            return "varekostnad";
        case Loennskostnad:
            return "loennskostnad";
        case AnnenDriftskostnad:
            return "annenDriftskostnad";
        case Finansinntekt:
            return "finansinntekt";
        case Finanskostnad:
            return "finanskostnad";
        case Anleggsmiddel:
            return "balanseverdiForAnleggsmiddel";
        case Omloepsmiddel:
            return "balanseverdiForOmloepsmiddel";
        case Egenkapital:
            return "egenkapital";
        case LangsiktigGjeld:
            return "langsiktigGjeld";
        case KortsiktigGjeld:
            return "kortsiktigGjeld";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point out a list added without a name.
    return {};
}

// Tells which way round a balance is counted so that the normal side of its list comes out
// positive. With 200 in debit and 1000 in credit, a sales account gives 1000 − 200 = 800, whereas
// a cost account gives 200 − 1000 = -800.
bool kreditPositiv(Liste liste) {
    switch (liste) {
        case Salgsinntekt:
        case AnnenDriftsinntekt:
        case Finansinntekt:
        case Egenkapital:
        case LangsiktigGjeld:
        case KortsiktigGjeld:
            return true;
        // Takes the four cost lists and the two asset lists. A list added to the enum also lands
        // here without any warning, so an income, debt or equity list must be given its own case
        // above, or its amounts change sign.
        default:
            return false;
    }
}

// The span looks straight into the constant table, so it can be kept for as long as the program
// runs, and its rows come in ascending account order.
std::span<const Kontoomraade> KONTOOMRAADER() { return kTabell; }

// Searches on the upper ends of the rows: the first row whose `til` is not below the number is the
// only one that can hold it. For 1230 the search passes 1225–1229 and stops at 1230–1237, which
// gives Anleggsmiddel with code "1205". The code is thus often another number than the account's
// own, and callers must not assume that the two agree.
std::optional<Plassering> plasseringFor(int kontonummer) {
    const auto it = std::lower_bound(kTabell.begin(), kTabell.end(), kontonummer,
                                     [](const Kontoomraade& o, int nr) { return o.til < nr; });
    // The end must be tested first, since there is no row to read there: 8200 is above every `til`
    // and stops at the end. The second test catches numbers below the table: 999 finds the row
    // 1000–1019 but lies before its `fra`. It would also catch a gap between two rows, should one
    // arise.
    if (it == kTabell.end() || kontonummer < it->fra) return std::nullopt;
    return Plassering{it->liste, it->kode};
}

// The empty result is what naeringsspesifikasjonTilXml() relies on to refuse a year, so no
// neighbouring year's version may be substituted here. A file would then name a schema that was
// not made for its year.
std::optional<std::string> navneromForAar(int inntektsaar) {
    for (const Versjon& v : kVersjoner)
        if (v.inntektsaar == inntektsaar) return std::string(kNavneromRot) + std::string(v.versjon);
    return std::nullopt;
}

// Differs from navneromForAar() in how it reports an unknown year: the result is an empty text,
// ready to show, and a caller that needs to know must test for it.
std::string versjonForAar(int inntektsaar) {
    for (const Versjon& v : kVersjoner)
        if (v.inntektsaar == inntektsaar) return "naeringsspesifikasjon " + std::string(v.versjon);
    return {};
}

std::string stottedeInntektsaar() {
    std::string ut;
    for (std::size_t i = 0; i < kVersjoner.size(); ++i) {
        // No separator goes before the first year, " og " before the last and a comma between the
        // others. With two years, i = 1 is the last and gives "2025 (v6) og 2026 (v7)"; with
        // three, i = 1 would get the comma and i = 2 the " og ".
        if (i > 0) ut += i + 1 == kVersjoner.size() ? " og " : ", ";
        ut += std::to_string(kVersjoner[i].inntektsaar) + " (" + std::string(kVersjoner[i].versjon) + ")";
    }
    return ut;
}

// Only words the message and does not look the year up, so call it once navneromForAar() has come
// back empty. For 2024 it reads "… inntektsårene 2025 (v6) og 2026 (v7), ikke for 2024."
std::string ustottetInntektsaar(int inntektsaar) {
    return "Næringsspesifikasjon kan lages for inntektsårene " + stottedeInntektsaar() + ", ikke for " +
           std::to_string(inntektsaar) + ".";
}

std::span<const std::string_view> REGELTYPER_FOR_AARSREGNSKAP() { return kRegeltyper; }

// The comparison is exact, upper and lower case included, and an empty text is not a code. The XML
// writer uses the answer to decide whether the rule type is written at all.
bool erRegeltypeForAarsregnskap(std::string_view kode) {
    return std::find(kRegeltyper.begin(), kRegeltyper.end(), kode) != kRegeltyper.end();
}

}  // namespace brakvo::naeringsspesifikasjon
