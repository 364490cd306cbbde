// Fuzz target: any bytes through the SAF-T reader must give the header, accounts and
// transactions or a SaftLesFeil — never a crash, a hang or an entity expanded.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/saft/SaftLeser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
    brakvo::saft::SaftMottak mottak;
    std::size_t linjer = 0;
    mottak.konto = [](const brakvo::saft::LestKonto&) {};
    mottak.transaksjon = [&](brakvo::saft::LestTransaksjon&& t) { linjer += t.linjer.size(); };
    try {
        brakvo::saft::lesSaftTekst(std::string_view(reinterpret_cast<const char*>(data), n), mottak);
    } catch (const brakvo::saft::SaftLesFeil&) {
    }
    return 0;
}
