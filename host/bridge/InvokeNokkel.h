#pragma once
// The per-run invoke key: every bridge request must carry it, so a page or program that merely
// reaches the port cannot run commands.
#include <string>
#include <string_view>

namespace brakvo::host {

// 32 random bytes from the system's CSPRNG, as 64 lower-case hex digits.
std::string nyInvokeNokkel();

// Constant-time comparison, so the time a refusal takes tells nothing about the key.
bool nokkelStemmer(std::string_view ventet, std::string_view mottatt);

}  // namespace brakvo::host
