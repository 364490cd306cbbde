#pragma once
// What the opener and process services ask of the desktop. The window supplies the Qt forms
// (system opener, event loop); the tests supply recording stand-ins.
#include <string>

namespace brakvo::host {

class Aapner {
public:
    virtual ~Aapner() = default;
    virtual void aapneUrl(const std::string& url) = 0;
    virtual void aapneSti(const std::string& sti) = 0;
    virtual void visIMappe(const std::string& sti) = 0;
};

class Prosess {
public:
    virtual ~Prosess() = default;
    virtual void avslutt(int kode) = 0;
    virtual void startPaaNytt() = 0;
};

}  // namespace brakvo::host
