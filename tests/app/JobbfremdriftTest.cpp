// The progress the screens poll: per kind of job, reset when a job starts.
#include <gtest/gtest.h>

#include "app/Jobbfremdrift.h"

using brakvo::app::Fremdriftstavle;

TEST(Jobbfremdrift, EachKindCountsForItselfAndAStartBeginsAtNothing) {
    Fremdriftstavle tavle;
    auto saft = tavle.jobb("saft").start();
    saft(40, 100);
    EXPECT_EQ(tavle.jobb("saft").stand().ferdig, 40);
    EXPECT_EQ(tavle.jobb("saft").stand().totalt, 100);
    EXPECT_EQ(tavle.jobb("import").stand().ferdig, 0);  // another kind is untouched

    tavle.jobb("saft").start();
    EXPECT_EQ(tavle.jobb("saft").stand().ferdig, 0);
    EXPECT_EQ(tavle.jobb("saft").stand().totalt, 0);
    EXPECT_EQ(&tavle.jobb("saft"), &tavle.jobb("saft"));

    Fremdriftstavle annen;  // a second context shares nothing
    EXPECT_EQ(annen.jobb("saft").stand().ferdig, 0);
}
