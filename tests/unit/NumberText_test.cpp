/*
 * Checks the conversion of extended-precision numbers to text and back, the test for half-typed
 * numbers, the trimming of blanks and the table of methods. The user locale is state shared by the
 * whole process, so tests that depend on it set it through a guard before they convert anything.
 * Expected texts are written with a point, and the comma form is derived from them or checked
 * apart. The parser tests start from a value of 42, which shows whether a call wrote its result.
 */
#include "core/AppLocale.h"
#include "model/Document.h"
#include "core/NumberText.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Sets the locale for one scope. The destructor goes back to the C locale, not to the one before,
// so after an inner guard ends the outer guard's locale is no longer in force.
struct LocaleGuard {
    explicit LocaleGuard(const char* name) { SetUserLocale(QLocale(QLatin1String(name))); }
    ~LocaleGuard() { SetUserLocale(QLocale::c()); }
};

struct FormatCase {
    Extended v;
    const char* point; // with the point as separator; the comma locale must give the same with ','
};

// E is the exponent of the form 0.d * 10^E, one more than the exponent printed: 0.00001 is 0.1 *
// 10^-4, so E = -4, yet the text says E-5. Fixed notation covers E from -3 to 15.
const FormatCase kGeneral[] = {
    {0.0L, "0"},
    {-0.0L, "0"},
    {1.0L, "1"},
    {123.45L, "123.45"},
    {-123.45L, "-123.45"},
    {1000.0L, "1000"},
    {0.5L, "0.5"},
    {0.0001L, "0.0001"}, // E = -3: still fixed
    {0.00001L, "1E-5"},  // E = -4: scientific
    {0.000123L, "0.000123"},
    {1.5e20L, "1.5E20"},
    {1e15L, "1E15"},                         // 16 digits before the point: scientific
    {999999999999999.0L, "999999999999999"}, // 15 digits, E = 15: fixed
    {9.9999999999999999L, "10"},             // the rounding carry
    {9.9999999999999995e15L, "1E16"},        // exponent taken after rounding
    {0.1L, "0.1"},
    {1.0L / 3.0L, "0.333333333333333"},
    {2.0L / 3.0L, "0.666666666666667"},
    {-2.0L / 3.0L, "-0.666666666666667"},
    {123456789012345678.0L, "1.23456789012346E17"},
    {1e-300L, "1E-300"},
    {1e4000L, "1E4000"},
};

} // namespace

TEST(GeneralFormat, TableInPointAndCommaLocales)
{
    for (const FormatCase& c : kGeneral) {
        const QString expect = QString::fromLatin1(c.point);
        {
            LocaleGuard g("C");
            EXPECT_EQ(FloatToText(c.v).toStdString(), expect.toStdString()) << "value " << double(c.v);
        }
        {
            LocaleGuard g("ru_RU");
            // QString::replace changes the string in place, so it works on a copy.
            EXPECT_EQ(FloatToText(c.v).toStdString(), QString(expect).replace('.', ',').toStdString());
        }
    }
}

TEST(GeneralFormat, HalvesRoundAwayFromZero)
{
    LocaleGuard g("C");
    // 0.5 beyond the 15th digit, exactly representable.
    EXPECT_EQ(FloatToText(100000000000000.5L).toStdString(), "100000000000001");
    EXPECT_EQ(FloatToText(-100000000000000.5L).toStdString(), "-100000000000001");
    // Rounding halves to even would give ...002 here; away from zero gives ...003.
    EXPECT_EQ(FloatToText(100000000000002.5L).toStdString(), "100000000000003");
    // Scientific boundary: 16 digits.
    EXPECT_EQ(FloatToText(1000000000000000.5L).toStdString(), "1E15");
    EXPECT_EQ(FloatToText(1234567890123456.0L).toStdString(), "1.23456789012346E15");
    // The sixteenth digit is exactly 5, so 1.23456789012345|5 goes up and yields the same text as
    // the value ending in 6 above.
    EXPECT_EQ(FloatToText(1234567890123455.0L).toStdString(), "1.23456789012346E15");
}

TEST(GeneralFormat, SpecialValues)
{
    LocaleGuard g("C");
    EXPECT_EQ(FloatToText(std::numeric_limits<Extended>::infinity()).toStdString(), "INF");
    EXPECT_EQ(FloatToText(-std::numeric_limits<Extended>::infinity()).toStdString(), "-INF");
    EXPECT_EQ(FloatToText(std::numeric_limits<Extended>::quiet_NaN()).toStdString(), "NAN");
    // NaN loses its sign, while infinity keeps it.
    EXPECT_EQ(FloatToText(-std::numeric_limits<Extended>::quiet_NaN()).toStdString(), "NAN");
    // These two limits are those of the 80-bit format; another width of Extended would need other
    // texts.
    EXPECT_EQ(FloatToText(std::numeric_limits<Extended>::denorm_min()).toStdString(), "3.64519953188247E-4951");
    EXPECT_EQ(FloatToText(std::numeric_limits<Extended>::max()).toStdString(), "1.18973149535723E4932");
}

