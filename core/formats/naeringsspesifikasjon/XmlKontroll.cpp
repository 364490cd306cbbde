/*
 * Parses XML text with libxml2 and returns a list of findings about its root element. A parse
 * error ends the check with that one finding. Otherwise the root's name and its namespace are
 * tested separately, so one call can report both.
 */
#include "formats/naeringsspesifikasjon/XmlKontroll.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace brakvo::naeringsspesifikasjon {
namespace {

struct DokumentFrigjorer {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct KontekstFrigjorer {
    void operator()(xmlParserCtxt* k) const { xmlFreeParserCtxt(k); }
};

std::string utenSisteLinjeskift(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

}  // namespace

std::vector<std::string> kontrollerNaeringsXml(std::string_view xml, std::string_view forventetNavnerom) {
    std::unique_ptr<xmlParserCtxt, KontekstFrigjorer> kontekst(xmlNewParserCtxt());
    if (!kontekst) return {"XML kan ikke parses: tom for minne"};
    std::unique_ptr<xmlDoc, DokumentFrigjorer> dok(
        xmlCtxtReadMemory(kontekst.get(), xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // The error record belongs to the context, so its message is copied into a string while the
    // context is still alive.
    const xmlError* feil = xmlCtxtGetLastError(kontekst.get());
    // libxml2 can record an error and still return a document, for example for an undeclared
    // namespace prefix, so the level is tested as well; warnings pass.
    if (!dok || (feil && feil->level >= XML_ERR_ERROR)) {
        const std::string tekst = feil && feil->message ? utenSisteLinjeskift(feil->message) : "ukjent";
        return {"XML-parsefeil: " + tekst.substr(0, 300)};
    }
    std::vector<std::string> funn;
    const xmlNode* rot = xmlDocGetRootElement(dok.get());
    const std::string navn = rot && rot->name ? reinterpret_cast<const char*>(rot->name) : "";
    if (navn != "naeringsspesifikasjon")
        funn.push_back("Forventet rot-element <naeringsspesifikasjon>, fant <" + navn + ">");
    // A root without a namespace counts as empty text, which is a finding unless empty text was
    // expected.
    const std::string navnerom = rot && rot->ns && rot->ns->href ? reinterpret_cast<const char*>(rot->ns->href) : "";
    if (navnerom != forventetNavnerom)
        funn.push_back("Feil XML-namespace. Forventet \"" + std::string(forventetNavnerom) + "\", fant \"" + navnerom +
                       "\"");
    return funn;
}

}  // namespace brakvo::naeringsspesifikasjon
