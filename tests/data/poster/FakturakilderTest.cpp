// What an invoice takes from a template or a quote: the fields marked as copied, each as it
// stands, and nothing else of the other record.
#include <gtest/gtest.h>

#include "data/poster/Fakturakilder.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// Every field of the other record set to a value no invoice field has by default.
template <class R>
R fylt() {
    R r;
    std::int64_t n = 40;
    R::felter(r, [&](const char* navn, const char*, auto& v) {
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>)
            v = std::string(navn) + " fra kilden";
        else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::optional<std::int64_t>>)
            v = ++n;
        else if constexpr (std::is_same_v<T, bool>)
            v = !v;
    });
    return r;
}

TEST(Fakturakilder, TheInvoiceTakesTheCopiedFieldsAndNothingElse) {
    const auto mal = fylt<GjentakendeFaktura>();
    const auto tilbud = fylt<Tilbud>();
    struct Tilfelle {
        const char* fra;
        Json faktura;
        Json ventet;  // the fields that differ from a new invoice
    };
    const Tilfelle tilfeller[] = {
        {"mal",
         tilJson(fakturaFra(mal, &Fakturafelt::mal)),
         {{"kundeId", mal.kundeId},
          {"vaarReferanse", "vaarReferanse fra kilden"},
          {"deresReferanse", "deresReferanse fra kilden"},
          {"notat", "notat fra kilden"}}},
        {"tilbud",
         tilJson(fakturaFra(tilbud, &Fakturafelt::tilbud)),
         {{"kundeId", tilbud.kundeId}, {"prosjektId", *tilbud.prosjektId}}},
    };
    for (const auto& t : tilfeller) {
        Json ventet = tilJson(Faktura{});
        ventet.update(t.ventet);
        EXPECT_EQ(t.faktura, ventet) << t.fra;
    }
}

}  // namespace
