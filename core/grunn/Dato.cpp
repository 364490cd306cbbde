/*
 * Checks, formats and steps calendar dates. Text enters through prov, which accepts real dates
 * only. Day arithmetic turns a date into a day number, adds, and turns it back, while month
 * arithmetic works directly on year and month.
 */
#include "grunn/Dato.h"

#include <cstdio>

namespace brakvo::grunn {

bool Dato::erSkuddaar(int aar) { return (aar % 4 == 0 && aar % 100 != 0) || aar % 400 == 0; }

// maaned must be 1–12, since it indexes the table unchecked.
int Dato::dagerIMaaned(int aar, int maaned) {
    static constexpr int dager[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (maaned == 2 && erSkuddaar(aar)) return 29;
    return dager[maaned - 1];
}

std::optional<Dato> Dato::prov(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    // A character that is not a digit gives -1, which the range test below refuses, so signs and
    // blanks fail too.
    auto tall = [&](std::size_t fra, std::size_t n) -> int {
        int v = 0;
        for (std::size_t i = fra; i < fra + n; ++i) {
            if (s[i] < '0' || s[i] > '9') return -1;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    const int a = tall(0, 4), m = tall(5, 2), d = tall(8, 2);
    // The month is tested before dagerIMaaned uses it as an index; year 0000 is refused.
    if (a < 1 || m < 1 || m > 12 || d < 1 || d > dagerIMaaned(a, m)) return std::nullopt;
    return Dato{a, m, d};
}

Dato Dato::fraTekst(std::string_view tekst) {
    auto d = prov(tekst);
    if (!d) throw UgyldigDato(tekst);
    return *d;
}

std::string Dato::tekst() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", aar, maaned, dag);
    return buf;
}

Dato Dato::leggTilMaaneder(int antall) const {
    // Months counted from year 0: 2024-01-31 plus 1 gives 24289, which splits into year 2024 and m
    // = 1, so February, with the day cut to 29.
    int total = aar * 12 + (maaned - 1) + antall;
    int a = total / 12, m = total % 12;
    // Division truncates towards zero, so a negative remainder borrows a year.
    if (m < 0) {
        m += 12;
        --a;
    }
    const int mnd = m + 1;
    return {a, mnd, std::min(dag, dagerIMaaned(a, mnd))};
}

// Civil-from-days and days-from-civil (proleptic Gregorian), after H. Hinnant.
long Dato::dagnummer() const {
    // Years run from March here, which puts the leap day last.
    const int y = maaned <= 2 ? aar - 1 : aar;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned mp = static_cast<unsigned>(maaned > 2 ? maaned - 3 : maaned + 9);
    const unsigned doy = (153 * mp + 2) / 5 + static_cast<unsigned>(dag) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, which therefore gives 0.
    return era * 146097 + static_cast<long>(doe) - 719468;
}

Dato Dato::fraDagnummer(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(m <= 2 ? y + 1 : y), static_cast<int>(m), static_cast<int>(d)};
}

Dato Dato::leggTilDager(int antall) const { return fraDagnummer(dagnummer() + antall); }

int Dato::dagIAaret() const { return static_cast<int>(dagnummer() - Dato{aar, 1, 1}.dagnummer()) + 1; }

}  // namespace brakvo::grunn
