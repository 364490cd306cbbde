/*
 * Builds the error envelope as JSON; the exception overload picks the code and fields by dynamic
 * type.
 */
#include "grunn/Feilsvar.h"

#include "grunn/BrakvoFeil.h"

namespace brakvo::grunn {

nlohmann::json feilsvar(const std::string& melding, const std::optional<std::string>& kode,
                        const nlohmann::json& felt) {
    // Starts from the context fields and sets feil and kode last, so a context field cannot
    // replace them.
    nlohmann::json f = felt.is_object() ? felt : nlohmann::json::object();
    f["feil"] = melding;
    f["kode"] = kode ? nlohmann::json(*kode) : nlohmann::json(nullptr);
    return f;
}

nlohmann::json feilsvar(const std::exception& feil) {
    if (const auto* b = dynamic_cast<const BrakvoFeil*>(&feil)) return feilsvar(b->what(), b->kode(), b->felt());
    return feilsvar(feil.what(), std::nullopt);
}

}  // namespace brakvo::grunn
