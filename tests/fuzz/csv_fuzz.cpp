// Fuzz target: any bytes through the CSV decoding and reader, and the amount readers of the
// imports, must give a result or a CsvFeil — never a crash, a hang or a read past the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/csv/CsvLeser.h"
#include "grunn/Talltekst.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), n);
    try {
        const auto fil = brakvo::csv::parseCsv(brakvo::csv::dekodCsv(bytes));
        brakvo::grunn::Beloepskolonne kolonne;
        for (const auto& rad : fil.rader)
            for (const auto& felt : rad.kolonner) kolonne.se(felt);
        for (const auto& rad : fil.rader)
            for (const auto& felt : rad.kolonner) {
                brakvo::grunn::lesFortegnsdesimal(felt);
                kolonne.les(felt);
            }
    } catch (const brakvo::csv::CsvFeil&) {
    }
    return 0;
}
