#pragma once
// The opener of --serve and of the window tests: writes each request to standard error as
// "opener: <kind> <address>" instead of starting a program.
#include <iostream>

#include "platform/Systemtilgang.h"

namespace brakvo::host {

class LoggendeAapner : public Aapner {
public:
    void aapneUrl(const std::string& url) override { std::cerr << "opener: url " << url << std::endl; }
    void aapneSti(const std::string& sti) override { std::cerr << "opener: sti " << sti << std::endl; }
    void visIMappe(const std::string& sti) override { std::cerr << "opener: vis " << sti << std::endl; }
};

}  // namespace brakvo::host