TEST(ReportFormats, Fixed7AndExp6)
{
    LocaleGuard g("C");
    // Each value goes through both formats. The exponent form keeps six significant digits and
    // writes the sign of the exponent even when it is plus, unlike the general format's 1E20. A
    // value that rounds to zero loses its minus in the fixed form but keeps it in the exponent
    // form.
    struct {
        Extended v;
        const char* fixed;
        const char* exp;
    } cases[] = {
        {0.5L, "0.5000000", "5.00000E-1"},
        {0.0L, "0.0000000", "0.00000E+0"},
        {123.456L, "123.4560000", "1.23456E+2"},
        {-0.05L, "-0.0500000", "-5.00000E-2"},
        {1.0L / 3.0L, "0.3333333", "3.33333E-1"},
        {2.0L / 3.0L, "0.6666667", "6.66667E-1"},
        {-1e-9L, "0.0000000", "-1.00000E-9"},     // never "-0.0000000"
        {0.00000005L, "0.0000001", "5.00000E-8"}, // half of the last decimal rounds away
        {9.99999999L, "10.0000000", "1.00000E+1"},
        {1e14L, "100000000000000", "1.00000E+14"}, // 10^14 and more: general with 14 digits
        {123456789012345.6L, "123456789012350", "1.23457E+14"},
        {1e20L, "1E20", "1.00000E+20"},
        {12345678.123456789L, "12345678.1234570", "1.23457E+7"}, // 14 digits first, then 7 decimals
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToFixed7(c.v).toStdString(), c.fixed) << double(c.v);
        EXPECT_EQ(FloatToExp6(c.v).toStdString(), c.exp) << double(c.v);
    }
    // Takes over from the C guard for the rest of the test; the formatters must follow the change
    // at their next call.
    LocaleGuard ru("ru_RU");
    EXPECT_EQ(FloatToFixed7(0.5L).toStdString(), "0,5000000");
    EXPECT_EQ(FloatToExp6(-0.05L).toStdString(), "-5,00000E-2");
}

TEST(TextToFloat, AcceptedTexts)
{
    // Both separators are accepted in either locale, and so are blanks and control characters
    // around the number. A value too small for the format counts as zero, not as an error.
    struct {
        const char* text;
        Extended value;
    } ok[] = {
        {"3,5", 3.5L}, {"  3,5  ", 3.5L}, {"3.5", 3.5L},   {"-1.5e3", -1500.0L}, {"5.", 5.0L},
        {".5", 0.5L},  {"+5", 5.0L},      {"1E+05", 1e5L}, {"\t7\r\n", 7.0L},    {"0", 0.0L},
        {"-0", -0.0L}, {"1e-5000", 0.0L}, {"2.", 2.0L},
    };
    for (const char* loc : {"C", "ru_RU"}) {
        LocaleGuard g(loc);
        for (const auto& c : ok) {
            Extended v = 42;
            EXPECT_TRUE(TextToFloat(QString::fromLatin1(c.text), v)) << loc << " " << c.text;
            // This comparison treats -0 and 0 as equal, so it does not check the sign of a zero.
            EXPECT_EQ(v, c.value) << c.text;
        }
        Extended big = 0;
        EXPECT_TRUE(TextToFloat(QStringLiteral("1E400"), big));
        // 1E400 is beyond the range of double, so a parser that went through double could not
        // return it.
        EXPECT_EQ(big, 1e400L);
        Extended exact = 0;
        EXPECT_TRUE(TextToFloat(QStringLiteral("0.1"), exact));
        EXPECT_EQ(exact, 0.1L); // correctly rounded to the 80-bit format, not via double
    }
}

TEST(TextToFloat, RejectedTextsLeaveValue)
{
    // Comma and point are both decimal separators and never group digits, so 1,000.5 has one too
    // many. Too large an exponent is rejected, while too small a one is accepted as zero.
    const char* bad[] = {"",    "   ", "abc",  "1,000.5", "1.2.3",   "1e",   ".",  "+",   "-",    "1 000", "- 5",
                         "inf", "nan", "0x10", "1E5000",  "-1E5000", "1,5,", "e5", "1e+", "1.5x", "١"};
    for (const char* loc : {"C", "ru_RU"}) {
        LocaleGuard g(loc);
        for (const char* t : bad) {
            Extended v = 42;
            // The last text is a digit outside ASCII, so the list has to be decoded as UTF-8.
            EXPECT_FALSE(TextToFloat(QString::fromUtf8(t), v)) << loc << " [" << t << "]";
            EXPECT_EQ(v, 42.0L) << t;
        }
    }
}

