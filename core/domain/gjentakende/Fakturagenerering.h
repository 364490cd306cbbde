#pragma once
// The next draft invoice of a template. The invoice and the template's moved next date are
// written in one transaction, and the template is read inside it, so a date never gets two
// invoices: a second press for the same date finds the date moved on and is refused.
#include <cstdint>
#include <optional>
#include <string>

#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"

namespace brakvo::db {
class Tilkobling;
}

namespace brakvo::gjentakende {

class GjentakendeFakturaFeil : public grunn::BrakvoFeil {
public:
    explicit GjentakendeFakturaFeil(const std::string& melding)
        : grunn::BrakvoFeil(melding, "GjentakendeFakturaFeil") {}
};

// The marker at the end of a generated invoice's internal note; the template's card counts its
// invoices by it.
std::string genereringsmerknad(const std::string& malnavn);

// Returns the new invoice's row id. With `forventetDato` (the next date the screen showed) a
// template whose next date is no longer that one is refused, so a double click makes one invoice.
// A template that is not yet due is refused too: only a due template is generated.
std::int64_t genererFakturaFraMal(db::Tilkobling& db, const grunn::Klokke& klokke, std::int64_t malId,
                                  const std::optional<std::string>& forventetDato = std::nullopt);

}  // namespace brakvo::gjentakende
