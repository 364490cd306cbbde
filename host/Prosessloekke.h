#pragma once
// The process service over Qt's event loop: exit ends the loop with the code; restart ends it and
// asks run() to start the program anew once the bridge has let go of its port.
#include <atomic>

#include "platform/Systemtilgang.h"

namespace brakvo::host {

class QtProsess : public Prosess {
public:
    void avslutt(int kode) override;
    void startPaaNytt() override;
    bool skalStartePaaNytt() const { return nyStart_; }

private:
    std::atomic<bool> nyStart_{false};
};

}  // namespace brakvo::host
