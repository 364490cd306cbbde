#pragma once
// The fixed parts of the workbook's package around its sheets: the content types, the relations,
// the workbook with its sheet names, and the styles (the general cell and the amount cell,
// "#,##0.00"). The sheets are xl/worksheets/sheet<n>.xml, counted from 1 in workbook order.
#include <string>
#include <vector>

namespace brakvo::xlsx {

struct Pakkedel {
    std::string navn;  // the entry's name in the ZIP container
    std::string xml;
};

std::string arkdelnavn(std::size_t nummer);  // "xl/worksheets/sheet<nummer + 1>.xml"

// Every part but the sheets, for sheets of these names in this order.
std::vector<Pakkedel> pakkedeler(const std::vector<std::string>& arknavn);

}  // namespace brakvo::xlsx
