#pragma once
// Small helpers the tests share: a whole file as bytes, and the console log caught while a test runs.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace brakvo::test {

// The file's bytes; empty when it cannot be read (the test's own checks then fail on the content).
inline std::string lesFil(const std::filesystem::path& fil) {
    std::ifstream inn(fil, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(inn), {});
}

// Catches what is written to std::clog for the lifetime of the object.
class FangetLogg {
public:
    FangetLogg() : gammel_(std::clog.rdbuf(tekst_.rdbuf())) {}
    ~FangetLogg() { std::clog.rdbuf(gammel_); }
    FangetLogg(const FangetLogg&) = delete;
    FangetLogg& operator=(const FangetLogg&) = delete;
    std::string tekst() const { return tekst_.str(); }

private:
    std::ostringstream tekst_;
    std::streambuf* gammel_;
};

}  // namespace brakvo::test
