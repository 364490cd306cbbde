#pragma once
// A Debian package of a given version, made by dpkg-deb like the real ones, with a payload large
// enough that a download of it reports progress: what the update tests serve and sign.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "support/Filer.h"

namespace brakvo::test {

inline std::string debPakke(const std::string& versjon) {
    std::string mal = (std::filesystem::temp_directory_path() / "brakvo-deb-XXXXXX").string();
    if (!::mkdtemp(mal.data())) throw std::runtime_error("mkdtemp");
    const std::filesystem::path mappe = mal;
    const auto rot = mappe / "rot";
    std::filesystem::create_directories(rot / "DEBIAN");
    std::filesystem::create_directories(rot / "usr/lib/brakvo");
    std::ofstream(rot / "DEBIAN/control") << "Package: brakvo\nVersion: " << versjon
                                          << "\nArchitecture: amd64\nMaintainer: Test <t@example.com>\n"
                                             "Description: test\n";
    std::string fyll;
    for (int i = 0; i < 50'000; ++i) fyll += std::to_string(i * 7919 % 10007);
    std::ofstream(rot / "usr/lib/brakvo/fyll") << fyll;
    const auto deb = mappe / "p.deb";
    const std::string kommando =
        "dpkg-deb --root-owner-group -Zgzip -z1 --build '" + rot.string() + "' '" + deb.string() + "' >/dev/null";
    const bool laget = std::system(kommando.c_str()) == 0;
    const std::string innhold = laget ? lesFil(deb) : std::string();
    std::filesystem::remove_all(mappe);
    if (!laget) throw std::runtime_error("dpkg-deb failed");
    return innhold;
}

}  // namespace brakvo::test
