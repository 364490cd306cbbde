#pragma once
// A minisign key pair made by Debian's `minisign` for a test, with the public key in the form the
// program's configuration carries it, and signatures made by the same program.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <sodium.h>

#include <unistd.h>

#include "support/Filer.h"

namespace brakvo::test {

class MinisignNokler {
public:
    MinisignNokler() {
        std::string mal = (std::filesystem::temp_directory_path() / "brakvo-minisign-XXXXXX").string();
        if (!::mkdtemp(mal.data())) throw std::runtime_error("mkdtemp");
        mappe_ = mal;
        kjor("minisign -G -W -p " + sti("nokkel.pub") + " -s " + sti("nokkel.sec"));
    }
    // The two-line key file, base64-encoded as one line.
    ~MinisignNokler() {
        std::error_code e;
        std::filesystem::remove_all(mappe_, e);
    }
    MinisignNokler(const MinisignNokler&) = delete;
    MinisignNokler& operator=(const MinisignNokler&) = delete;

    std::string offentligKonfig() const { return base64(lesFil(mappe_ / "nokkel.pub")); }
    // The .minisig file for `innhold`, base64-encoded as one line as a manifest carries it.
    std::string signer(const std::string& innhold, bool legacy = false) const {
        const auto fil = mappe_ / "pakke";
        std::ofstream(fil, std::ios::binary) << innhold;
        kjor("minisign -S " + std::string(legacy ? "-l " : "") + "-s " + sti("nokkel.sec") + " -m " + fil.string() +
             " -t 'brakvo test'");
        return base64(lesFil(mappe_ / "pakke.minisig"));
    }

    static std::string base64(const std::string& b) {
        if (sodium_init() < 0) throw std::runtime_error("libsodium");
        std::string ut(sodium_base64_ENCODED_LEN(b.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(ut.data(), ut.size(), reinterpret_cast<const unsigned char*>(b.data()), b.size(),
                          sodium_base64_VARIANT_ORIGINAL);
        ut.resize(ut.size() - 1);
        return ut;
    }

    static std::string fraBase64(const std::string& t) {
        if (sodium_init() < 0) throw std::runtime_error("libsodium");
        std::string ut(t.size(), '\0');
        std::size_t n = 0;
        sodium_base642bin(reinterpret_cast<unsigned char*>(ut.data()), ut.size(), t.data(), t.size(), nullptr, &n,
                          nullptr, sodium_base64_VARIANT_ORIGINAL);
        ut.resize(n);
        return ut;
    }

private:
    std::string sti(const char* navn) const { return (mappe_ / navn).string(); }
    static void kjor(const std::string& kommando) {
        if (std::system((kommando + " >/dev/null 2>&1 </dev/null").c_str()) != 0)
            throw std::runtime_error("minisign failed: " + kommando);
    }
    std::filesystem::path mappe_;
};

}  // namespace brakvo::test
