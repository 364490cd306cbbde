#pragma once
// The dialogs of --serve and of the tests: each answer is read, at the moment the dialog opens,
// from the JSON file named by BRAKVO_DIALOGSVAR, e.g.
//   {"bekreft": true, "aapne": ["/tmp/kvittering.pdf"], "lagre": "/tmp/rapport.xlsx"}
// A missing file or key answers as a cancelled dialog (confirm → no). Every dialog is written to
// standard error as one line "dialog: {…}" so a test can see what the owner would have seen.
#include <filesystem>
#include <optional>

#include "platform/Dialoger.h"

namespace brakvo::host {

class SkriptetDialog : public Dialoger {
public:
    explicit SkriptetDialog(std::optional<std::filesystem::path> svarfil);

    void melding(const std::string& tittel, const std::string& tekst, const std::string& type) override;
    bool bekreft(const std::string& tittel, const std::string& tekst) override;
    std::vector<std::string> aapne(const Filvalg& valg) override;
    std::optional<std::string> lagre(const Filvalg& valg) override;

private:
    std::optional<std::filesystem::path> svarfil_;
};

}  // namespace brakvo::host
