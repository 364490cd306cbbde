/*
 * Checks how a path is turned into an embedded asset: the unpacked bytes, the content type and the
 * page given when nothing fits. Two tables are used. The built-in one shows that the real entry
 * page and its scripts agree with the listed hashes, while LitenTabell packs a few invented files
 * so that each fallback can be met on its own. Lookups return an optional, so the tests assert it
 * before reading the fields.
 */
#include <gtest/gtest.h>
#include <brotli/encode.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include "assets/Ressurstabell.h"

using namespace brakvo::host;

namespace {

// The buffer starts at Brotli's upper bound for this input. n goes in as the room available and
// comes out as the bytes written, and the resize cuts the unused tail away.
std::string komprimer(const std::string& data) {
    std::string ut(BrotliEncoderMaxCompressedSize(data.size()) + 16, '\0');
    std::size_t n = ut.size();
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                          reinterpret_cast<const std::uint8_t*>(data.data()), &n,
                          reinterpret_cast<std::uint8_t*>(ut.data()));
    ut.resize(n);
    return ut;
}

// Gives the hash in the form a Content-Security-Policy lists it. Base64 turns the 32 digest bytes
// into 44 characters and EVP_EncodeBlock adds a NUL, so 45 of the 64 bytes are used; n leaves the
// NUL out.
std::string skriptHash(std::string_view data) {
    unsigned char d[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), d);
    unsigned char b64[64];
    int n = EVP_EncodeBlock(b64, d, SHA256_DIGEST_LENGTH);
    return "'sha256-" + std::string(reinterpret_cast<char*>(b64), static_cast<std::size_t>(n)) + "'";
}

// A small table built the way the generator builds the real one.
struct LitenTabell {
    // All packed files lie end to end here, and each entry in ressurser finds its own by offset
    // and length. The entries also point at the text in stier, so a LitenTabell must outlive the
    // table it gives and must not be moved or copied while that is in use.
    std::string data;
    std::vector<Ressurs> ressurser;
    std::vector<std::string> stier;

    explicit LitenTabell(std::vector<std::pair<std::string, std::string>> filer) {
        std::sort(filer.begin(), filer.end());
        // stier is filled completely before any c_str() is taken, since a growing vector moves its
        // strings and would leave earlier pointers dangling.
        for (auto& [sti, innhold] : filer) stier.push_back(sti);
        for (std::size_t i = 0; i < filer.size(); ++i) {
            std::string pakket = komprimer(filer[i].second);
            // The offset is read before the file is appended. Two files packed to 20 and 30 bytes
            // get offsets 0 and 20.
            ressurser.push_back({stier[i].c_str(), data.size(), pakket.size(), filer[i].second.size(), ""});
            data += pakket;
        }
    }
    Ressurstabell tabell() const { return {reinterpret_cast<const unsigned char*>(data.data()), ressurser}; }
};

}  // namespace

TEST(Ressurser, TheRootAndAnyUnknownPathYieldTheEntryPage) {
    const Ressurstabell& t = Ressurstabell::innebygd();
    auto rot = t.hent("/"), index = t.hent("/index.html"), tom = t.hent(""), seksjon = t.hent("/fakturering");
    ASSERT_TRUE(rot && index && tom && seksjon);
    EXPECT_EQ(rot->innhold, index->innhold);
    EXPECT_EQ(tom->innhold, index->innhold);
    EXPECT_EQ(seksjon->innhold, index->innhold);
    EXPECT_EQ(seksjon->innholdstype, "text/html; charset=utf-8");
}

