#pragma once
// The vendor's receipt relay: an upload slot for the phone, the receipts waiting in it, and the
// download of one. What the relay sends is taken as untrusted: an id is used only when it is a
// plain token, and names and types are checked again by whoever stores the file.
#include <optional>
#include <string>
#include <vector>

#include "net/LeverandorTjeneste.h"

namespace brakvo::net {

struct VentendeKvittering {
    std::string id;
    std::string filnavn;   // as the relay gave it, "kvittering.jpg" when absent
    std::string mimeType;  // as the relay gave it, "image/jpeg" when absent
};

inline constexpr std::size_t kMaksMobilkvittering = 20 * 1024 * 1024;

class Mobilkvittering {
public:
    explicit Mobilkvittering(LeverandorTjeneste tjeneste) : tjeneste_(std::move(tjeneste)) {}

    // The phone's upload page. Refused: "Kunne ikke starte sesjon: " and the reply's body (or its
    // status when the body is empty).
    std::string start() const;
    // The waiting receipts; empty when the relay does not answer with success. Entries whose id
    // is not a plain token (letters, digits, "-", "_", ".", at most 128) are left out.
    std::vector<VentendeKvittering> sjekk() const;
    // The receipt's bytes. Refused: "Kunne ikke laste ned kvitteringen: " and the status.
    std::string hent(const std::string& id) const;

private:
    LeverandorTjeneste tjeneste_;
};

bool erTryggId(std::string_view id);

}  // namespace brakvo::net
