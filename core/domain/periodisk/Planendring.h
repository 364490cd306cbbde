#pragma once
// The question before a plan with postings is changed: what is posted stays, and what is posted
// from now on, before and after the change.
#include <string>
#include <string_view>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::periodisk {

struct Planpost {
    std::string periode;  // "2027", "Mar 2026"
    grunn::Desimal beloep;
    friend bool operator==(const Planpost&, const Planpost&) = default;
};

// `innledning` names what is posted ("Eiendelen har bokførte avskrivninger").
std::string planendringSporsmaal(std::string_view innledning, const std::vector<Planpost>& postert,
                                 const std::vector<Planpost>& foer, const std::vector<Planpost>& etter);

}  // namespace brakvo::periodisk
