/*
 * Reads a workbook by opening the ZIP container and parsing its XML parts with libxml2. The order
 * matters: shared strings, style formats and relations are loaded into lookup tables first, since
 * the sheets refer to them by index or id. Each sheet is then parsed and its cells resolved
 * against those tables. The C handles are released by smart pointers or explicit calls, and text
 * is copied into std::string before its buffer is freed.
 */
#include "support/XlsxLeser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace brakvo::test {

namespace {

std::string lesOppforing(zip_t* z, const std::string& navn) {
    zip_file_t* f = zip_fopen(z, navn.c_str(), 0);
    if (!f) throw std::runtime_error("mangler " + navn);
    std::string ut;
    char buf[65536];
    // zip_fread returns 0 at the end and -1 on error, and both end the loop.
    for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;) ut.append(buf, static_cast<std::size_t>(n));
    zip_fclose(f);
    return ut;
}

using Dok = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;
Dok tolk(const std::string& xml) {
    // XML_PARSE_NONET keeps the parser from fetching anything over the network.
    Dok d(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_NONET), xmlFreeDoc);
    if (!d) throw std::runtime_error("ugyldig XML");
    return d;
}

bool heter(const xmlNode* n, const char* navn) {
    return n->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(n->name)) == navn;
}
std::string attr(const xmlNode* n, const char* navn) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(navn));
    // A missing attribute comes back as null and is turned into an empty string, so callers can't
    // tell it from an empty one.
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}
std::string tekstAv(const xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}
// Visits `n`, its following siblings and all their descendants in document order. That order
// matters to callers who number the matches, such as the shared strings.
void hver(const xmlNode* n, const char* navn, const std::function<void(const xmlNode*)>& f) {
    for (const xmlNode* c = n; c; c = c->next) {
        if (heter(c, navn)) f(c);
        hver(c->children, navn, f);
    }
}

}  // namespace

std::vector<XlsxArk> lesXlsx(const std::filesystem::path& fil) {
    int feil = 0;
    // The archive is only read, so zip_discard closes it without writing anything.
    std::unique_ptr<zip_t, decltype(&zip_discard)> z(zip_open(fil.c_str(), ZIP_RDONLY, &feil), zip_discard);
    if (!z) throw std::runtime_error("ikke en ZIP-fil");

    // Shared strings and the number format of each cell style.
    std::vector<std::string> delte;
    // This part is optional, as a workbook may hold only inline or numeric cells. The other parts
    // are required, and lesOppforing throws without them.
    if (zip_name_locate(z.get(), "xl/sharedStrings.xml", 0) >= 0) {
        const Dok d = tolk(lesOppforing(z.get(), "xl/sharedStrings.xml"));
        // The content of an `si` joins all text below it, so a string split into formatted runs
        // comes out whole.
        hver(xmlDocGetRootElement(d.get()), "si", [&](const xmlNode* si) { delte.push_back(tekstAv(si)); });
    }
    std::map<std::string, std::string> formatkoder;
    std::vector<std::string> stilformat;
    {
        const Dok d = tolk(lesOppforing(z.get(), "xl/styles.xml"));
        hver(xmlDocGetRootElement(d.get()), "numFmt",
             [&](const xmlNode* n) { formatkoder[attr(n, "numFmtId")] = attr(n, "formatCode"); });
        hver(xmlDocGetRootElement(d.get()), "cellXfs", [&](const xmlNode* xfs) {
            // Only the direct children of `cellXfs` count, because a cell's style number is a
            // position in that list: s="2" means the third `xf`. An id without a `numFmt` entry
            // gives an empty code, but still takes its place so later positions hold.
            for (const xmlNode* xf = xfs->children; xf; xf = xf->next)
                if (heter(xf, "xf")) stilformat.push_back(formatkoder[attr(xf, "numFmtId")]);
        });
    }

    // The sheets in workbook order, each at the target its relation names.
    std::map<std::string, std::string> maal;
    {
        const Dok d = tolk(lesOppforing(z.get(), "xl/_rels/workbook.xml.rels"));
        hver(xmlDocGetRootElement(d.get()), "Relationship",
             [&](const xmlNode* r) { maal[attr(r, "Id")] = attr(r, "Target"); });
    }
    std::vector<XlsxArk> ark;
    const Dok bok = tolk(lesOppforing(z.get(), "xl/workbook.xml"));
    hver(xmlDocGetRootElement(bok.get()), "sheet", [&](const xmlNode* s) {
        XlsxArk a;
        a.navn = attr(s, "name");
        // The relation id is looked up by namespace, since its prefix may vary between files.
        xmlChar* rid = xmlGetNsProp(
            s, reinterpret_cast<const xmlChar*>("id"),
            reinterpret_cast<const xmlChar*>("http://schemas.openxmlformats.org/officeDocument/2006/relationships"));
        const std::string id = rid ? reinterpret_cast<const char*>(rid) : "";
        xmlFree(rid);
        // Targets are taken relative to xl/, so "worksheets/sheet1.xml" is read from
        // "xl/worksheets/sheet1.xml".
        const Dok d = tolk(lesOppforing(z.get(), "xl/" + maal.at(id)));
        hver(xmlDocGetRootElement(d.get()), "col",
             [&](const xmlNode* c) { a.bredder.push_back(std::stod(attr(c, "width"))); });
        hver(xmlDocGetRootElement(d.get()), "c", [&](const xmlNode* c) {
            XlsxCelle celle;
            const std::string type = attr(c, "t");
            const std::string stil = attr(c, "s");
            if (!stil.empty()) celle.format = stilformat.at(std::stoul(stil));
            for (const xmlNode* v = c->children; v; v = v->next) {
                if (heter(v, "v")) {
                    // The cell type decides what `v` means. With t="s", a value of 3 picks the
                    // fourth shared string; with t="str" it is the text itself; otherwise 12.5 is
                    // stored as a number.
                    if (type == "s")
                        celle.tekst = delte.at(std::stoul(tekstAv(v)));
                    else if (type == "str")
                        celle.tekst = tekstAv(v);
                    else
                        celle.tall = std::stod(tekstAv(v));
                } else if (heter(v, "is")) {
                    celle.tekst = tekstAv(v);
                }
            }
            // Keyed by the cell reference, such as "B2". A cell with a style but no value is
            // stored too, with empty text and no number.
            a.celler[attr(c, "r")] = celle;
        });
        ark.push_back(std::move(a));
    });
    return ark;
}

}  // namespace brakvo::test
