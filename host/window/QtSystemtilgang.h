#pragma once
// The desktop's opener (QDesktopServices).
#include "platform/Systemtilgang.h"

namespace brakvo::host {

class QtAapner : public Aapner {
public:
    void aapneUrl(const std::string& url) override;
    void aapneSti(const std::string& sti) override;
    void visIMappe(const std::string& sti) override;
};

}  // namespace brakvo::host
