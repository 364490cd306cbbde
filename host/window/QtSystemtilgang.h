#pragma once
// The desktop's opener (QDesktopServices) and the process's own event loop.
#include <atomic>

#include "platform/Systemtilgang.h"

namespace brakvo::host {

class QtAapner : public Aapner {
public:
    void aapneUrl(const std::string& url) override;
    void aapneSti(const std::string& sti) override;
    void visIMappe(const std::string& sti) override;
};

// exit ends the event loop with the code; restart ends it and asks run() to start the program anew
// once the bridge has let go of its port.
class QtProsess : public Prosess {
public:
    void avslutt(int kode) override;
    void startPaaNytt() override;
    bool skalStartePaaNytt() const { return nyStart_; }

private:
    std::atomic<bool> nyStart_{false};
};

}  // namespace brakvo::host