TEST(Ressurser, EveryScriptHashesToItsListedSha256) {
    const Ressurstabell& t = Ressurstabell::innebygd();
    auto hasher = t.skriptHasher();
    ASSERT_FALSE(hasher.empty());
    // The entry page names its scripts; each one's bytes must hash to an entry of the list.
    std::string side(t.hent("/index.html")->innhold);
    std::size_t funnet = 0;
    // The search text is six characters long, so pos + 6 is the slash after the dot. With
    // src="./a.js" at 100, the path starts at 106 and the quote is at 111, which gives the five
    // characters "/a.js".
    for (std::size_t pos = side.find("src=\"."); pos != std::string::npos; pos = side.find("src=\".", pos + 1)) {
        std::string sti = side.substr(pos + 6, side.find('"', pos + 6) - pos - 6);
        // The length test comes first because size() - 3 would wrap round on a shorter path and
        // make compare throw.
        if (sti.size() < 3 || sti.compare(sti.size() - 3, 3, ".js") != 0) continue;
        auto skript = t.hent(sti);
        ASSERT_TRUE(skript) << sti;
        // An unknown path yields the entry page, so finding something is not enough: the asset
        // must carry the path that was asked for.
        EXPECT_EQ(skript->sti, sti);
        EXPECT_EQ(skript->innholdstype, "text/javascript; charset=utf-8");
        EXPECT_NE(std::find(hasher.begin(), hasher.end(), skriptHash(skript->innhold)), hasher.end()) << sti;
        // Eight characters for the opening quote and "sha256-", 44 of base64 and the closing quote
        // make 53.
        EXPECT_EQ(skriptHash(skript->innhold).size(), 53u);
        ++funnet;
    }
    // Fails if the page's markup changes so that the loop no longer finds a script to check.
    EXPECT_GT(funnet, 0u);
}

TEST(Ressurser, LookupFallbacksAndContentTypes) {
    // The lengths are given because the bytes contain NULs, where a string made from a bare
    // pointer would end.
    const std::string gz = std::string("\x1f\x8b\x08\x00", 4) + std::string("\x00\x01\xff gzip-data", 13);
    LitenTabell liten({{"/index.html", "<p>inngang</p>"},
                       {"/om.html", "<p>om</p>"},
                       {"/hjelp/index.html", "<p>hjelp</p>"},
                       {"/tesseract/lang/nor.traineddata.gz", gz},
                       {"/brakvo.svg", "<svg/>"},
                       {"/ukjent.bin", "data"}});
    Ressurstabell t = liten.tabell();
    // "/om" is found as /om.html and "/hjelp" as /hjelp/index.html. "/finnes/ikke.js" falls back
    // to the entry page and gets its HTML type, not the type its own ending suggests. An ending
    // with no known type is served as plain bytes.
    struct {
        const char* sti;
        const char* innhold;
        const char* type;
    } tilfeller[] = {
        {"/om", "<p>om</p>", "text/html; charset=utf-8"},
        {"/hjelp", "<p>hjelp</p>", "text/html; charset=utf-8"},
        {"/finnes/ikke.js", "<p>inngang</p>", "text/html; charset=utf-8"},
        {"/brakvo.svg", "<svg/>", "image/svg+xml"},
        {"/ukjent.bin", "data", "application/octet-stream"},
    };
    for (const auto& c : tilfeller) {
        auto r = t.hent(c.sti);
        ASSERT_TRUE(r) << c.sti;
        EXPECT_EQ(r->innhold, c.innhold) << c.sti;
        EXPECT_EQ(r->innholdstype, c.type) << c.sti;
    }
    // The language files travel byte for byte as gzip, for the OCR module to unpack.
    auto spraak = t.hent("/tesseract/lang/nor.traineddata.gz");
    ASSERT_TRUE(spraak);
    EXPECT_EQ(spraak->innhold, gz);
    EXPECT_EQ(spraak->innholdstype, "application/gzip");
}

TEST(Ressurser, WithoutAnEntryPageAnUnknownPathFindsNothing) {
    // With no /index.html in the table the last fallback has nothing to give, so the lookup comes
    // back empty.
    LitenTabell liten(std::vector<std::pair<std::string, std::string>>{{"/a.js", "x"}});
    Ressurstabell t = liten.tabell();
    EXPECT_FALSE(t.hent("/b"));
    EXPECT_TRUE(t.hent("/a.js"));
}
