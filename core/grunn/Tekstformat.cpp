/*
 * Builds display texts for amounts, quantities, dates, sizes and counts. Amounts and quantities go
 * through one function, which takes the fixed-decimal text from Desimal and then regroups and
 * re-signs it as characters, so no floating point is involved. Sizes are worked out separately in
 * whole numbers.
 */
#include "grunn/Tekstformat.h"

#include "grunn/Dato.h"

namespace brakvo::grunn {

namespace {

constexpr std::string_view kMellomrom = "\u00A0";
constexpr std::string_view kMinus = "\u2212";

}  // namespace

std::string tall(const grunn::Desimal& verdi, int desimaler) {
    std::string fast = verdi.medDesimaler(desimaler);
    bool negativ = !fast.empty() && fast[0] == '-';
    // The sign comes off first so that the grouping below counts digits alone.
    if (negativ) fast.erase(0, 1);
    auto punkt = fast.find('.');
    std::string heltall = fast.substr(0, punkt);
    std::string brok = punkt == std::string::npos ? "" : fast.substr(punkt + 1);

    std::string gruppert;
    for (std::size_t i = 0; i < heltall.size(); ++i) {
        // A space goes in where the digits left are a multiple of three: "1234567" gets one before
        // index 1 and one before index 4. Index 0 is excepted, or "123" would begin with a space.
        if (i > 0 && (heltall.size() - i) % 3 == 0) gruppert += kMellomrom;
        gruppert += heltall[i];
    }
    // Judged on the digits to be shown, so a small negative that comes out as "-0.00" loses its
    // minus.
    bool null = heltall.find_first_not_of('0') == std::string::npos && brok.find_first_not_of('0') == std::string::npos;
    std::string ut = negativ && !null ? std::string(kMinus) : std::string();
    ut += gruppert;
    if (!brok.empty()) ut += "," + brok;
    return ut;
}

std::string kroner(const grunn::Desimal& beloep) { return tall(beloep, 2) + std::string(kMellomrom) + "kr"; }

std::string antallPaaDokument(const grunn::Desimal& verdi) {
    // Whole means that rounding to no decimals changes nothing.
    return tall(verdi, verdi == verdi.avrund(0, grunn::Avrunding::Ned) ? 0 : 2);
}

std::string datoKort(std::string_view isoDato) {
    auto d = grunn::Dato::prov(isoDato);
    if (!d) return std::string(isoDato);
    std::string t = d->tekst();
    return t.substr(8, 2) + "." + t.substr(5, 2) + "." + t.substr(0, 4);
}

std::string bytestorrelse(std::uint64_t byte) {
    static constexpr const char* kEnheter[] = {"byte", "kB", "MB", "GB", "TB"};
    if (byte < 1024) return std::to_string(byte) + std::string(kMellomrom) + kEnheter[0];
    // Tenths of the unit, rounded half up, in whole numbers: no floating point on the way.
    std::size_t i = 0;
    std::uint64_t enhet = 1;
    // Stops at the last unit, so larger sizes stay in TB.
    while (i + 1 < std::size(kEnheter) && byte >= enhet * 1024) {
        enhet *= 1024;
        ++i;
    }
    // 1536 bytes give (15360 + 512) / 1024 = 15 tenths, "1,5 kB". 2048 give 20 tenths, and a zero
    // tenth is dropped: "2 kB".
    const std::uint64_t tideler = (byte * 10 + enhet / 2) / enhet;
    const std::string tall = tideler < 100 && tideler % 10 != 0
                                 ? std::to_string(tideler / 10) + "," + std::to_string(tideler % 10)
                                 : std::to_string((byte + enhet / 2) / enhet);
    return tall + std::string(kMellomrom) + kEnheter[i];
}

std::string antallAv(std::size_t antall, std::string_view entall, std::string_view flertall) {
    return std::to_string(antall) + " " + std::string(antall == 1 ? entall : flertall);
}

}  // namespace brakvo::grunn
