/*
 * Checks what the host settles before it serves anything: the application context and the command
 * line. The built-in context is compared value by value, then built through
 * byggKontekstEllerAvslutt, which runs the builder on a thread of its own and ends the process if
 * the builder throws. lesStartvalg is given both accepted and refused argument lists.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include "bridge/AppKontekst.h"
#include "config/InnebygdKonfig.h"
#include "Startvalg.h"

using namespace brakvo::host;

TEST(AppKontekst, TheBuiltInConfigurationDescribesTheWindow) {
    AppKontekst k = byggAppKontekst();
    EXPECT_EQ(k.produktnavn, "Brakvo");
    EXPECT_EQ(k.identifikator, "no.tarnelo.brakvo");
    EXPECT_EQ(k.versjon, "3.7.0");
    EXPECT_EQ(k.vindu.label, "main");
    EXPECT_EQ(k.vindu.tittel, "Brakvo");
    EXPECT_EQ(k.vindu.bredde, 1280);
    EXPECT_EQ(k.vindu.hoyde, 800);
    EXPECT_EQ(k.vindu.minBredde, 900);
    EXPECT_EQ(k.vindu.minHoyde, 600);
    EXPECT_EQ(k.vindu.url, "index.html");
}

TEST(AppKontekst, IsBuiltOnAThreadWithAnEightMebibyteStack) {
    std::size_t stabel = 0;
    pthread_t hoved = pthread_self();
    bool egenTraad = false;
    // The stack is measured inside the builder, the only place where the building thread is the
    // current one. The captured locals can be read afterwards because the call returns only when
    // the context is ready.
    AppKontekst k = byggKontekstEllerAvslutt([&] {
        pthread_attr_t attr;
        pthread_getattr_np(pthread_self(), &attr);
        pthread_attr_getstacksize(&attr, &stabel);
        pthread_attr_destroy(&attr);
        egenTraad = !pthread_equal(pthread_self(), hoved);
        return byggAppKontekst();
    });
    EXPECT_TRUE(egenTraad);
    EXPECT_GE(stabel, kKontekstStabel);
    EXPECT_EQ(k.vindu.label, "main");
}

TEST(AppKontekstDeathTest, AFailingBuilderEndsTheProcessWithStatus101) {
    // The threadsafe style runs the death test in a freshly started process instead of a bare
    // fork, which matters since the code under test starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(byggKontekstEllerAvslutt([]() -> AppKontekst { throw std::runtime_error("ødelagt tabell"); }),
                ::testing::ExitedWithCode(101), "application context failed during its creation: ødelagt tabell");
    // A malformed configuration is such a failure.
    EXPECT_EXIT(
        byggKontekstEllerAvslutt([] { return byggAppKontekst("{", kTillatelserJson, Ressurstabell::innebygd()); }),
        ::testing::ExitedWithCode(101), "application context failed");
    // This text is valid JSON, so the failure comes from its content and not from the parser.
    EXPECT_EXIT(byggKontekstEllerAvslutt(
                    [] { return byggAppKontekst(kAppJson, R"({"kommandoer":{}})", Ressurstabell::innebygd()); }),
                ::testing::ExitedWithCode(101), "application context failed");
}

TEST(Startvalg, TheWindowOrServeWithAnOptionalPort) {
    std::string feil;
    auto vindu = lesStartvalg({}, feil);
    ASSERT_TRUE(vindu);
    EXPECT_FALSE(vindu->tjener);
    auto tjener = lesStartvalg({"--serve", "--port", "8123"}, feil);
    ASSERT_TRUE(tjener);
    EXPECT_TRUE(tjener->tjener);
    EXPECT_EQ(tjener->port, 8123);
    // In turn: a port without its number, ports outside 1 to 65535, a number with trailing text, a
    // port without --serve, and an unknown option. Each must give no result at all, not a default.
    for (std::vector<std::string> galt : std::vector<std::vector<std::string>>{{"--serve", "--port"},
                                                                               {"--serve", "--port", "0"},
                                                                               {"--serve", "--port", "70000"},
                                                                               {"--serve", "--port", "80x"},
                                                                               {"--port", "8123"},
                                                                               {"--hjelp"}})
        EXPECT_FALSE(lesStartvalg(galt, feil)) << galt.back();
}
