/*
 * Checks that 123.45 is written with a point under the C locale.
 */
#include "core/AppLocale.h"
#include "core/NumText.h"
#include <gtest/gtest.h>

TEST(NumText, Smoke)
{
    SetUserLocale(QLocale(QLocale::C));
    EXPECT_EQ(FloatToText(123.45L).toStdString(), "123.45");
}
