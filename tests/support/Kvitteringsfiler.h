#pragma once
// Receipt files the tests make themselves: a PDF with a text layer, a picture of text (a page of
// such a PDF rendered and written as PNG), and a scanned PDF that holds only such a picture.
#include <cstdint>
#include <string>
#include <vector>

namespace brakvo::test {

// One page per entry, each line of it set in Helvetica at `storrelse` points from the top.
std::vector<std::uint8_t> tekstPdf(const std::vector<std::vector<std::string>>& sider, double storrelse = 12);
// The first page of tekstPdf(linjer) rendered at twice its size, as PNG.
std::vector<std::uint8_t> tekstPng(const std::vector<std::string>& linjer, double storrelse = 16);
// A PDF whose one page is that picture, with no text or, as a scanner's software may leave it, a
// text layer of its own (white in the page's bottom margin, so the page still shows only the picture).
std::vector<std::uint8_t> skannetPdf(const std::vector<std::string>& linjer, const std::string& tekstlag = "");
// A phone's photo of the receipt as JPEG: the slip on a darker, uneven table, `bredde` × `hoyde`
// pixels (4000 × 3000 is 12 megapixels), turned a few degrees and with sensor noise.
std::vector<std::uint8_t> kvitteringsfoto(const std::vector<std::string>& linjer, int bredde = 4000, int hoyde = 3000);

}  // namespace brakvo::test
