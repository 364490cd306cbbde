#pragma once
// Native dialogs exist only with a window; behind this interface the window supplies Qt's, while
// --serve and the tests supply a scripted stand-in.
#include <optional>
#include <string>
#include <vector>

#include "db/Db.h"

namespace brakvo::host {

struct Filfilter {
    std::string navn;
    std::vector<std::string> endelser;  // without the dot: "pdf", "png"
};

struct Filvalg {
    std::string tittel;
    std::string standardSti;
    std::vector<Filfilter> filtre;
    bool flere = false;  // open: several files
    bool mappe = false;  // open: a folder instead of files
};

// A file the core wrote for a browser download, taken out of the private folder.
struct Nedlasting {
    std::string filnavn, mimeType;
    db::Blob data;
};

class Dialoger {
public:
    virtual ~Dialoger() = default;
    // kind: "info", "warning" or "error".
    virtual void melding(const std::string& tittel, const std::string& tekst, const std::string& type) = 0;
    // A synchronous yes/no: true only for an explicit yes.
    virtual bool bekreft(const std::string& tittel, const std::string& tekst) = 0;
    // The picked paths; empty when the owner cancelled.
    virtual std::vector<std::string> aapne(const Filvalg& valg) = 0;
    virtual std::optional<std::string> lagre(const Filvalg& valg) = 0;

    // Only the browser's dialogs: a file picked in the page, kept as picked (its path), and the
    // file a save wrote, taken once for the download. Others have neither.
    virtual std::optional<std::string> mottaValgtFil(const std::string&, const db::Blob&) { return std::nullopt; }
    virtual std::optional<Nedlasting> taNedlasting(const std::string&) { return std::nullopt; }
};

}  // namespace brakvo::host
