#include "domain/periodisk/Regnskapsstart.h"

#include "domain/saldo/Saldoberegner.h"
#include "grunn/Tekstformat.h"

namespace brakvo::periodisk {

std::optional<std::string> foerRegnskapet(db::Tilkobling& db, const grunn::Klokke& klokke, const grunn::Dato& dato,
                                          std::string_view hva) {
    const auto forsteAar = saldo::Saldoberegner(db, klokke).firmaetsForsteAar();
    if (!forsteAar || dato.aar >= *forsteAar) return std::nullopt;
    return std::string(hva) + " " + grunn::datoKort(dato.tekst()) + " er før regnskapets første år (" +
           std::to_string(*forsteAar) + ").";
}

}  // namespace brakvo::periodisk
