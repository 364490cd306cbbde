// Fuzz target: the per-machine store as the page, an older version or a damaged disk may leave
// it — any bytes as the store's file, and any text as a learned vendor's or a rate's stored
// value — is read by the store, the learned-vendor list and the rate cache's pruning without a
// crash; what cannot be read counts as absent.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "grunn/BrakvoFeil.h"
#include "grunn/LokalLagring.h"
#include "net/Valutakurs.h"
#include "receipts/LaerteLeverandorer.h"

namespace fs = std::filesystem;
using namespace brakvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
    static const fs::path mappe = [] {
        std::string mal = (fs::temp_directory_path() / "brakvo-lagring-fuzz-XXXXXX").string();
        return fs::path(::mkdtemp(mal.data()));
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), n);
    const fs::path fil = mappe / "lokal-lagring.json";
    fs::remove(fil.string() + ".skadet");
    // The first half: the bytes as the whole file.
    std::ofstream(fil, std::ios::binary | std::ios::trunc) << bytes;
    grunn::LokalLagring lager(fil);
    (void)lager.alle();
    (void)receipts::laerteLeverandorer(lager);
    net::beskjaerKurscache(lager, 1);
    // The second half: the bytes as the stored values the readers look at (a value that is no
    // UTF-8 text is refused by the store with its message).
    fs::remove(fil);
    try {
        lager.sett("ocr-laert-leverandor:rema1000", bytes);
        lager.sett("nb-kurs:EUR:2025-03-14", bytes);
        lager.sett("nb-kurs:EUR:2025-03-13", bytes);
    } catch (const grunn::BrakvoFeil&) {
        return 0;
    }
    (void)receipts::laertKontoFor(lager, "REMA 1000");
    (void)receipts::laerteLeverandorer(lager);
    receipts::laerLeverandor(lager, "REMA 1000", 7, grunn::Dato{2026, 3, 1});
    net::beskjaerKurscache(lager, 1);
    return 0;
}
