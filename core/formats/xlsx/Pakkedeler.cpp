/*
 * Builds the small XML parts that tie a workbook's sheets together, as plain strings from the list
 * of sheet names. `pakkedeler` passes the same list, or its length, to the helpers, so the content
 * types, the relations and the workbook agree on how many sheets there are. A sheet is found
 * through a chain of numbers: the workbook names a relation id, the relation names a file, and the
 * content types name that file's kind. The numbering in all three has to change together.
 */
#include "formats/xlsx/Pakkedeler.h"

#include "formats/xlsx/Arkxml.h"

namespace brakvo::xlsx {

namespace {

// Has to be the very first bytes of a part, so each builder starts with it.
constexpr const char* kHode = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// Serves both as the stem of each relation type, with a suffix such as "/worksheet", and as the
// namespace behind the workbook's `r:id`.
constexpr const char* kRelasjon = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string innholdstyper(std::size_t antallArk) {
    std::string x =
        std::string(kHode) +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    // Without an entry of its own a sheet would fall under the default for "xml" and not be known
    // as a worksheet.
    for (std::size_t i = 0; i < antallArk; ++i)
        x += "<Override PartName=\"/" + arkdelnavn(i) +
             "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    return x + "</Types>";
}

// Ids count only within their own relations part, so this rId1 does not clash with the first
// sheet's rId1 in the workbook's relations.
std::string pakkerelasjoner() {
    return std::string(kHode) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" Type=\"" +
           kRelasjon + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

// The sheets are rId1 … rIdN, the styles the one after them.
std::string arbeidsbokrelasjoner(std::size_t antallArk) {
    std::string x =
        std::string(kHode) + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // Three sheets give rId1 to rId3 and the styles rId4. The targets are relative to xl/, so they
    // must stay in step with `arkdelnavn`, which gives the same files from the root.
    for (std::size_t i = 0; i < antallArk; ++i)
        x += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + kRelasjon +
             "/worksheet\" Target=\"worksheets/sheet" + std::to_string(i + 1) + ".xml\"/>";
    x += "<Relationship Id=\"rId" + std::to_string(antallArk + 1) + "\" Type=\"" + kRelasjon +
         "/styles\" Target=\"styles.xml\"/>";
    return x + "</Relationships>";
}

std::string arbeidsbok(const std::vector<std::string>& arknavn) {
    std::string x = std::string(kHode) +
                    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
                    kRelasjon + "\"><bookViews><workbookView/></bookViews><sheets>";
    for (std::size_t i = 0; i < arknavn.size(); ++i) {
        x += "<sheet name=\"";
        // The name lands inside a quoted attribute, where a bare quote or ampersand would break
        // the XML.
        leggTilRensetTekst(x, arknavn[i]);
        x += "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"rId" + std::to_string(i + 1) + "\"/>";
    }
    return x + "</sheets></workbook>";
}

// Cells refer to the entries of cellXfs by position: 0 is the general format and 1 has to remain
// the amount format, as kBeloepsstil says. Custom number formats start at 164, since lower ids
// belong to the built-in ones. Each count attribute must follow the number of elements in its
// list.
std::string stiler() {
    return std::string(kHode) +
           "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"#,##0.00\"/></numFmts>"
           "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
           "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyNumberFormat=\"1\"/></cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "</styleSheet>";
}

}  // namespace

// Takes a number from 0 while the file names count from 1: 0 gives sheet1.xml.
std::string arkdelnavn(std::size_t nummer) { return "xl/worksheets/sheet" + std::to_string(nummer + 1) + ".xml"; }

std::vector<Pakkedel> pakkedeler(const std::vector<std::string>& arknavn) {
    return {{"[Content_Types].xml", innholdstyper(arknavn.size())},
            {"_rels/.rels", pakkerelasjoner()},
            {"xl/workbook.xml", arbeidsbok(arknavn)},
            {"xl/_rels/workbook.xml.rels", arbeidsbokrelasjoner(arknavn.size())},
            {"xl/styles.xml", stiler()}};
}

}  // namespace brakvo::xlsx
