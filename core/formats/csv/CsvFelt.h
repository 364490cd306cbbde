#pragma once
// Fields of the CSV files the program writes for spreadsheets.
#include <string>
#include <string_view>

namespace brakvo::csv {

// The text between double quotes with every double quote inside doubled; line feeds stay inside
// the quotes. A text that begins with =, +, - or @ gets an apostrophe in front, so a spreadsheet
// shows it as text instead of running it as a formula.
std::string sitertTekst(std::string_view tekst);

}  // namespace brakvo::csv
