/*
 * Checks the error figures of a fitted series against its point table, and the way they reach the
 * journal and the view. Most tests fill the fixture's table and series by hand with numbers whose
 * areas can be worked out on paper, compute the statistics, and then read the values or report
 * them into a journal sink and a spy view. Two others go through the outcome of a run, one empty
 * and one real, to see what gets published to a document. The last group compares evaluating a
 * series at one point with evaluating it at many.
 */
#include "numerics/ErrorStatistics.h"
#include "model/ApproximationRun.h"
#include <algorithm>
#include "core/AppLocale.h"
#include "model/Journal.h"
#include "numerics/FourierSeries.h"
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Keeps each text it is given instead of only the latest, so a test can check how many times the
// view was told as well as what it was told.
class ViewSpy final : public RunView {
public:
    QStringList Texts;
    void SetRelativeErrorText(const QString& text) override { Texts.append(text); }
};

// Table and Series are the input and St the output of Compute, so both must be set before it is
// called. The journal sink is a plain pointer to a member here, valid only while the fixture
// lives.
class Statistics : public ::testing::Test {
protected:
    JournalLines Journal;
    ViewSpy View;
    int JournalStart = 0;

    void SetUp() override
    {
        // The expected texts contain numbers such as "1.5", so the decimal separator must not
        // depend on the machine's locale.
        SetUserLocale(QLocale::c());
        SetJournalSink(&Journal);
        JournalStart = int(Journal.Lines.size());
    }
    // Runs before the fixture's members are destroyed, so the sink never points at a dead Journal.
    void TearDown() override { SetJournalSink(nullptr); }
    NumericsWorkspace Ws;
    PointTable Table;
    FittedSeries Series;
    SeriesStatistics St;

    // A least-squares series with these coefficients.
    static FittedSeries LeastSquaresSeries(const QList<Extended>& coeffs, Basis code = Basis::Power)
    {
        FittedSeries s;
        s.Family = SeriesFamily::LeastSquares;
        s.Code = code;
        s.Coeffs = coeffs;
        return s;
    }
    // Replaces St as a whole. A reference to St.Values taken earlier stays valid and shows the
    // figures of the latest call.
    void Compute() { St = ComputeErrorStatistics(Table, Series, Ws); }
    QStringList NewLines() const { return Journal.Lines.mid(JournalStart); }
};

TEST_F(Statistics, ExactFitWritesTheWholeBlock)
{
    // These points lie on 1 + 2x, coefficients going from the lowest power up. The trapezoids of
    // the table are (1+3)/2 = 2, (3+5)/2 = 4 and (5+9)/2 * 2 = 14, which sum to 20.
    Table = {{0, 1}, {1, 3}, {2, 5}, {4, 9}};
    Series = LeastSquaresSeries({1, 2});
    Compute();
    ReportStatistics(St.Values, &View);
    const ErrorStatistics& st = St.Values;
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
    // The status keeps the line for area 3.3 although more journal lines follow it, and it has two
    // leading spaces where the journal line has one.
    EXPECT_EQ(Journal.Status, QStringLiteral("  3.3. Абсолютная площадь под функцией ошибок: 0"));
    EXPECT_EQ(View.Texts, QStringList{QStringLiteral("  0")});
    ASSERT_EQ(St.Curve.size(), 4);
    ASSERT_EQ(St.Errors.size(), 4);
    EXPECT_EQ(St.Curve[3].X, 4);
    EXPECT_EQ(St.Curve[3].Y, 9);
    EXPECT_EQ(St.Errors[2].Y, 0);
}

TEST_F(Statistics, ErrorsAndAreas)
{
    // Series 10 above every point: no positive error, the most negative one is the minimum.
    Table = {{0, 1}, {1, 4}, {3, 2}};
    // An error is the table value minus the series value: 1-10, 4-10 and 2-10 give -9, -6 and -8.
    // The maximum therefore stays at 0, and the error area sums the absolute trapezoids 7.5 and
    // 14.
    Series = LeastSquaresSeries({10});
    Compute();
    const ErrorStatistics& st = St.Values;
    EXPECT_EQ(st.MaxAbsError, 0);
    EXPECT_EQ(st.MinAbsError, -9);
    EXPECT_EQ(st.AreaTabFun, 2.5L + 6);
    EXPECT_EQ(st.AreaErrFun, 7.5L + 14);
    EXPECT_EQ(st.AreaAproxFun, 30);
    EXPECT_EQ(st.RelativeError, (7.5L + 14) * 100 / (2.5L + 6));
    EXPECT_EQ(St.Errors[0].Y, -9);

    // Errors on both sides; a trapezoid whose ends cancel adds nothing to the error area.
    Table = {{0, 2}, {1, -2}, {2, 5}};
    // The errors are 2, -2 and 5. The absolute value is taken of a whole trapezoid, so the first
    // gives |2-2|/2 = 0 and the second |-2+5|/2 = 1.5.
    Series = LeastSquaresSeries({0});
    Compute();
    EXPECT_EQ(st.MaxAbsError, 5);
    EXPECT_EQ(st.MinAbsError, -2);
    EXPECT_EQ(st.AreaErrFun, 0 + 1.5L);
}

