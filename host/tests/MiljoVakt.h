#pragma once
// Sets an environment variable for one test and puts the old value back afterwards.
#include <cstdlib>
#include <optional>
#include <string>

class MiljoVakt {
public:
    MiljoVakt(const char* navn, const std::string& verdi) : navn_(navn) {
        if (const char* v = std::getenv(navn)) gammel_ = v;
        setenv(navn, verdi.c_str(), 1);
    }
    ~MiljoVakt() {
        if (gammel_)
            setenv(navn_, gammel_->c_str(), 1);
        else
            unsetenv(navn_);
    }

private:
    const char* navn_;
    std::optional<std::string> gammel_;
};
