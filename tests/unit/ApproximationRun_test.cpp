#include "model/ApproximationRun.h"
#include "core/AppLocale.h"
#include "model/Journal.h"
#include "numerics/AccurateLeastSquares.h"
#include "numerics/ClassicEqualWeights.h"
#include "numerics/LeastSquares.h"
#include "support/ScriptedModal.h"
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

void Append(Document& doc, TablePoint p) { doc.InsertPoint(doc.Table.size(), p); }

class RunViewSpy final : public RunView {
public:
    QString Index;
    int Method = 0;
    void SetRelativeErrorText(const QString&) override {}
    QString IndexText() const override { return Index; }
    int MethodIndex() const override { return Method; }
};

class ApproximationRun : public ::testing::Test {
protected:
    Document Doc;
    JournalLines Journal;
    RunViewSpy View;
    void SetUp() override
    {
        SetUserLocale(QLocale::c());
        SetJournalSink(&Journal);
    }
    void TearDown() override { SetJournalSink(nullptr); }
};

// An index text that is no positive 32-bit integer is refused with a box that names the range
// allowed for the chosen method on this table, and the status keeps the reason; nothing runs.
struct IndexRangeRow {
    const char* Name;
    int Points;
    int Method;
    const char* Text;
    const char* Highest;
};

class IndexRange : public ApproximationRun, public ::testing::WithParamInterface<IndexRangeRow> {};

TEST_P(IndexRange, NamedInTheRefusal)
{
    const IndexRangeRow& row = GetParam();
    for (int i = 0; i < row.Points; ++i) Append(Doc, {Extended(i + 1), Extended(i)});
    View.Index = QString::fromLatin1(row.Text);
    View.Method = row.Method;
    ScriptedModal modal;
    modal.AnswerMessage(MessageAnswer::Ok);
    const qsizetype before = Journal.Lines.size();
    RunApproximation(Doc, &View);
    ASSERT_EQ(modal.Boxes.size(), 1);
    EXPECT_EQ(modal.Boxes[0].Kind, MessageKind::Warning);
    const QString box = QStringLiteral(" Запрошенный индекс ряда ( ") + View.Index
                        + QStringLiteral(" ) недопустим.\r\n") + QStringLiteral(" Индекс ряда - целое число от 1 до ")
                        + QLatin1String(row.Highest) + QStringLiteral(".");
    EXPECT_EQ(modal.Boxes[0].Text.toStdString(), box.toStdString());
    EXPECT_EQ(Journal.Status.toStdString(), (QStringLiteral(" ") + RefusalStatusText(box)).toStdString());
    EXPECT_EQ(Journal.Lines.size(), before);
    EXPECT_FALSE(Doc.Result.IsFitted());
    EXPECT_TRUE(modal.Done());
}

INSTANTIATE_TEST_SUITE_P(Rows, IndexRange,
                         ::testing::Values(IndexRangeRow{"few_points", 3, 0, "0", "2"},
                                           IndexRangeRow{"many_points", 250, 2, "-1", "99"},
                                           IndexRangeRow{"Fourier_odd", 9, 4, "abc", "4"},
                                           IndexRangeRow{"beyond_32_bits", 10, 0, "4294967297", "9"}),
                         [](const auto& row) { return std::string(row.param.Name); });