TEST_F(Statistics, NoTableAreaGivesNan)
{
    St.Values.RelativeError = 12.5L; // left by an earlier run
    // Both trapezoids run between 1 and -1 and cancel, so the table area that the relative error
    // is divided by is 0.
    Table = {{0, 1}, {1, -1}, {2, 1}};
    Series = LeastSquaresSeries({0.5L});
    Compute();
    ReportStatistics(St.Values, &View);
    EXPECT_EQ(St.Values.AreaTabFun, 0);
    EXPECT_TRUE(std::isnan(St.Values.RelativeError));
    EXPECT_EQ(NewLines()[6], QStringLiteral(" 4. Относительная (по площади) ошибка в процентах: NAN"));
    EXPECT_EQ(View.Texts, QStringList{QStringLiteral("  NAN")});
}

TEST_F(Statistics, SeriesAreaGrid)
{
    // F = X^2 on [0, 3] by the trapezoid rule with h = 1/4: 9 + 3 h^2 / 12 * 2. Three points
    // give 12 intervals, and the sum is exact in binary.
    Table = {{0, 0}, {1, 1}, {3, 9}};
    Series = LeastSquaresSeries({0, 0, 1});
    Compute();
    EXPECT_EQ(St.Values.AreaAproxFun, 9.03125L);
    EXPECT_EQ(SeriesArea(Table, Series, 12, Ws), 9.03125L);

    // 20,000 points: 80,000 intervals, not the 14,464 a 16-bit count would leave.
    Table.clear();
    // Dividing by 19999 puts the last X at exactly 1, so the integral of X^2 is 1/3. The zero Y
    // values don't matter to the series area.
    for (int i = 0; i < 20000; ++i) Table.append({Extended(i) / 19999, 0});
    Compute();
    const Extended h = 1.0L / 80000;
    // The trapezoid excess h^2/6 is about 2.6e-11, far above the tolerance, so a wrong interval
    // count would show.
    EXPECT_NEAR(double(St.Values.AreaAproxFun - (1.0L / 3 + h * h / 6)), 0, 1e-16);

    // Without a series, a table or an interval the area is 0.
    EXPECT_EQ(SeriesArea(Table, FittedSeries{}, 12, Ws), 0);
    EXPECT_EQ(SeriesArea({}, Series, 12, Ws), 0);
    EXPECT_EQ(SeriesArea(Table, Series, 0, Ws), 0);
}

TEST_F(Statistics, NoResultChangesNothing)
{
    Document doc;
    doc.SetPoints(PointTable{{0, 1}, {1, 3}, {2, 5}});
    // A run that did nothing (too few points) leaves the document, the journal and the view alone.
    ApproximationOutcome nothing;
    nothing.Series.Coeffs = {1, 2}; // coefficients without a family are no result
    nothing.Statistics.MaxAbsError = 4;
    PresentOutcome(doc, nothing, &View);
    EXPECT_FALSE(doc.Result.IsFitted());
    EXPECT_EQ(doc.Statistics.MaxAbsError, 0);
    EXPECT_TRUE(doc.SeriesCurve.isEmpty());
    EXPECT_TRUE(NewLines().isEmpty());
    EXPECT_TRUE(View.Texts.isEmpty());
}

