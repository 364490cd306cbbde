#pragma once
// "database.json" read as a stream: one row at a time, whatever the size of the file, held to the
// shape this program writes (an object of tables, each a list of rows, each an object of column
// values). A value is null, a number, a text, a flag, a BLOB as the list of its byte values, or a
// text that is not valid UTF-8 as {"tekstbytes": [its bytes]}. Nothing but the row being read is
// kept, so a dump of a million small rows is read in the memory of one.
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

#include "app/backup/BackupArkiv.h"

namespace brakvo::backup {

// Called at the start of each table and with each of its rows, in the file's order. Throws
// BackupFormatFeil with the message for the first fault met: "database.json er ødelagt (ugyldig
// JSON).", "database.json har uventet format." and its more precise forms.
struct Dumpmottaker {
    std::function<void(const std::string& tabell)> tabell;
    std::function<void(const std::string& tabell, OJson& rad)> rad;
};
void lesDump(std::istream& inn, const Dumpmottaker& mottaker);

// The key of the form a text that is not valid UTF-8 is stored in, and the value back.
inline constexpr const char* kTekstbytes = "tekstbytes";
bool erTekstbytes(const OJson& v);

}  // namespace brakvo::backup