TEST(Trim, OnlyControlCodesAndBlanks)
{
    // Controls and blanks are stripped from the ends in any mixture; the blank between the letters
    // stays.
    EXPECT_EQ(TrimControl(QStringLiteral("\x01 a b\x1f ")).toStdString(), "a b");
    // A no-break space is not a control code: it stays.
    EXPECT_EQ(TrimControl(QString(QChar(0xA0)) + QStringLiteral("x")).size(), 2);
}

TEST(MethodTable, TitlesAndFormulas)
{
    // Stops the test before the indexing below if the table has another size.
    ASSERT_EQ(MethodTable.size(), 5u);
    const QString t0 = QString::fromUtf8(MethodTable[0].Title);
    // Compared by code because the Cyrillic letter looks just like the Latin X.
    EXPECT_EQ(t0.right(1).at(0).unicode(), 0x0425); // Cyrillic Ha
    EXPECT_EQ(QString::fromUtf16(MethodTable[4].Formula).left(12), QStringLiteral(" Un =  An * "));
    const int codes[] = {1, 2, 3, 4, 101};
    for (int i = 0; i < 5; ++i) {
        // The codes are not positions: the fifth entry has code 101, so a code cannot serve as an
        // index.
        EXPECT_EQ(int(MethodTable[i].Code), codes[i]);
        EXPECT_EQ(int(MethodTable[i].Family), i < 4 ? 1 : 2);
    }
}

// What the cell editor lets through while a number is being typed: every text some
// continuation turns into an accepted one, and nothing else.
struct PrefixCase {
    const char* text;
    bool canBecome;
};

class FloatPrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(FloatPrefix, InPointAndCommaLocales)
{
    for (const char* loc : {"C", "ru_RU"}) {
        LocaleGuard g(loc);
        // The answer must not depend on the locale. A blank may follow a complete number, as in "
        // 7 ", but not an unfinished exponent, as in "1e ", because nothing typed after it can
        // supply the missing digits.
        EXPECT_EQ(CanBecomeFloatText(QString::fromUtf8(GetParam().text)), GetParam().canBecome) << loc;
    }
}

// Rows are named by index because test names may hold only letters, digits and underscores, which
// texts such as "1e+-" break.
INSTANTIATE_TEST_SUITE_P(
    Typing, FloatPrefix,
    ::testing::Values(
        // Whole numbers, and every step of typing them.
        PrefixCase{"1e5", true}, PrefixCase{"1.5E-3", true}, PrefixCase{"+2", true}, PrefixCase{".5", true},
        PrefixCase{"5.", true}, PrefixCase{"1e-5000", true}, PrefixCase{" 7 ", true}, PrefixCase{"", true},
        PrefixCase{"  ", true}, PrefixCase{"-", true}, PrefixCase{"+", true}, PrefixCase{".", true},
        PrefixCase{",", true}, PrefixCase{"-.", true}, PrefixCase{"1e", true}, PrefixCase{"1E+", true},
        PrefixCase{"1.5E-", true}, PrefixCase{"2,5e", true}, PrefixCase{"  -", true},
        // No continuation can mend these.
        PrefixCase{"2.5q", false}, PrefixCase{"e", false}, PrefixCase{".e5", false}, PrefixCase{"-e", false},
        PrefixCase{"1.2.", false}, PrefixCase{"1,5,", false}, PrefixCase{"1e5.", false}, PrefixCase{"1ee", false},
        PrefixCase{"1e+-", false}, PrefixCase{"--", false}, PrefixCase{"- 5", false}, PrefixCase{"1e ", false},
        PrefixCase{"+ ", false}, PrefixCase{"1 0", false}, PrefixCase{"inf", false}, PrefixCase{"0x", false},
        // Out of range: more exponent digits only go further out.
        PrefixCase{"1E5000", false}, PrefixCase{"-1e99999", false}),
    [](const ::testing::TestParamInfo<PrefixCase>& p) { return "row" + std::to_string(p.index); });

TEST(FloatPrefix, NoLongerThanTheParserReads)
{
    // 4096 ones are about 1.1E4095, well within the format's range, so the refusal of one more
    // digit comes from the length and not from the size of the number.
    EXPECT_TRUE(CanBecomeFloatText(QString(4096, QLatin1Char('1'))));
    EXPECT_FALSE(CanBecomeFloatText(QString(4097, QLatin1Char('1'))));
    // A trailing e is normally a valid step of typing; here it is the 4097th character.
    EXPECT_FALSE(CanBecomeFloatText(QString(4096, QLatin1Char('1')) + QLatin1Char('e')));
}
