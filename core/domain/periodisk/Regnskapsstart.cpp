#include "domain/periodisk/Regnskapsstart.h"

#include "domain/saldo/Saldoberegner.h"
#include "grunn/Tekstformat.h"

namespace brakvo::periodisk {

std::optional<std::string> foerRegnskapet(db::Tilkobling& db, const grunn::Klokke& klokke, const grunn::Dato& dato,
                                          std::string_view hva) {
    const auto forsteAar = saldo::Saldoberegner(db, klokke).firmaetsForsteAar();
    // The year before the first one is the owner's too: last year's purchases and prepayments are
    // registered there as the books begin.
    if (!forsteAar || dato.aar >= *forsteAar - 1) return std::nullopt;
    return std::string(hva) + " " + grunn::datoKort(dato.tekst()) +
           " ligger mer enn ett år før regnskapets første år (" + std::to_string(*forsteAar) + ").";
}

}  // namespace brakvo::periodisk