TEST_F(Statistics, ResultOfTheRunIsPublished)
{
    Document doc;
    ApproximationRequest request;
    request.Table = {{0, 1}, {1, 3}, {2, 5}, {4, 9}};
    request.MethodRow = 0;
    request.IndexText = QStringLiteral("1");
    ApproximationOutcome outcome = Approximate(request, Ws);
    ASSERT_TRUE(outcome.IsFitted());
    EXPECT_EQ(outcome.Statistics.AreaTabFun, 20);
    ASSERT_EQ(outcome.SeriesCurve.size(), 4);
    ASSERT_EQ(outcome.ErrorCurve.size(), 4);
    // These coefficients come from a fit and carry rounding, hence a tolerance; the table area
    // depends on the points alone and is compared exactly.
    EXPECT_NEAR(double(outcome.SeriesCurve[3].Y), 9, 1e-15);
    const qsizetype statisticsLines =
        std::count_if(outcome.Journal.cbegin(), outcome.Journal.cend(),
                      [](const JournalEntry& e) { return e.Step == JournalStep::StatusLine; });
    EXPECT_EQ(statisticsLines, 3);
    // The outcome is moved from here, so its own checks have to come first.
    PresentOutcome(doc, std::move(outcome), &View);
    EXPECT_EQ(doc.Statistics.AreaTabFun, 20);
    EXPECT_EQ(doc.SeriesCurve.size(), 4);
    ASSERT_EQ(View.Texts.size(), 1);
    EXPECT_TRUE(View.Texts[0].startsWith(QStringLiteral("  ")));
    // The block's title, the coefficients, the eleven lines of the statistics and the closing line.
    EXPECT_TRUE(NewLines().contains(QStringLiteral("СТАТИСТИКА:")));
    EXPECT_TRUE(NewLines().contains(QStringLiteral(" 3.1. Абсолютная площадь под исходной табл.функцией: 20")));
}

TEST_F(Statistics, SeriesValueByFamily)
{
    const FourierResult fit = FitFourier({{0, 0}, {1, 1}, {2, 0}, {3, -1}, {4, 0}}, 2, Ws);
    // Coefficients 1 and 2 give 1 + 2*3 = 7 for code 1 and 1 + 2/4 = 1.5 for code 2. A family and
    // code that don't belong together give 0, even though coefficients and harmonics are both
    // filled in.
    struct {
        int Family, Code;
        Extended X, Want;
    } cases[] = {
        {1, 1, 3, 7}, {1, 2, 4, 1.5L}, {2, 101, 1, FourierValue(fit.Coeffs, fit.Period, 1)},
        {2, 5, 1, 0}, {3, 1, 1, 0},    {0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        FittedSeries s;
        s.Family = SeriesFamily(c.Family);
        s.Code = Basis(c.Code);
        s.Coeffs = {1, 2};
        s.Period = fit.Period;
        s.Harmonics = fit.Coeffs;
        EXPECT_EQ(SeriesValue(s, c.X), c.Want) << c.Family << " " << c.Code;
        // Starts at a value no case expects, so a 0 has to be really written.
        Extended y = -1;
        SeriesValues(s, &c.X, &y, 1, Ws);
        EXPECT_EQ(y, c.Want) << c.Family << " " << c.Code;
    }
}

TEST_F(Statistics, FourierResultAtManyPoints)
{
    // A large Fourier result goes through the transform; it must agree with the series point by point.
    for (int i = 0; i < 3001; ++i) {
        const Extended x = 2000 + Extended(i) / 300;
        Table.append({x, std::sin(x * 7) + std::cos(x * x / 1000)});
    }
    const FourierResult fit = FitFourier(Table, 1500, Ws);
    Series.Family = SeriesFamily::Fourier;
    Series.Code = Basis::Fourier;
    Series.Period = fit.Period;
    Series.Harmonics = fit.Coeffs;
    Compute();
    double worst = 0, scale = 0;
    // The sum of the amplitudes bounds the size of the series, so the allowed difference grows
    // with the terms being added, not with a result that may be near zero.
    for (const auto& h : fit.Coeffs) scale += double(std::fabs(h.A) + std::fabs(h.B));
    for (int i = 0; i < Table.size(); i += 7)
        worst = std::max(worst, double(std::fabs(St.Curve[i].Y - FourierValue(fit.Coeffs, fit.Period, Table[i].X))));
    EXPECT_LT(worst, 1e-17 * scale);
    // Interpolating n = N / 2 harmonics nearly pass through the points.
    EXPECT_LT(double(St.Values.RelativeError), 1.0);
}

TEST_F(Statistics, NoViewShowsNothing)
{
    Table = {{0, 1}, {1, 3}, {2, 5}};
    Series = LeastSquaresSeries({1, 2});
    Compute();
    ReportStatistics(St.Values, nullptr);
    EXPECT_EQ(NewLines().size(), 11);
    EXPECT_TRUE(View.Texts.isEmpty());
    EXPECT_EQ(RelativeErrorText(1.5L), QStringLiteral("  1.5"));
}

} // namespace