// A numeric failure of the fit reaches the user as an error box with its journal line, and the
// run's block closes with errors and publishes nothing. (X near 1e-60: the raw powers' pivots
// fall below what the classic solver accepts.)
TEST_F(ApproximationRun, UnsolvableFitIsBoxedAndJournalled)
{
    Doc.SetPoints(PointTable(6, TablePoint{2, 1}));
    PointTable tiny = Doc.Table;
    for (int i = 0; i < tiny.size(); ++i) tiny[i] = {(i + 1) * 1e-60L, Extended(i)};
    Doc.SetPoints(tiny);
    Doc.ClassicArithmetic = true;
    View.Index = QStringLiteral("2");
    const QString msg = QStringLiteral(" Критерий метода наименьших квадратов невыполним, так как\r\n"
                                       " характер исходных данных и вид функций аппроксимирующего\r\n"
                                       " ряда плохо совместимы. Выполнение аппроксимации отменено.");
    // Both weightings word the refusal alike.
    for (const bool equal : {false, true}) {
        SCOPED_TRACE(equal ? "equal weights" : "trapezoid weights");
        Doc.EqualWeights = equal;
        ScriptedModal modal;
        modal.AnswerMessage(MessageAnswer::Ok);
        const qsizetype before = Journal.Lines.size();
        RunApproximation(Doc, &View);
        ASSERT_EQ(modal.Boxes.size(), 1);
        EXPECT_EQ(modal.Boxes[0].Kind, MessageKind::Error);
        EXPECT_EQ(modal.Boxes[0].Text, msg);
        EXPECT_TRUE(modal.Done()) << modal.Failures.join(u'\n').toStdString();
        const QStringList lines = Journal.Lines.mid(before);
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(
            lines[2],
            QStringLiteral(
                "АППРОКСИМАЦИЯ. МЕТОД НАИМЕНЬШИХ КВАДРАТОВ. РЯД ВИДА:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )"));
        EXPECT_EQ(lines[3], msg);
        EXPECT_EQ(lines[4], msg);
        EXPECT_EQ(lines[5], QStringLiteral("АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ"));
        // The status bar keeps the reason, not just the closing line.
        EXPECT_EQ(Journal.Status, QStringLiteral(" АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ: ") + msg.simplified());
        EXPECT_FALSE(Doc.Result.IsFitted());
        EXPECT_TRUE(Doc.Result.Coeffs.isEmpty());
    }
}

// ---- The digits and weights lines of a least-squares block -----------------------------

// Lines of the last run's block from the first coefficient line on.
QStringList AfterCoefficients(const QStringList& lines)
{
    const qsizetype at = lines.indexOf(QStringLiteral("КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ РЯДА : "));
    return at < 0 ? QStringList{} : lines.mid(at + 1);
}

struct ChoiceRow {
    const char* Name;
    bool Classic, Equal;
};

class LeastSquaresChoices : public ApproximationRun, public ::testing::WithParamInterface<ChoiceRow> {};

