#pragma once
// The host tests hold a command's reply to the shape its registration declares, as the core's
// tests do theirs.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/Svarformsjekk.h"

namespace brakvo::host {

inline void forventSvarform(const std::string& kommando, const nlohmann::json& svar) {
    for (const auto& avvik : test::svaravvikFor(kommando, svar))
        ADD_FAILURE() << kommando << " svarer utenfor formen den oppgir: " << avvik;
}

}  // namespace brakvo::host
