#pragma once
// Base of every error the core reports to the owner: a Norwegian message, an optional
// machine-readable code, and context fields that the bridge passes on beside the message.
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace brakvo::grunn {

class BrakvoFeil : public std::runtime_error {
public:
    explicit BrakvoFeil(const std::string& melding, std::optional<std::string> kode = std::nullopt,
                        nlohmann::json felt = nlohmann::json::object())
        : std::runtime_error(melding), kode_(std::move(kode)), felt_(std::move(felt)) {}

    const std::optional<std::string>& kode() const { return kode_; }
    // Extra context (voucher number, line, account id …) carried to the caller as JSON fields.
    const nlohmann::json& felt() const { return felt_; }

private:
    std::optional<std::string> kode_;
    nlohmann::json felt_;
};

}  // namespace brakvo::grunn