// Y = 1 + X/2 - X²/8 + X³/64 with a ripple, on 9 points of [1, 3]: each choice gives exactly the
// coefficients of its own numerics, and the block names the weights and vouches for the digits,
// right after the coefficients and before the statistics.
TEST_P(LeastSquaresChoices, CoefficientsAndLinesFollowTheChoice)
{
    const ChoiceRow& row = GetParam();
    std::vector<Extended> xs, ys;
    for (int i = 0; i < 9; ++i) {
        const Extended x = 1 + Extended(i) / 4;
        xs.push_back(x);
        ys.push_back(1 + x / 2 - x * x / 8 + x * x * x / 64 + (i % 2 ? 1e-3L : -1e-3L));
        Append(Doc, {xs.back(), ys.back()});
    }
    Doc.ClassicArithmetic = row.Classic;
    Doc.EqualWeights = row.Equal;
    View.Index = QStringLiteral("3");
    const PointWeights weights = row.Equal ? PointWeights::Equal : PointWeights::Trapezoid;
    QList<Extended> want;
    AccurateWorkspace aws;
    if (!row.Classic) {
        want = FitAccurate(xs.data(), ys.data(), 9, 1, 3, weights, aws).Coeffs;
    } else if (row.Equal) {
        LinearSystem system;
        ASSERT_TRUE(FitClassicEqualWeights(1, Doc.Table, 3, system, want));
    } else {
        NumericsWorkspace ws;
        want = FitLeastSquares(Doc.Table, Basis::Power, 3, ws).Coeffs;
    }
    RunApproximation(Doc, &View);
    ASSERT_EQ(Doc.Result.Coeffs.size(), 4);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Doc.Result.Coeffs[k], want[k]) << k;

    const QStringList after = AfterCoefficients(Journal.Lines);
    ASSERT_GE(after.size(), 7);
    EXPECT_TRUE(after[3].startsWith(QStringLiteral(" A3 = ")));
    const QString digitsStart = QStringLiteral("Оценка числа верных значащих цифр коэффициентов: ");
    ASSERT_TRUE(after[4].startsWith(digitsStart)) << after[4].toStdString();
    EXPECT_GE(after[4].mid(digitsStart.size()).toInt(), row.Classic ? 6 : 15);
    EXPECT_EQ(after[5], row.Equal ? QStringLiteral("Веса точек: равные")
                                  : QStringLiteral("Веса точек: крайние точки с весом 1/2"));
    EXPECT_EQ(after[6], QStringLiteral("СТАТИСТИКА:"));
    EXPECT_EQ(Journal.Status, QStringLiteral(" АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));
}

const ChoiceRow kChoiceRows[] = {{"AccurateTrapezoid", false, false},
                                 {"AccurateEqual", false, true},
                                 {"ClassicTrapezoid", true, false},
                                 {"ClassicEqual", true, true}};
INSTANTIATE_TEST_SUITE_P(All, LeastSquaresChoices, ::testing::ValuesIn(kChoiceRows),
                         [](const ::testing::TestParamInfo<ChoiceRow>& row) { return std::string(row.param.Name); });

// k is the floor of the estimate; below 6 the warning takes the line's place.
TEST(DigitsLine, FloorAndWarningThreshold)
{
    const struct {
        double Digits;
        const char* Line;
    } rows[] = {
        {18.0, "Оценка числа верных значащих цифр коэффициентов: 18"},
        {14.97, "Оценка числа верных значащих цифр коэффициентов: 14"},
        {6.0, "Оценка числа верных значащих цифр коэффициентов: 6"},
        {5.999, "ВНИМАНИЕ: задача плохо обусловлена, верных значащих цифр в коэффициентах меньше 6 (5)"},
        {0.0, "ВНИМАНИЕ: задача плохо обусловлена, верных значащих цифр в коэффициентах меньше 6 (0)"},
    };
    for (const auto& r : rows) {
        const QString warning = DigitsWarning(r.Digits);
        EXPECT_EQ(warning.isEmpty() ? DigitsText(r.Digits) : warning, QString::fromUtf8(r.Line)) << r.Digits;
    }
}

// Filip in the classic arithmetic: the estimate of its coefficients finds almost nothing right;
// the block says so in place of the digits line and the status text carries the warning after
// the block's closing text.
TEST_F(ApproximationRun, IllConditionedClassicFitWarnsInJournalAndStatus)
{
    QFile f(QStringLiteral(FITORA_TEST_DATA "/nist/Filip.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QList<QByteArray> w = raw.simplified().split(' ');
        if (w.size() == 2 && !raw.startsWith('#') && w[0] != "points" && w[0] != "degree")
            Append(Doc, {std::strtold(w[0].constData(), nullptr), std::strtold(w[1].constData(), nullptr)});
    }
    PointTable sorted = Doc.Table;
    std::stable_sort(sorted.begin(), sorted.end(), [](const TablePoint& a, const TablePoint& b) { return a.X < b.X; });
    Doc.SetPoints(sorted);
    ASSERT_EQ(Doc.Table.size(), 82);
    Doc.ClassicArithmetic = true;
    View.Index = QStringLiteral("10");
    RunApproximation(Doc, &View);
    ASSERT_TRUE(Doc.Result.IsFitted());
    const QStringList after = AfterCoefficients(Journal.Lines);
    ASSERT_GE(after.size(), 13);
    const QString warning = after[11];
    EXPECT_TRUE(warning.startsWith(
        QStringLiteral("ВНИМАНИЕ: задача плохо обусловлена, верных значащих цифр в коэффициентах меньше 6 (")))
        << warning.toStdString();
    EXPECT_EQ(after[12], QStringLiteral("Веса точек: крайние точки с весом 1/2"));
    EXPECT_TRUE(Journal.Lines.contains(QStringLiteral("АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА")));
    EXPECT_EQ(Journal.Status, QStringLiteral(" АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА. ") + warning);

    // The accurate fit of the same table vouches for far more.
    Doc.ClassicArithmetic = false;
    RunApproximation(Doc, &View);
    const QStringList accurate = AfterCoefficients(Journal.Lines.mid(Journal.Lines.lastIndexOf(QStringLiteral(
        "АППРОКСИМАЦИЯ. МЕТОД НАИМЕНЬШИХ КВАДРАТОВ. РЯД ВИДА:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )"))));
    ASSERT_GE(accurate.size(), 12);
    EXPECT_GE(accurate[11].mid(accurate[11].lastIndexOf(u' ') + 1).toInt(), 14) << accurate[11].toStdString();
    EXPECT_EQ(Journal.Status, QStringLiteral(" АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));
}

// Powers of X on [0.5, 2.5]: from n of about 20 on, the terms of the series are 10^13 and more times
// its values, and what the statistics measure at the table's points is mostly rounding (n = 30
// reported E = 11358 % with 10 digits claimed for the coefficients, and no word of it). The run says
// so in the journal and in its status; a series that keeps its digits, or one that meets its points
// exactly, says nothing.
TEST_F(ApproximationRun, RoundedSeriesValuesAreSaid)
{
    const auto line = [](const QStringList& lines) {
        for (const QString& l : lines)
            if (l.startsWith(QStringLiteral("ВНИМАНИЕ: значения ряда в точках таблицы"))) return l;
        return QString();
    };
    const struct {
        const char* Name;
        bool Exact; // Y a cubic of X, met to the last bits by n = 3
        int N;
        bool Warns;
    } rows[] = {{"noisy, n = 10", false, 10, false},
                {"noisy, n = 30", false, 30, true},
                {"noisy, n = 56", false, 56, true},
                {"exact cubic, n = 3", true, 3, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        PointTable table;
        for (int i = 0; i < 400; ++i) {
            const Extended x = 0.5L + 2 * Extended(i) / 399;
            // A fixed, irregular disturbance: the fit of high index does not meet it.
            const Extended noise = row.Exact ? 0 : 0.01L * std::sin(Extended(i) * i * 0.7L);
            table.append({x, row.Exact ? ((x - 1) * x + 2) * x - 3 : std::sin(3 * x) + noise});
        }
        Doc.SetPoints(table);
        Journal.Lines.clear();
        View.Index = QString::number(row.N);
        RunApproximation(Doc, &View);
        ASSERT_TRUE(Doc.Result.IsFitted());
        const QString warning = line(Journal.Lines);
        EXPECT_EQ(!warning.isEmpty(), row.Warns) << warning.toStdString();
        if (!row.Warns) {
            EXPECT_EQ(Journal.Status, QStringLiteral(" АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));
            continue;
        }
        EXPECT_TRUE(warning.endsWith(QStringLiteral(", статистика ошибок может быть неверной")));
        EXPECT_TRUE(Journal.Status.contains(warning)) << Journal.Status.toStdString();
        // The rounding quoted is at least a thousandth of the largest error measured.
        const QString quoted = warning.section(QStringLiteral("до "), 1).section(u',', 0, 0);
        bool ok = false;
        const double bound = quoted.toDouble(&ok);
        ASSERT_TRUE(ok) << quoted.toStdString();
        const Extended largest = std::max(Doc.Statistics.MaxAbsError, -Doc.Statistics.MinAbsError);
        EXPECT_GE(bound * 1.1, double(largest) / 1000);
    }
}

// 1/X over [1e-40, 10]: the scaled basis cannot tell the arguments 0.1 ... 0.5 apart against
// 1e40, the raw powers can. The run falls back to the classic arithmetic and warns that it cannot
// vouch for the digits.
TEST_F(ApproximationRun, UnscalableTableFallsBackToClassicWithWarning)
{
    for (int i = 0; i < 6; ++i) Append(Doc, {i == 0 ? 1e-40L : 2.0L * i, 1.0L + i});
    View.Method = 1;
    View.Index = QStringLiteral("3");
    ScriptedModal modal;
    RunApproximation(Doc, &View);
    EXPECT_TRUE(modal.Done()) << modal.Failures.join(u'\n').toStdString();
    ASSERT_TRUE(Doc.Result.IsFitted());
    NumericsWorkspace ws;
    const QList<Extended> classic = FitLeastSquares(Doc.Table, Basis::Inverse, 3, ws).Coeffs;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Doc.Result.Coeffs[k], classic[k]) << k;
    EXPECT_TRUE(Journal.Status.contains(QStringLiteral("ВНИМАНИЕ: задача плохо обусловлена")))
        << Journal.Status.toStdString();
}

} // namespace

// ---- The range of the numbers ------------------------------------------------------------

namespace {

// The accurate arithmetic answers over the whole extended range; the classic one clips at 1e300
// and says so. Y = (1 + X)·scale on X = 1 ... 5 by a straight line.
struct RangeRow {
    const char* Name;
    Extended Scale;
    bool Classic;
    Extended Want; // both coefficients
    bool Clipped;
};

const RangeRow kRangeRows[] = {
    {"accurate_1e305", 1e305L, false, 1e305L, false},    {"accurate_1e_minus_305", 1e-305L, false, 1e-305L, false},
    {"accurate_1e4000", 1e4000L, false, 1e4000L, false}, {"classic_1e305", 1e305L, true, 1e300L, true},
    {"classic_1e_minus_305", 1e-305L, true, 0, false},
};

class NumberRange : public ApproximationRun, public ::testing::WithParamInterface<RangeRow> {};

TEST_P(NumberRange, CoefficientsAndTheirWarning)
{
    const RangeRow& row = GetParam();
    for (int i = 1; i <= 5; ++i) Append(Doc, {Extended(i), (1 + Extended(i)) * row.Scale});
    Doc.ClassicArithmetic = row.Classic;
    View.Index = QStringLiteral("1");
    ScriptedModal modal;
    RunApproximation(Doc, &View);
    EXPECT_TRUE(modal.Done()) << modal.Failures.join(u'\n').toStdString();
    ASSERT_TRUE(Doc.Result.IsFitted());
    for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(double(Doc.Result.Coeffs[k] / (row.Want == 0 ? 1 : row.Want)), row.Want == 0 ? 0 : 1, 1e-15) << k;
    const bool warned = Journal.Lines.contains(ClippedCoefficientsWarning());
    EXPECT_EQ(warned, row.Clipped);
    EXPECT_EQ(Journal.Status.contains(ClippedCoefficientsWarning()), row.Clipped) << Journal.Status.toStdString();
    EXPECT_TRUE(Journal.Status.startsWith(QStringLiteral(" АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА")));
    if (!row.Classic) {
        // An exact line: the errors are rounding, not the clipping of a power.
        EXPECT_LE(std::fabs(Doc.Statistics.MaxAbsError), 1e-17L * 6 * row.Scale);
        EXPECT_LT(Doc.Statistics.RelativeError, 1e-12L);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, NumberRange, ::testing::ValuesIn(kRangeRows),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace

// X near 1e300: X² is beyond 1e300, where the classic powers clip; the accurate series keeps
// its value, and with it the statistics.
TEST_F(ApproximationRun, StatisticsOfArgumentsNear1e300)
{
    for (int i = 1; i <= 6; ++i) {
        const Extended t = i;
        Append(Doc, {t * 1e300L, 1 + t + t * t});
    }
    View.Index = QStringLiteral("2");
    RunApproximation(Doc, &View);
    ASSERT_TRUE(Doc.Result.IsFitted());
    EXPECT_NEAR(double(Doc.Result.Coeffs[2] * 1e600L), 1, 1e-15);
    EXPECT_LT(std::fabs(Doc.Statistics.MaxAbsError), 1e-15L);
    EXPECT_LT(Doc.Statistics.RelativeError, 1e-12L);
}

// Values near the end of the extended range: a result is either held in full (finite coefficients
// and statistics, a success) or refused with the name of the value that cannot be held. Nothing
// that is no number is reported as a success.
TEST_F(ApproximationRun, ResultsNearTheEndOfTheRange)
{
    const struct {
        const char* Name;
        int Method;
        Extended X0, Step, Y;
        bool Alternate;
    } rows[] = {
        {"power, Y = ±1e4932", 0, 0, 1, 1e4932L, true},          {"power, Y = 1e4932", 0, 0, 1, 1e4932L, false},
        {"power, Y = ±1e-4940", 0, 0, 1, 1e-4940L, true},        {"power, Y = 1e-4940", 0, 0, 1, 1e-4940L, false},
        {"Fourier, Y = ±1e4932", 4, 0, 1, 1e4932L, true},        {"Fourier, Y = 1e4932", 4, 0, 1, 1e4932L, false},
        {"Fourier, X = ±1e4932", 4, -1e4932L, 4e4931L, 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Doc.SetPoints({});
        Doc.ForgetOutcome();
        for (int i = 0; i < 6; ++i) Append(Doc, {row.X0 + row.Step * i, (row.Alternate && i % 2 ? -1 : 1) * row.Y});
        View.Method = row.Method;
        View.Index = QStringLiteral("2");
        ScriptedModal modal;
        modal.AnswerMessage(MessageAnswer::Ok);
        RunApproximation(Doc, &View);
        const ErrorStatistics& st = Doc.Statistics;
        if (Doc.Result.IsFitted()) {
            EXPECT_TRUE(Journal.Status.startsWith(QStringLiteral(" АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА")));
            for (const Extended a : std::as_const(Doc.Result.Coeffs)) EXPECT_TRUE(std::isfinite(a));
            for (const Harmonic& h : std::as_const(Doc.Result.Harmonics))
                EXPECT_TRUE(std::isfinite(h.A) && std::isfinite(h.B) && std::isfinite(h.C) && std::isfinite(h.P));
            // (The relative error over a table of area 0 cannot be computed, and is NAN by design.)
            for (const Extended v : {st.MaxAbsError, st.MinAbsError, st.AreaTabFun, st.AreaAproxFun, st.AreaErrFun,
                                     st.AreaTabFun == 0 ? Extended(0) : st.RelativeError})
                EXPECT_TRUE(std::isfinite(v));
            // Below the normal range a value keeps fewer bits, and the run says which.
            if (row.Y < 1e-4900L && !row.Alternate) {
                EXPECT_TRUE(Journal.Status.contains(QStringLiteral("ВНИМАНИЕ: значение A0 = ")))
                    << Journal.Status.toStdString();
                EXPECT_TRUE(std::any_of(Journal.Lines.begin(), Journal.Lines.end(), [](const QString& l) {
                    return l.startsWith(QStringLiteral("ВНИМАНИЕ: значение A0 = "));
                }));
            }
        } else {
            ASSERT_EQ(modal.Boxes.size(), 1);
            EXPECT_TRUE(modal.Boxes[0].Text.contains(QStringLiteral("не представимо в диапазоне чисел")))
                << modal.Boxes[0].Text.toStdString();
            EXPECT_TRUE(Journal.Status.startsWith(QStringLiteral(" АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ: Значение ")))
                << Journal.Status.toStdString();
            EXPECT_FALSE(Journal.Lines.last().contains(QStringLiteral("УСПЕШНО")));
        }
        std::printf("%-22s %s\n", row.Name, Doc.Result.IsFitted() ? "fitted" : qPrintable(Journal.Status));
    }
}

// Where the fit cannot tell its digits, the line says so instead of a figure.
TEST(DigitsLine, Undecided)
{
    EXPECT_EQ(DigitsText(std::nan("")),
              QStringLiteral("Оценка числа верных значащих цифр коэффициентов: не определена"));
    EXPECT_TRUE(DigitsWarning(std::nan("")).isEmpty());
}
