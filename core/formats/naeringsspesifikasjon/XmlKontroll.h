#pragma once
// Reads a written næringsspesifikasjon back with an XML parser (no DTDs, no entities from outside,
// no network) and checks its root: the file the owner uploads must at least be well-formed and in
// the namespace of its year.
#include <string>
#include <string_view>
#include <vector>

namespace brakvo::naeringsspesifikasjon {

// The findings in the order found; empty when the text parses and the root is right.
std::vector<std::string> kontrollerNaeringsXml(std::string_view xml, std::string_view forventetNavnerom);

}  // namespace brakvo::naeringsspesifikasjon
