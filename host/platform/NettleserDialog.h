#pragma once
// The dialogs of --serve when a person, not a test, uses it from a browser: no native dialog stands
// behind the bridge. A save is written by the core into a private folder and handed to the page,
// which gives it to the browser as a download; an open is the browser's own file picker, whose
// bytes the page hands in and which is kept privately as the file the owner picked.
#include <filesystem>
#include <map>
#include <mutex>

#include "db/Db.h"
#include "platform/Dialoger.h"

namespace brakvo::host {

class NettleserDialog : public Dialoger {
public:
    void melding(const std::string& tittel, const std::string& tekst, const std::string& type) override;
    // The page's own confirm is the browser's; a yes/no asked by the host answers no.
    bool bekreft(const std::string& tittel, const std::string& tekst) override;
    // Refused with the code "velg_i_nettleseren": the page opens the browser's picker instead.
    std::vector<std::string> aapne(const Filvalg& valg) override;
    // A fresh path in the private folder under the offered file's name.
    std::optional<std::string> lagre(const Filvalg& valg) override;

    std::optional<std::string> mottaValgtFil(const std::string& navn, const db::Blob& data) override;
    std::optional<Nedlasting> taNedlasting(const std::string& sti) override;

private:
    std::filesystem::path nyMappe();

    std::mutex laas_;
    std::map<std::string, std::string> nedlastinger_;  // path → the name the browser saves it under
    unsigned teller_ = 0;
};

}  // namespace brakvo::host
