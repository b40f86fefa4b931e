#include "numerics/ErrorStatistics.h"
#include "core/AppLocale.h"
#include "core/Journal.h"
#include "numerics/FourierSeries.h"
#include "numerics/LeastSquares.h"
#include <gtest/gtest.h>

#include <cmath>

namespace {

class TViewSpy final : public TAproxView {
public:
    QStringList Texts;
    void SetRelativeErrorText(const QString& text) override { Texts.append(text); }
};

class Statistics : public ::testing::Test {
protected:
    TReportLines Journal;
    TViewSpy View;
    int JournalStart = 0;

    void SetUp() override
    {
        ResetMainDataState();
        SetUserLocale(QLocale::c());
        ReportInit(&Journal);
        JournalStart = int(Journal.Lines.size());
        SetAproxView(&View);
    }
    void TearDown() override
    {
        SetAproxView(nullptr);
        ReportInit(nullptr);
        ResetMainDataState();
    }
    // A least-squares result with these coefficients, as the run publishes it.
    void LeastSquaresResult(const QList<Extended>& coeffs, int code = 1)
    {
        AproxCoeffs = coeffs;
        ResultFamily = 1;
        ResultFuncCode = code;
    }
    QStringList NewLines() const { return Journal.Lines.mid(JournalStart); }
};

TEST_F(Statistics, ExactFitWritesTheWholeBlock)
{
    TabFun = {{0, 1}, {1, 3}, {2, 5}, {4, 9}};
    LeastSquaresResult({1, 2});
    CalcErrorStatistics(1, 1);
    const TErrorStatistics& st = ErrorStatistics;
    EXPECT_EQ(st.MaxAbsError, 0);
    EXPECT_EQ(st.MinAbsError, 0);
    EXPECT_EQ(st.AreaErrFun, 0);
    EXPECT_EQ(st.AreaTabFun, 2 + 4 + 14);
    EXPECT_EQ(st.AreaAproxFun, 20);
    EXPECT_EQ(st.RelativeError, 0);
    const QStringList want = {
        QStringLiteral("СТАТИСТИКА:"),
        QStringLiteral(" 1. Максимум абсолютной ошибки аппроксимации: 0"),
        QStringLiteral(" 2. Минимум  абсолютной ошибки аппроксимации: 0"),
        QStringLiteral(" 3.1. Абсолютная площадь под исходной табл.функцией: 20"),
        QStringLiteral(" 3.2  Абсолютная площадь под аппроксимирующим рядом: 20"),
        QStringLiteral(" 3.3. Абсолютная площадь под функцией ошибок: 0"),
        QStringLiteral(" 4. Относительная (по площади) ошибка в процентах: 0"),
        QStringLiteral("ПРИМЕЧАНИЕ:"),
        QStringLiteral(" Чем больше расходятся значения  п.п. 3.1 и 3.2, тем менее пригоден использованный вид ряда."),
        QStringLiteral("ВЫВОДЫ:"),
        QStringLiteral(" [ Текст, вводимый Вами с клавиатуры ... ]"),
    };
    EXPECT_EQ(NewLines(), want);
    EXPECT_EQ(Journal.Status, QStringLiteral("  3.3. Абсолютная площадь под функцией ошибок: 0"));
    EXPECT_EQ(View.Texts, QStringList{QStringLiteral("  0")});
    ASSERT_EQ(AproxFun.size(), 4);
    ASSERT_EQ(ErrFun.size(), 4);
    EXPECT_EQ(AproxFun[3].X, 4);
    EXPECT_EQ(AproxFun[3].Y, 9);
    EXPECT_EQ(ErrFun[2].Y, 0);
}

TEST_F(Statistics, ErrorsAndAreas)
{
    // Series 10 above every point: no positive error, the most negative one is the minimum.
    TabFun = {{0, 1}, {1, 4}, {3, 2}};
    LeastSquaresResult({10});
    CalcErrorStatistics(1, 1);
    const TErrorStatistics& st = ErrorStatistics;
    EXPECT_EQ(st.MaxAbsError, 0);
    EXPECT_EQ(st.MinAbsError, -9);
    EXPECT_EQ(st.AreaTabFun, 2.5L + 6);
    EXPECT_EQ(st.AreaErrFun, 7.5L + 14);
    EXPECT_EQ(st.AreaAproxFun, 30);
    EXPECT_EQ(st.RelativeError, (7.5L + 14) * 100 / (2.5L + 6));
    EXPECT_EQ(ErrFun[0].Y, -9);

    // Errors on both sides; a trapezoid whose ends cancel adds nothing to the error area.
    TabFun = {{0, 2}, {1, -2}, {2, 5}};
    LeastSquaresResult({0});
    CalcErrorStatistics(1, 1);
    EXPECT_EQ(st.MaxAbsError, 5);
    EXPECT_EQ(st.MinAbsError, -2);
    EXPECT_EQ(st.AreaErrFun, 0 + 1.5L);
}

TEST_F(Statistics, NoTableAreaGivesNan)
{
    ErrorStatistics.RelativeError = 12.5L;   // left by an earlier run
    TabFun = {{0, 1}, {1, -1}, {2, 1}};
    LeastSquaresResult({0.5L});
    CalcErrorStatistics(1, 1);
    EXPECT_EQ(ErrorStatistics.AreaTabFun, 0);
    EXPECT_TRUE(std::isnan(ErrorStatistics.RelativeError));
    EXPECT_EQ(NewLines()[6], QStringLiteral(" 4. Относительная (по площади) ошибка в процентах: NAN"));
    EXPECT_EQ(View.Texts, QStringList{QStringLiteral("  NAN")});
}

TEST_F(Statistics, SeriesAreaGrid)
{
    // F = X^2 on [0, 3] by the trapezoid rule with h = 1/4: 9 + 3 h^2 / 12 * 2. Three points
    // give 12 intervals, and the sum is exact in binary.
    TabFun = {{0, 0}, {1, 1}, {3, 9}};
    LeastSquaresResult({0, 0, 1});
    CalcErrorStatistics(1, 1);
    EXPECT_EQ(ErrorStatistics.AreaAproxFun, 9.03125L);
    EXPECT_EQ(AproxSeriesArea(12, 1, 1), 9.03125L);

    // 20,000 points: 80,000 intervals, not the 14,464 a 16-bit count would leave.
    TabFun.clear();
    for (int i = 0; i < 20000; ++i) TabFun.append({Extended(i) / 19999, 0});
    CalcErrorStatistics(1, 1);
    const Extended h = 1.0L / 80000;
    EXPECT_NEAR(double(ErrorStatistics.AreaAproxFun - (1.0L / 3 + h * h / 6)), 0, 1e-16);

    // Without a current result the area is 0.
    ResultFamily = -1;
    EXPECT_EQ(AproxSeriesArea(12, 1, 1), 0);
}

TEST_F(Statistics, OtherResultChangesNothing)
{
    TabFun = {{0, 1}, {1, 3}, {2, 5}};
    LeastSquaresResult({1, 2});
    ErrorStatistics.MaxAbsError = 4;
    CalcErrorStatistics(1, 2);
    CalcErrorStatistics(2, 101);
    EXPECT_EQ(ErrorStatistics.MaxAbsError, 4);
    EXPECT_TRUE(AproxFun.isEmpty());
    EXPECT_TRUE(NewLines().isEmpty());
    EXPECT_TRUE(View.Texts.isEmpty());
}

TEST_F(Statistics, SeriesValueByFamily)
{
    AproxCoeffs = {1, 2};
    TabFun = {{0, 0}, {1, 1}, {2, 0}, {3, -1}, {4, 0}};
    FourierFit(2);
    struct {
        int Family, Code;
        Extended X, Want;
    } cases[] = {
        {1, 1, 3, 7},
        {1, 2, 4, 1.5L},
        {2, 101, 1, CalcFourierFuncAB(1)},
        {2, 5, 1, 0},
        {3, 1, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AproxValue(c.Family, c.Code, c.X), c.Want) << c.Family << " " << c.Code;
        Extended y = -1;
        AproxValues(c.Family, c.Code, &c.X, &y, 1);
        EXPECT_EQ(y, c.Want) << c.Family << " " << c.Code;
    }
}

TEST_F(Statistics, FourierResultAtManyPoints)
{
    // A large Fourier result goes through the transform; it must agree with the series point by point.
    TabFun.clear();
    for (int i = 0; i < 3001; ++i) {
        const Extended x = 2000 + Extended(i) / 300;
        TabFun.append({x, std::sin(x * 7) + std::cos(x * x / 1000)});
    }
    FourierFit(1500);
    ResultFamily = 2;
    ResultFuncCode = 101;
    CalcErrorStatistics(2, 101);
    double worst = 0, scale = 0;
    for (const auto& h : FourierCoeffs) scale += double(std::fabs(h.A) + std::fabs(h.B));
    for (int i = 0; i < TabFun.size(); i += 7)
        worst = std::max(worst, double(std::fabs(AproxFun[i].Y - CalcFourierFuncAB(TabFun[i].X))));
    EXPECT_LT(worst, 1e-17 * scale);
    // Interpolating n = N / 2 harmonics nearly pass through the points.
    EXPECT_LT(double(ErrorStatistics.RelativeError), 1.0);
    EXPECT_EQ(NewLines().size(), 11);
}

TEST_F(Statistics, NoViewShowsNothing)
{
    SetAproxView(nullptr);
    TabFun = {{0, 1}, {1, 3}, {2, 5}};
    LeastSquaresResult({1, 2});
    CalcErrorStatistics(1, 1);
    EXPECT_TRUE(View.Texts.isEmpty());
    EXPECT_EQ(RelativeErrorText(1.5L), QStringLiteral("  1.5"));
}

} // namespace
