// The one UTF-8 decoder: every well-formed sequence with its code point, and none of the forms
// that would let a character slip past a check of the bytes (overlong, surrogate, past U+10FFFF),
// both where it is read on its own and where trimming and the XML writer read through it.
#include <gtest/gtest.h>

#include <string>

#include "grunn/Mellomrom.h"
#include "grunn/Tekst.h"
#include "grunn/Utf8.h"
#include "grunn/XmlSkriver.h"

using namespace brakvo;

TEST(Utf8, OnlyWellFormedSequencesDecode) {
    const struct {
        const char* navn;
        std::string bytes;
        char32_t tegn;
        std::size_t lengde;  // 0: refused
    } tilfeller[] = {
        {"ASCII", "A", U'A', 1},
        {"NUL", std::string(1, '\0'), 0, 1},
        {"two bytes", "\xC3\xB8", U'ø', 2},
        {"three bytes", "\xE2\x80\xAF", 0x202F, 3},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
        {"last code point", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"overlong NUL", "\xC0\x80", 0, 0},
        {"overlong slash", "\xE0\x80\xAF", 0, 0},
        {"overlong no-break space", "\xE0\x82\xA0", 0, 0},
        {"overlong in four", "\xF0\x80\x80\xAF", 0, 0},
        {"high surrogate", "\xED\xA0\x80", 0, 0},
        {"low surrogate", "\xED\xBF\xBF", 0, 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"stray continuation", "\x80", 0, 0},
        {"cut sequence", "\xE2\x80", 0, 0},
        {"broken continuation", "\xC3(", 0, 0},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", 0, 0},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const grunn::Utf8Tegn u = grunn::utf8TegnVed(t.bytes, 0);
        EXPECT_EQ(u.lengde, t.lengde);
        if (t.lengde) {
            EXPECT_EQ(static_cast<std::uint32_t>(u.tegn), static_cast<std::uint32_t>(t.tegn));
        }
    }
    EXPECT_EQ(grunn::utf8TegnVed("A", 1).lengde, 0u) << "past the end";
}

TEST(Utf8, TrimmingAndTheXmlWriterReadNoOverlongForm) {
    // U+00A0 and U+3000 are blanks; their overlong forms are no characters at all.
    EXPECT_EQ(grunn::trimmet("\xC2\xA0x\xE3\x80\x80"), "x");
    EXPECT_EQ(grunn::trimmet("\xE0\x82\xA0x"), "\xE0\x82\xA0x");
    EXPECT_EQ(grunn::mellomromVed("\xE0\x82\xA0", 0), 0u);
    EXPECT_EQ(grunn::mellomromVed("\xE3\x80\x80", 0), 3u);
    // The writer drops the bytes of what does not decode and keeps the characters around them.
    EXPECT_EQ(grunn::xmlGyldigTekst("a\xC0\xAF"
                                    "b\xED\xA0\x80"
                                    "c\xC3\xB8"),
              "abc\xC3\xB8");
}
