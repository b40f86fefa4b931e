#include "core/AppLocale.h"
#include "plot/GridLabelFormat.h"
#include <gtest/gtest.h>

#include <string>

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
    SetUserLocale(QLocale::c());
    EXPECT_EQ(got.toStdString(), std::string(c.Text));
}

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
