// Fuzz target: any body of a bridge request that carries the run's key gets an answer — a
// refusal, or the parsed arguments handed to the dispatcher and printed back — never a crash,
// however deep or broken the JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/Bro.h"

using namespace brakvo::host;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
    static const Ressurstabell ingen(nullptr, {});
    static const std::string nokkel(64, 'a');
    static const Bro bro(4242, nokkel, ingen, [](std::string_view kommando, const nlohmann::json& args) {
        return Utfall{true, std::string(kommando) + args.dump()};
    });
    Foresporsel f;
    f.metode = "POST";
    f.sti = "/ipc";
    f.host = "127.0.0.1:4242";
    f.nokkel = nokkel;
    f.kropp.assign(reinterpret_cast<const char*>(data), n);
    (void)bro.behandle(f);
    return 0;
}
