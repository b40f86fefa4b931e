/*
 * Checks how grid line labels are formatted and how round grid steps are chosen and placed. Label
 * cases run through FormatGridValue under a chosen user locale, which is shared state, so tests
 * that change it put the C locale back. The step tests go from a least allowed step to a
 * RoundStep, then to line positions, and last to a format whose precision suits the step.
 */
#include "core/AppLocale.h"
#include "plot/GridLabelFormat.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LabelCase {
    const char* Name;
    const char* Format;
    Extended Value;
    const char* Locale;
    const char* Text;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.Name; }

class GridLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(GridLabel, Formats)
{
    const LabelCase& c = GetParam();
    SetUserLocale(QLocale(QString::fromLatin1(c.Locale)));
    const QString got = FormatGridValue(QString::fromLatin1(c.Format), c.Value);
    // Restored before the comparison, so a mismatch can't leave a comma locale behind for later
    // tests.
    SetUserLocale(QLocale::c());
    EXPECT_EQ(got.toStdString(), std::string(c.Text));
}

// 2.25 is an exact binary tie and goes to the even digit, 2.2, while 0.125001 lies just above its
// tie and gives 0.13.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLabel,
    ::testing::Values(
        LabelCase{"TwoDecimals", "%-0.2f", 1.5, "C", "1.50"}, LabelCase{"Negative", "%-0.2f", -2.0, "C", "-2.00"},
        LabelCase{"Rounded", "%-0.2f", 0.125001, "C", "0.13"}, LabelCase{"CommaLocale", "%-0.2f", 1.5, "ru_RU", "1,50"},
        LabelCase{"NoThousandsSeparator", "%-0.2f", 12345.0, "ru_RU", "12345,00"},
        LabelCase{"EmptyFormat", "", 1.5, "C", ""}, LabelCase{"TextAround", "x=%0.1f%%", 2.25, "C", "x=2.2%"},
        // Only one real conversion is formatted: the rest of the text never reaches printf.
        LabelCase{"OtherConversionsStayText", "%s%n%d", 1.0, "C", "%s%n%d"},
        LabelCase{"OneValueOnly", "%0.1f %0.1f", 1.0, "C", "1.0 %0.1f"}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace

namespace {

struct StepCase {
    long double Least;
    int Mantissa, Exponent, Decimals;
};

} // namespace

// The round steps of a zoomed grid: the smallest of 1, 2 and 5 times a power of ten that is
// not below the tenth of the range; a step already round stays.
TEST(RoundGridStep, SmallestRoundStepNotBelow)
{
    // For 0.44 the step 0.2 is too small, so 5 times 10^-1 is taken, with one decimal. For 7 even
    // 5 is too small, so the step becomes 1 times 10^1, and its decimals stay at 0 instead of
    // going negative.
    const StepCase cases[] = {
        {0.44L, 5, -1, 1}, {0.006L, 1, -2, 2},    {5, 5, 0, 0},       {0.5L, 5, -1, 1},
        {1, 1, 0, 0},      {1.0000001L, 2, 0, 0}, {2.1L, 5, 0, 0},    {7, 1, 1, 0},
        {260000, 5, 5, 0}, {8e-5L, 1, -4, 4},     {0.026L, 5, -2, 2}, {3e-300L, 5, -300, 300},
    };
    for (const StepCase& c : cases) {
        const RoundStep s = RoundGridStep(c.Least);
        EXPECT_EQ(s.Mantissa, c.Mantissa) << double(c.Least);
        EXPECT_EQ(s.Exponent, c.Exponent) << double(c.Least);
        EXPECT_EQ(s.Decimals(), c.Decimals) << double(c.Least);
        // The slack lets a step equal to Least, such as 0.5, differ by rounding.
        EXPECT_GE(s.Value(), c.Least * (1 - 1e-12L));
    }
}

TEST(RoundGridStep, PositionsAreMultiplesInsideTheRangeWithoutTheAxis)
{
    const RoundStep tenth{1, -1};
    // The multiples run from k = -2 to 3; k = 0 falls on the axis and is dropped, which leaves
    // five.
    std::vector<Extended> at = RoundGridPositions(tenth, -0.25L, 0.35L, 0, 10);
    ASSERT_EQ(at.size(), 5u);
    const Extended want[] = {-0.2L, -0.1L, 0.1L, 0.2L, 0.3L};
    for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], want[i]) << i; // exactly k / 10
    // Far from 0 the multiples are still told apart, and never more than the grid has lines.
    at = RoundGridPositions(RoundGridStep(1e-9L), 1e6L, 1e6L + 1e-8L, 1e6L, 10);
    // Eleven multiples span the range and the one on the axis goes, leaving about ten; rounding at
    // either end may shift the count by one.
    EXPECT_GE(at.size(), 9u);
    EXPECT_LE(at.size(), 11u);
    // An empty range gives no lines, even though 1 is itself a multiple of the step.
    EXPECT_TRUE(RoundGridPositions(tenth, 1, 1, 0, 10).empty());
}

TEST(GridFormatWithDecimals, SetsTheFixedPrecisionExactly)
{
    EXPECT_EQ(GridFormatWithDecimals(QStringLiteral("%-0.2f"), 0).toStdString(), "%-0.0f");
    EXPECT_EQ(GridFormatWithDecimals(QStringLiteral("%-0.2f"), 3).toStdString(), "%-0.3f");
    EXPECT_EQ(GridFormatWithDecimals(QStringLiteral("x=%8f"), 1).toStdString(), "x=%8.1f");
    // Only an f conversion takes the precision; %g comes back unchanged.
    EXPECT_EQ(GridFormatWithDecimals(QStringLiteral("%g"), 4).toStdString(), "%g");
    SetUserLocale(QLocale(QStringLiteral("ru_RU")));
    EXPECT_EQ(FormatGridValue(GridFormatWithDecimals(QStringLiteral("%-0.2f"), 1), 0.3L).toStdString(), "0,3");
    SetUserLocale(QLocale::c());
}
