/*
 * Turns one approximation request into an outcome holding the verdict, journal lines, status text,
 * warnings, coefficients, statistics and curves. Approximate builds a Run, whose Start checks
 * sorting, method and index before handing over to the least squares or the Fourier dispatcher. A
 * dispatcher turns down an index that is too high, the least squares one also tests the table
 * against the basis, and then the fit runs. A fitted series gets its statistics and curves first
 * and its journal lines after them, and Publish closes the run. The steps share the single outcome
 * object, so a step that reports failure must end the run. The free functions after the class
 * build the texts and parse the index.
 */
#include "model/Approximation.h"
#include "model/Document.h"
#include "core/AppLocale.h"
#include "core/NumberText.h"
#include "numerics/ChosenFit.h"
#include "numerics/ErrorStatistics.h"
#include "numerics/FourierSeries.h"
#include "numerics/LeastSquares.h"
#include "core/WorkerThreads.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The journal's words that a report looks for again after the run has written them.
const char* const kNoteWord = QT_TRANSLATE_NOOP("Approximation", "ПРИМЕЧАНИЕ:");
const char* const kConclusionsWord = QT_TRANSLATE_NOOP("Approximation", "ВЫВОДЫ:");
const char* const kPlaceholderWord = QT_TRANSLATE_NOOP("Approximation", " [ Текст, вводимый Вами с клавиатуры ... ]");
const char* const kFittedWord = QT_TRANSLATE_NOOP("Approximation", "АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА");
const char* const kFailedWord = QT_TRANSLATE_NOOP("Approximation", "АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ");

// The constants and tables hold source text that QT_TRANSLATE_NOOP only marks for translation. The
// lookup happens here at each call, so the result follows the translator installed at that moment.
QString Translated(const char* source) { return QCoreApplication::translate("Approximation", source); }

// The index is the zero-based position in the table: CheckLnDomain passes 0 for the first point.
QString NearZeroText(qsizetype index)
{
    //: %1 is the number of the point
    return QCoreApplication::translate("Approximation", " Значение X в точке ( № = %1 ) слишком приближается к нулю\r\n"
                                                        " Для выполнения аппроксимации необходимо либо\r\n"
                                                        " понизить индекс ряда, либо удалить эту точку.")
        .arg(IntToText(index));
}

// kind: the functions' form, "1 / X" or "Ln ( X )".
QString ZeroDomainText(const QString& kind)
{
    return QCoreApplication::translate("Approximation", " Область определения табличной функции содержит значение\r\n"
                                                        " Х = 0, что абсолютно недопустимо для функций вида %1\r\n"
                                                        " Заказанная аппроксимация является невыполнимой.")
        .arg(kind);
}

// The text is shown as typed because it may not be a number at all. The caller passes a highest
// index of at least 1, so the range in the message is never empty.
QString IndexRangeText(const QString& text, int64_t highest)
{
    //: %1 is the index as the user typed it, %2 the highest index allowed
    return QCoreApplication::translate("Approximation", " Запрошенный индекс ряда ( %1 ) недопустим.\r\n"
                                                        " Индекс ряда - целое число от 1 до %2.")
        .arg(QuotedText(text), IntToText(highest));
}

// A value of a result the extended range cannot hold: its name and the refusal.
QString UnrepresentableText(const QString& name, Extended value)
{
    //: %1 is the name of a value (A3, Period, or a statistic's name in the genitive), %2 the value
    return QCoreApplication::translate("Approximation",
                                       " Значение %1 = %2 не представимо в диапазоне чисел (по модулю до 1E4932).\r\n"
                                       " Выполнение аппроксимации отменено.")
        .arg(name, FloatToText(value));
}

// The first statistic that is no number, as its refusal text; empty when all are. The relative
// error of a table whose area is 0 is NAN by design: it cannot be computed, and says so.
QString UnrepresentableStatistic(const ErrorStatistics& st)
{
    // The names stand after "Значение" (the value of ...): in the genitive.
    const struct {
        // Untranslated source text; only the name of a failing value is looked up, in the loop
        // below.
        const char* Name;
        Extended Value;
    } values[] = {
        {QT_TRANSLATE_NOOP("Approximation", "максимума абсолютной ошибки"), st.MaxAbsError},
        {QT_TRANSLATE_NOOP("Approximation", "минимума абсолютной ошибки"), st.MinAbsError},
        {QT_TRANSLATE_NOOP("Approximation", "площади под исходной табличной функцией"), st.AreaTabFun},
        {QT_TRANSLATE_NOOP("Approximation", "площади под аппроксимирующим рядом"), st.AreaAproxFun},
        {QT_TRANSLATE_NOOP("Approximation", "площади под функцией ошибок"), st.AreaErrFun},
        {QT_TRANSLATE_NOOP("Approximation", "относительной ошибки"),
         st.AreaTabFun == 0 ? Extended(0) : st.RelativeError},
    };
    // The loop stops at the first bad value, so the order of the entries decides which one the
    // user reads about. Infinities and NaN both fail the test.
    for (const auto& v : values)
        if (!std::isfinite(v.Value)) return UnrepresentableText(Translated(v.Name), v.Value);
    return {};
}

// The series at count points from X(first) over the table's width, for the function graph.
PointTable GraphOfSeries(const FittedSeries& series, const PointTable& table, int count, NumericsWorkspace& ws)
{
    PointTable pts(count);
    // Without this exit an empty table would be asked for its first point, and a count of 0 would
    // become a divisor below. An empty table gives count default points.
    if (count <= 0 || table.isEmpty()) return pts;
    const Extended x0 = table.first().X;
    const Extended w = table.last().X - x0;
    QVector<Extended> xs(count), ys(count);
    // The step is the width divided by count, not by count - 1, so the first X is sampled and the
    // last is not: four points over X from 0 to 8 fall at 0, 2, 4 and 6.
    for (int i = 0; i < count; ++i) xs[i] = x0 + (w / count) * i;
    SeriesValues(series, xs.constData(), ys.data(), count, ws);
    for (int i = 0; i < count; ++i) pts[i] = {xs[i], ys[i]};
    return pts;
}

// One run: the request, the scratch, and the outcome it fills step by step.
class Run {
public:
    // The request, its table and the workspace are held by reference, so they must outlive the
    // Run. Table is just a short name for the table inside the request.
    Run(const ApproximationRequest& in, NumericsWorkspace& ws) : In(in), Table(in.Table), Ws(ws) {}

    // Moves the outcome out, so it is to be called once, after Start.
    ApproximationOutcome Result() { return std::move(Out); }

    // Checks the request in an order where each step relies on the one before, then dispatches.
    // The first refusal ends the run, and the reason is already in the outcome when this returns.
    void Start()
    {
        // Later checks take the first and last X as the smallest and largest, and DistinctXCount
        // compares neighbours only. An unsorted table would make those answers wrong, so it is
        // turned away first.
        if (In.NeedsSort) {
            Refuse(MessageKind::Warning,
                   QCoreApplication::translate("Approximation", " Для выполнения аппроксимации необходимо\r\n"
                                                                " отсортировать исходную табличную функцию"));
            return;
        }
        // The method comes first: the allowed range of the index depends on it.
        const int row = In.MethodRow;
        // The row indexes MethodTable below, so a negative row (nothing selected) or one past the
        // end must stop here.
        if (row < 0 || row >= int(MethodTable.size())) {
            Refuse(MessageKind::Warning,
                   QCoreApplication::translate("Approximation", " Метод аппроксимации не выбран.\r\n"
                                                                " Выберите метод из списка методов аппроксимации."));
            return;
        }
        // The method's details are stored before the index is examined, so an outcome refused for
        // its index still says which method was asked for.
        const MethodEntry& m = MethodTable[size_t(row)];
        Out.MethodRow = row;
        Out.Family = m.Family;
        Out.Code = m.Code;
        Out.Formula = QString::fromUtf16(m.Formula);
        Out.ClassicArithmetic = In.ClassicArithmetic;
        Out.EqualWeights = In.EqualWeights;
        const qsizetype points = Table.size();
        int32_t n = 0;
        if (!TryStrToIndex(In.IndexText, n) || n <= 0) {
            // The highest index depends on the family: with 10 points Fourier allows 5, and least
            // squares allows 9 or MaxLeastSquaresExp, whichever is smaller.
            const int64_t highest =
                m.Family == SeriesFamily::Fourier ? points / 2 : std::min<int64_t>(MaxLeastSquaresExp, points - 1);
            // Raising the bound to 1 keeps the message sensible for tiny tables: an empty table
            // would otherwise give a range from 1 to -1 for least squares.
            Refuse(MessageKind::Warning, IndexRangeText(In.IndexText, std::max<int64_t>(highest, 1)));
            return;
        }
        Out.Index = n;
        // A table of fewer than three points ends the run without a box or a journal line; the
        // method and index stay in the outcome and the verdict stays as constructed.
        if (points < 3) return;
        if (m.Family == SeriesFamily::LeastSquares)
            DispatchLeastSquares(m.Code, n);
        else if (m.Family == SeriesFamily::Fourier && m.Code == Basis::Fourier)
            DispatchFourier(n);
    }

private:
    const ApproximationRequest& In;
    const PointTable& Table;
    NumericsWorkspace& Ws;
    // Filled step by step and handed over by Result. Steps after a fit read back what earlier ones
    // stored, such as the statistics and the warnings, so their order matters.
    ApproximationOutcome Out;

    void Journal(JournalStep step, const QString& text) { Out.Journal.append({step, text}); }

    // A refusal before the run: the box, and the status bar keeps its reason afterwards (an older
    // run's closing line would otherwise stand there as if it were this one's).
    void Refuse(MessageKind kind, const QString& text)
    {
        Out.Verdict = RunVerdict::Refused;
        Out.BoxKind = kind;
        Out.BoxText = text;
        Out.Status = RefusalStatusText(text);
    }
    // Used by the checks that find the table unfit for the chosen basis. The box is an error
    // instead of a warning, but the verdict is still Refused, since no title has gone to the
    // journal yet.
    void Fail(const QString& text) { Refuse(MessageKind::Error, text); }

    // Asks whether the run was told to stop and, if so, turns the outcome into a cancelled one
    // with no journal and no status. The caller must return at once, or later steps would write
    // into it again. A request without a flag cannot be cancelled.
    bool Cancelled()
    {
        // Relaxed order is enough because the flag is only a signal to stop; no other data is read
        // on the strength of it.
        if (!In.Cancel || !In.Cancel->load(std::memory_order_relaxed)) return false;
        Out.Verdict = RunVerdict::Cancelled;
        Out.Journal.clear();
        Out.Status.clear();
        return true;
    }

    // The failure of a started run: the journal's closing line and the reason in the status bar.
    void FinishFailed(const QString& reason)
    {
        // An empty reason is allowed: the closing line still goes to the journal, but the status
        // text is left as it was.
        Out.Verdict = RunVerdict::Failed;
        Out.Reason = reason;
        Journal(JournalStep::Finish, FailedFinishText());
        if (!reason.isEmpty()) Out.Status = FailedFinishText() + QStringLiteral(": ") + reason;
    }

    // Bounds the product of index and argument before an exponential fit. With a last X of 20,
    // index 5 gives 100 and passes, while index 6 gives 120 and is refused. A table whose X are
    // all negative passes with any index, since the product is below zero.
    bool CheckExpLimit(int32_t n)
    {
        const Extended xLast = Table.last().X;
        if (xLast * Extended(n) <= 100) return true;
        //: %1 is the last X of the table, %2 the index
        Fail(QCoreApplication::translate("Approximation",
                                         " Слишком большие значения аргумента табличной функции ( X = %1 ) \r\n"
                                         " или значение максимального индекса ряда ( n = %2 )\r\n"
                                         " Необходимо понизить индекс до ограничения ( n * X < 100 )")
                 .arg(FloatToText(xLast), IntToText(n)));
        return false;
    }

    // Refuses a table that touches or crosses zero, then one whose point nearest to zero would
    // make the highest inverse power too large. It relies on the table being sorted.
    bool CheckInverseXDomain(int32_t n)
    {
        // Looks at the range and not at single points: a table with X of -1 and 2 is refused
        // although neither is zero. After this test all X have one sign, so the smallest magnitude
        // below is above zero and can be divided by.
        if (Table.first().X <= 0 && Table.last().X >= 0) {
            Fail(ZeroDomainText(QCoreApplication::translate("Approximation", "1 / Х")));
            return false;
        }
        // The point nearest to zero is the first one in a positive table and the last one in a
        // negative table, so the search covers the whole table. Among equal magnitudes the
        // earliest point is reported.
        qsizetype best = 0;
        Extended smallest = fabsl(Table[0].X);
        for (qsizetype i = 1; i < Table.size(); ++i)
            if (fabsl(Table[i].X) < smallest) {
                smallest = fabsl(Table[i].X);
                best = i;
            }
        // The left side is the decimal exponent of (1 / X) to the power n. For a smallest
        // magnitude of 1E-30, index 4 gives about 120 and passes, while index 6 gives about 180
        // and is refused.
        if (Extended(n) * log10l(1 / smallest) > 150) {
            Fail(NearZeroText(best));
            return false;
        }
        return true;
    }

    // Fewer distinct X than unknowns leave the criterion without a unique minimum.
    bool CheckDistinctX(int32_t n)
    {
        // A series of index n has n + 1 coefficients, A0 to An, so index 3 needs four different X.
        // Counting stops at n + 1, which keeps a good table cheap; when the check fails the whole
        // table has been counted, so the number in the message is exact.
        const qsizetype distinct = DistinctXCount(Table, n + 1);
        if (distinct > n) return true;
        Fail(DistinctXText(distinct));
        return false;
    }

    // Three tests from the general to the particular: a range that touches or crosses zero, a
    // table wholly below zero, and a first X too close to zero. Each has its own message, and the
    // order lets the last test assume a positive table.
    bool CheckLnDomain()
    {
        if (Table.first().X <= 0 && Table.last().X >= 0) {
            Fail(ZeroDomainText(QCoreApplication::translate("Approximation", "Ln ( Х )")));
            return false;
        }
        if (Table.last().X < 0) {
            Fail(QCoreApplication::translate("Approximation",
                                             " Все значения X табличной функции отрицательны, что абсолютно\r\n"
                                             " недопустимо для функций вида Ln ( Х )\r\n"
                                             " Заказанная аппроксимация является невыполнимой."));
            return false;
        }
        // With the table sorted and positive, the first X is the smallest, so it alone needs
        // testing and point 0 is the one to name.
        if (Table.first().X <= 1e-300L) {
            Fail(NearZeroText(0));
            return false;
        }
        return true;
    }

    // The statistics and curves of a fitted series; false, with the failure written, when a
    // statistic is no number.
    bool ComputeShown(const FittedSeries& series)
    {
        SeriesStatistics st;
        ComputeErrorStatistics(Table, series, Ws, st);
        // The check comes before anything is stored, so a failed run leaves no statistics or
        // curves in the outcome.
        if (const QString bad = UnrepresentableStatistic(st.Values); !bad.isEmpty()) {
            // The run had already let go of the result before it: it goes from the views too.
            Out.ForgetsShownResult = true;
            Journal(JournalStep::Error, bad);
            Journal(JournalStep::Line, bad);
            // The message spans several lines with leading blanks; simplified folds it into one
            // line for the status text, while the journal keeps the original layout.
            FinishFailed(bad.simplified());
            return false;
        }
        // The last point where a run can be cancelled. Past it the outcome receives its results,
        // and nothing below looks at the flag again.
        if (Cancelled()) return false;
        // Must be stored before the warnings and the closing journal block are made, as both read
        // the statistics from the outcome.
        Out.Statistics = st.Values;
        Out.SeriesCurve = std::move(st.Curve);
        Out.ErrorCurve = std::move(st.Errors);
        Out.Graph = GraphOfSeries(series, Table, In.GraphPoints, Ws);
        return true;
    }

    // The series of high index in a basis whose terms grow along the table (powers of X on
    // [0.5, 2.5], say) sums terms far larger than itself: its values at the table's points keep
    // only what the cancellation leaves of 64 bits, and the error statistics are measured in that
    // rounding. Said where the rounding bound reaches a thousandth of the largest error measured,
    // unless it stays below the table's own rounding (a series that meets its points exactly).
    QString RoundedValuesWarning(Basis code, const QList<Extended>& coeffs) const
    {
        // Only the two ends of the sorted table are examined, which relies on the basis argument
        // having its largest magnitude at one of them.
        const Extended maxAbsU =
            std::max(std::fabs(BasisArgument(code, Table.first().X)), std::fabs(BasisArgument(code, Table.last().X)));
        const Extended bound = LeastSquaresRoundingBound(coeffs, maxAbsU);
        if (!std::isfinite(bound)) return {}; // the terms are clipped, and that is said already
        // The extremes carry a sign, so the minimum is negated: a maximum of 0.2 and a minimum of
        // -0.5 give a largest error of 0.5.
        const Extended largestError = std::max(Out.Statistics.MaxAbsError, -Out.Statistics.MinAbsError);
        // With a largest error of 0.5 the limit is 0.0005: a bound of 0.0001 gives no warning, and
        // a bound of 0.001 goes on to the next test.
        if (!(bound > largestError / 1000)) return {};
        // Only a series that warns looks at the table's Y again.
        Extended largestY = 0;
        for (const TablePoint& p : Table) largestY = std::max(largestY, std::fabs(p.Y));
        // For a largest Y of 100 the limit is 1E-10. Without this test an exact fit, whose errors
        // are themselves rounding, would warn for nothing.
        if (!(bound > largestY * Extended(1e-12))) return {};
        return RoundedValuesText(bound);
    }

    // What every successful run writes after its coefficients.
    void Publish(const FittedSeries& series)
    {
        // Must come last in a run: the status text joins the warnings gathered so far, and the
        // closing line is expected after the coefficients and statistics.
        Out.Verdict = RunVerdict::Fitted;
        Out.Series = series;
        Out.Journal.append(StatisticsJournal(Out.Statistics));
        Journal(JournalStep::Finish, FittedFinishText());
        // The closing line sets the status; an untrustworthy result must not look like a clean one.
        if (!Out.Warnings.isEmpty())
            Out.Status = FittedFinishText() + QStringLiteral(". ") + Out.Warnings.join(QStringLiteral(". "));
    }

    // Fits, checks and reports one least squares series. The index limit, the count of distinct X
    // and the domain of the basis have to be checked before the call. The coefficients are written
    // only once the statistics have proved finite.
    void RunLeastSquares(Basis code, int32_t n)
    {
        Journal(JournalStep::Title,
                QCoreApplication::translate("Approximation",
                                            "АППРОКСИМАЦИЯ. МЕТОД НАИМЕНЬШИХ КВАДРАТОВ. РЯД ВИДА:  F ( X ) = "
                                            "U0 ( X ) + U1 ( X ) + ... + Un ( X )"));
        const PointWeights weights = In.EqualWeights ? PointWeights::Equal : PointWeights::Trapezoid;
        const ChosenFit fit = FitChosenLeastSquares(Table, code, n, weights, In.ClassicArithmetic, Ws);
        // Tested before the fit is looked at, so a cancelled calculation is not reported as a
        // failed one.
        if (Cancelled()) return;
        QString failure;
        // A failure set here also keeps the loop below from running, so the first reason found is
        // the one shown.
        if (fit.Status != ChosenFitStatus::Ok) failure = UnsolvableText();
        // A result with a value that is no number is no success, whatever the fit said.
        for (qsizetype i = 0; i < fit.Coeffs.size() && failure.isEmpty(); ++i)
            if (!std::isfinite(fit.Coeffs[i]))
                failure = UnrepresentableText(QStringLiteral("A") + IntToText(i), fit.Coeffs[i]);
        if (!failure.isEmpty()) {
            // The failure is an error box with its journal line, then the line of the run's block;
            // the result shown before stays.
            Journal(JournalStep::Error, failure);
            Journal(JournalStep::Line, failure);
            FinishFailed(failure.simplified());
            return;
        }
        FittedSeries series;
        series.Family = SeriesFamily::LeastSquares;
        series.Code = code;
        series.Coeffs = fit.Coeffs;
        series.Range = fit.Range;
        // On false the outcome is already complete, either failed or cancelled, and nothing may be
        // added to it.
        if (!ComputeShown(series)) return;
        Out.Digits = fit.Digits;
        Out.Spectrum = fit.Coeffs;
        Journal(JournalStep::Line,
                QCoreApplication::translate("Approximation", " Максимальная степень n = %1").arg(IntToText(n)));
        Journal(JournalStep::Line,
                QCoreApplication::translate("Approximation", "ВИД ФУНКЦИЙ РЯДА : %1").arg(Out.Formula));
        Journal(JournalStep::Line, QCoreApplication::translate("Approximation", "КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ РЯДА : "));
        for (qsizetype i = 0; i < fit.Coeffs.size(); ++i)
            Journal(JournalStep::Line,
                    QStringLiteral(" A") + IntToText(i) + QStringLiteral(" = ") + FloatToText(fit.Coeffs[i]));
        // A warning takes the place of the plain estimate in the journal, as it already contains
        // the number of digits. It is also the first entry in the list of warnings, which the loop
        // further down depends on.
        const QString warning = DigitsWarning(fit.Digits);
        Journal(JournalStep::Line, warning.isEmpty() ? DigitsText(fit.Digits) : warning);
        Journal(JournalStep::Line, WeightsText(In.EqualWeights));
        if (!warning.isEmpty()) Out.Warnings.append(warning);
        if (fit.Clipped) Out.Warnings.append(ClippedCoefficientsWarning());
        // Needs the error statistics that ComputeShown stored; called earlier it would compare the
        // bound with errors not yet measured.
        const QString rounding = RoundedValuesWarning(code, fit.Coeffs);
        if (!rounding.isEmpty()) Out.Warnings.append(rounding);
        // One warning is enough, so the loop stops at the first coefficient too small to be held
        // in full precision.
        for (qsizetype i = 0; i < fit.Coeffs.size(); ++i)
            if (std::fpclassify(fit.Coeffs[i]) == FP_SUBNORMAL) {
                Out.Warnings.append(ReducedPrecisionWarning(QStringLiteral("A") + IntToText(i), fit.Coeffs[i]));
                break;
            }
        // The digits warning, when there is one, stands at position 0 and is already in the
        // journal, so the loop starts at 1 to avoid writing it twice.
        for (qsizetype i = warning.isEmpty() ? 0 : 1; i < Out.Warnings.size(); ++i)
            Journal(JournalStep::Line, Out.Warnings[i]);
        Publish(series);
    }

    // The first part of the harmonics that is no number, as its refusal text; empty when all are.
    static QString UnrepresentableHarmonic(const FourierResult& fit)
    {
        // The period is tested first because it belongs to the whole series; the harmonics follow
        // in the order A0, B0, C0, P0, A1 and so on.
        if (!std::isfinite(fit.Period)) return UnrepresentableText(QStringLiteral("Period"), fit.Period);
        const struct {
            const char* Name;
            Extended Harmonic::*Value;
        } parts[] = {{"A", &Harmonic::A}, {"B", &Harmonic::B}, {"C", &Harmonic::C}, {"P", &Harmonic::P}};
        for (qsizetype k = 0; k < fit.Coeffs.size(); ++k)
            for (const auto& part : parts)
                if (!std::isfinite(fit.Coeffs[k].*part.Value))
                    return UnrepresentableText(QLatin1String(part.Name) + IntToText(k), fit.Coeffs[k].*part.Value);
        return {};
    }

    // Fits and reports one Fourier series. Every failure after the fit, whether found here or in
    // ComputeShown, sets ForgetsShownResult, unlike a failed least squares fit, which keeps the
    // earlier result on view.
    void RunFourier(int32_t n)
    {
        // The run lets go of the result shown before it from the start: a failure leaves none.
        Journal(JournalStep::Title,
                QCoreApplication::translate(
                    "Approximation",
                    "АППРОКСИМАЦИЯ. МЕТОД ФУРЬЕ. РЯД ВИДА:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )"));
        FourierResult fit = FitFourier(Table, n, Ws);
        if (Cancelled()) return;
        if (fit.Status == FourierStatus::NoPeriod) {
            // A table whose X are all equal has no period: nothing was fitted.
            const QString reason =
                QCoreApplication::translate("Approximation",
                                            "Все точки таблицы имеют одно значение X = %1, период ряда Period = "
                                            "( X кон - X нач ) равен нулю.")
                    .arg(FloatToText(Table.first().X));
            Journal(JournalStep::Line,
                    QCoreApplication::translate("Approximation", "СОБЫТИЕ: %1 ДЕЙСТВИЕ: Аппроксимация отменена.")
                        .arg(reason));
            Out.ForgetsShownResult = true;
            FinishFailed(reason);
            return;
        }
        // There is no text for this case, so the journal gets its closing line without a reason
        // and the status text is not set.
        if (fit.Status != FourierStatus::Ok) {
            Out.ForgetsShownResult = true;
            FinishFailed(QString());
            return;
        }
        if (const QString bad = UnrepresentableHarmonic(fit); !bad.isEmpty()) {
            Journal(JournalStep::Error, bad);
            Journal(JournalStep::Line, bad);
            Out.ForgetsShownResult = true;
            FinishFailed(bad.simplified());
            return;
        }
        FittedSeries series;
        series.Family = SeriesFamily::Fourier;
        series.Code = Basis::Fourier;
        series.Period = fit.Period;
        // The harmonics are moved, not copied, so from here on they must be read from the series
        // and no longer from the fit.
        series.Harmonics = std::move(fit.Coeffs);
        if (!ComputeShown(series)) return;
        const qsizetype count = series.Harmonics.size();
        QStringList sineLines(count), phaseLines(count); // the two coefficient lists of the journal
        Out.Spectrum.resize(count);
        // Each line is made on its own, so the largest result's 131,072 lines of numbers are
        // shared out among the free cores; the lists are in place before, and each slot is
        // written by one thread.
        QString* sine = sineLines.data();
        // Calling data() here makes each list unshared before the threads start. Inside the loop
        // they write through plain pointers and do not touch the containers.
        QString* phase = phaseLines.data();
        Extended* amplitude = Out.Spectrum.data();
        const Harmonic* harmonics = series.Harmonics.constData();
        const QChar tab(u'\t');
        // Below 4096 lines a single thread does the work, as starting others would cost more than
        // it saves.
        const int threads = count >= 4096 ? EngineThreads() : 1;
#pragma omp parallel for num_threads(threads) schedule(static)
        for (qsizetype k = 0; k < count; ++k) {
            const Harmonic& h = harmonics[k];
            const QString index = IntToText(k);
            sine[k] = QStringLiteral(" A") + index + QStringLiteral(" = ") + FloatToFixed7(h.A) + tab
                      + QStringLiteral(" B") + index + QStringLiteral(" = ") + FloatToText(h.B);
            phase[k] = QStringLiteral(" C") + index + QStringLiteral(" = ") + FloatToFixed7(h.C) + tab
                       + QStringLiteral(" P") + index + QStringLiteral(" = ") + FloatToText(h.P);
            // The spectrum of a Fourier series is the amplitude C of each harmonic; for least
            // squares it is the coefficients themselves.
            amplitude[k] = h.C;
        }
        if (threads > 1) RestEngineThreads();
        Journal(JournalStep::Line,
                QCoreApplication::translate("Approximation",
                                            "    1. ВИД ФУНКЦИЙ РЯДА : %1   где: Period = ( X кон - X нач )")
                    .arg(Out.Formula));
        Journal(JournalStep::Line,
                QCoreApplication::translate("Approximation", "    КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ ВИДА-1 :"));
        // Room for both coefficient lists and the 14 lines that follow or separate them: two
        // headings, eleven lines of statistics and the closing line. The spare 16 covers them, so
        // the journal does not grow step by step.
        Out.Journal.reserve(Out.Journal.size() + 2 * count + 16);
        for (QString& line : sineLines) Journal(JournalStep::Line, std::move(line));
        // clang-format off
        Journal(JournalStep::Line, QCoreApplication::translate("Approximation", "    2. ВИД ФУНКЦИЙ РЯДА : Un = Cn * SIN( n * ( 2 * Pi / Period )* X  + Pn )   где: Period = ( X кон - X нач )"));
        // clang-format on
        Journal(JournalStep::Line,
                QCoreApplication::translate("Approximation", "    КОЭФФИЦИЕНТЫ ПРИ ФУНКЦИЯХ ВИДА-2 :"));
        for (QString& line : phaseLines) Journal(JournalStep::Line, std::move(line));
        Publish(series);
    }

    // Settles whether the requested index can be used, then applies the checks the basis needs.
    // Powers of X need no domain check, as they are defined for any X.
    void DispatchLeastSquares(Basis code, int32_t n)
    {
        // With 10 points a request for index 12 gives at most 9. The run does not go on with the
        // lowered index: the user gets a warning and the caller gets the highest index possible.
        const int64_t m = std::min<int64_t>({n, MaxLeastSquaresExp, Table.size() - 1});
        if (m != n) {
            Refuse(MessageKind::Warning,
                   QCoreApplication::translate("Approximation", " Запрошенный индекс ряда понижен в связи с\r\n"
                                                                " ограничениями метода или недостатком точек\r\n"
                                                                " в исходной табличной функции."));
            // Refuse has just set the verdict to Refused, so this line must come after it to tell
            // a lowered index from a plain refusal.
            Out.Verdict = RunVerdict::Lowered;
            Out.HighestIndex = m;
            return;
        }
        if (!CheckDistinctX(n)) return;
        switch (code) {
        case Basis::Power: RunLeastSquares(code, n); break;
        case Basis::Inverse:
            if (CheckInverseXDomain(n)) RunLeastSquares(code, n);
            break;
        case Basis::Exp:
            if (CheckExpLimit(n)) RunLeastSquares(code, n);
            break;
        case Basis::Ln:
            if (CheckLnDomain()) RunLeastSquares(code, n);
            break;
        default: break;
        }
    }

    void DispatchFourier(int32_t n)
    {
        // Whole division rounds down, so 9 points allow index 4 and 10 points allow index 5.
        // Distinct X are not counted for this method; a table whose X are all equal is caught
        // after the fit as having no period.
        const int64_t m = std::min<int64_t>(n, Table.size() / 2);
        if (m != n) {
            Refuse(MessageKind::Warning,
                   QCoreApplication::translate("Approximation", " Запрошенный индекс ряда понижен до уровня\r\n"
                                                                " интерполяции (см. теорему Котельникова).\r\n"
                                                                " Чтобы повысить индекс добавьте точки\r\n"
                                                                " в исходную табличную функцию."));
            Out.Verdict = RunVerdict::Lowered;
            Out.HighestIndex = m;
            return;
        }
        RunFourier(n);
    }
};

} // namespace

// The single entry point. The Run lives only for this call, so the references it holds stay valid;
// the workspace belongs to the caller and is used as scratch.
ApproximationOutcome Approximate(const ApproximationRequest& request, NumericsWorkspace& ws)
{
    Run run(request, ws);
    run.Start();
    return run.Result();
}

// Rounds down to whole digits and treats a negative estimate as none: 6.9 gives 6 and -2 gives 0.
// The estimate must not be NaN, which cannot be converted to an int; DigitsText and DigitsWarning
// test for it first.
int TrustedDigits(double digits) { return int(std::floor(std::max(digits, 0.0))); }

QString UnsolvableText()
{
    return QCoreApplication::translate("Approximation", " Критерий метода наименьших квадратов невыполним, так как\r\n"
                                                        " характер исходных данных и вид функций аппроксимирующего\r\n"
                                                        " ряда плохо совместимы. Выполнение аппроксимации отменено.");
}

// A failed status decides the text before any lowering of the index is considered. The result is
// empty when the fit succeeded with the index as requested.
QString LeastSquaresMessage(const LeastSquaresResult& result)
{
    switch (result.Status) {
    case LeastSquaresStatus::NoPoints:
        return QCoreApplication::translate("Approximation", "Аварийное завершение. TabFun содержит менее одной точки");
    case LeastSquaresStatus::Unsolvable:
        return UnsolvableText();
    case LeastSquaresStatus::Ok:
        break;
    }
    switch (result.Lowered) {
    case IndexLowered::ByPoints:
        return QCoreApplication::translate("Approximation",
                                           "Число точек в TabFun, требует понизить RqExp до значения: %1")
            .arg(QString::number(result.UsedExp));
    case IndexLowered::ByLimit:
        return QCoreApplication::translate("Approximation",
                                           "Запрос RqExp понижен до максимально возможного значения: %1")
            .arg(QString::number(MaxLeastSquaresExp));
    case IndexLowered::No:
        break;
    }
    return {};
}

QString DigitsText(double digits)
{
    return QCoreApplication::translate("Approximation", "Оценка числа верных значащих цифр коэффициентов: %1")
        .arg(std::isnan(digits) ? QCoreApplication::translate("Approximation", "не определена")
                                : IntToText(TrustedDigits(digits)));
}

QString ReducedPrecisionWarning(const QString& name, Extended value)
{
    //: %1 is the name of the value (A3), %2 the value
    return QCoreApplication::translate(
               "Approximation", "ВНИМАНИЕ: значение %1 = %2 меньше 3.4E-4932 по модулю и хранится с неполной точностью")
        .arg(name, FloatToText(value));
}

QString RoundedValuesText(Extended bound)
{
    //: %1 is the bound of the rounding
    return QCoreApplication::translate("Approximation", "ВНИМАНИЕ: значения ряда в точках таблицы вычислены с "
                                                        "погрешностью округления до %1, статистика ошибок может "
                                                        "быть неверной")
        .arg(FloatToText(bound, DecimalSeparator(), 2));
}

QString ClippedCoefficientsWarning()
{
    return QCoreApplication::translate(
        "Approximation", "ВНИМАНИЕ: коэффициенты, превышающие по модулю 1E300, ограничены значением 1E300");
}

// Counts the places where X differs from the point before, which is right only for a sorted table:
// 1, 1, 2, 3 gives 3. Counting ends once enough is reached, so a result equal to enough means at
// least that many.
qsizetype DistinctXCount(const PointTable& sorted, qsizetype enough)
{
    qsizetype distinct = 0;
    for (qsizetype i = 0; i < sorted.size() && distinct < enough; ++i)
        if (i == 0 || sorted[i].X != sorted[i - 1].X) ++distinct;
    return distinct;
}

QString DistinctXText(qsizetype distinct)
{
    //: %1 is the count of distinct X, %2 the highest index they allow
    return QCoreApplication::translate(
               "Approximation", "Различных значений X в таблице: %1. Для ряда с индексом n нужно не меньше n + 1 "
                                "различных значений X. Наибольший допустимый индекс: %2")
        .arg(IntToText(distinct), IntToText(distinct - 1));
}

QString DigitsWarning(double digits)
{
    // An unknown estimate gives no warning; DigitsText reports it as undetermined instead.
    if (std::isnan(digits)) return {};
    const int k = TrustedDigits(digits);
    if (k >= kTrustedDigitsFloor) return {};
    return QCoreApplication::translate(
               "Approximation",
               "ВНИМАНИЕ: задача плохо обусловлена, верных значащих цифр в коэффициентах меньше 6 (%1)")
        .arg(IntToText(k));
}

QString StaleResultText()
{
    return QCoreApplication::translate("Approximation",
                                       "Результат не соответствует таблице: выполните аппроксимацию заново");
}

QString FittedFinishText() { return Translated(kFittedWord); }
QString FailedFinishText() { return Translated(kFailedWord); }

bool IsJournalWord(const QString& line, JournalWord word)
{
    const char* source = nullptr;
    switch (word) {
    case JournalWord::Note: source = kNoteWord; break;
    case JournalWord::Conclusions: source = kConclusionsWord; break;
    case JournalWord::Placeholder: source = kPlaceholderWord; break;
    case JournalWord::Fitted: source = kFittedWord; break;
    case JournalWord::Failed: source = kFailedWord; break;
    }
    // The whole line must match, leading blanks included. Both forms are accepted, so a line
    // written in the source language is still recognised while a translation is active.
    return line == QString::fromUtf8(source) || line == Translated(source);
}

QString WeightsText(bool equal)
{
    return equal ? QCoreApplication::translate("Approximation", "Веса точек: равные")
                 : QCoreApplication::translate("Approximation", "Веса точек: крайние точки с весом 1/2");
}

QString RelativeErrorText(Extended relativeError) { return QStringLiteral("  ") + FloatToText(relativeError); }

// Builds the closing block of a successful run. The note, conclusions and placeholder words each
// stand alone in an entry, because IsJournalWord compares whole lines. The relative error can be
// NaN here when the area under the table is 0.
QList<JournalEntry> StatisticsJournal(const ErrorStatistics& st)
{
    const JournalStep line = JournalStep::Line;
    const JournalStep status = JournalStep::StatusLine;
    // The text arrives as marked source and is translated here before the number is put in, so the
    // lookup sees the same string that was marked.
    const auto figure = [](const char* text, Extended value) {
        return QCoreApplication::translate("Approximation", text).arg(FloatToText(value));
    };
    return {
        {line, QCoreApplication::translate("Approximation", "СТАТИСТИКА:")},
        {line, figure(QT_TRANSLATE_NOOP("Approximation", " 1. Максимум абсолютной ошибки аппроксимации: %1"),
                      st.MaxAbsError)},
        {line, figure(QT_TRANSLATE_NOOP("Approximation", " 2. Минимум  абсолютной ошибки аппроксимации: %1"),
                      st.MinAbsError)},
        {status, figure(QT_TRANSLATE_NOOP("Approximation", " 3.1. Абсолютная площадь под исходной табл.функцией: %1"),
                        st.AreaTabFun)},
        {status, figure(QT_TRANSLATE_NOOP("Approximation", " 3.2  Абсолютная площадь под аппроксимирующим рядом: %1"),
                        st.AreaAproxFun)},
        {status,
         figure(QT_TRANSLATE_NOOP("Approximation", " 3.3. Абсолютная площадь под функцией ошибок: %1"), st.AreaErrFun)},
        {line, figure(QT_TRANSLATE_NOOP("Approximation", " 4. Относительная (по площади) ошибка в процентах: %1"),
                      st.RelativeError)},
        {line, Translated(kNoteWord)},
        {line, QCoreApplication::translate(
                   "Approximation",
                   " Чем больше расходятся значения  п.п. 3.1 и 3.2, тем менее пригоден использованный вид ряда.")},
        {line, Translated(kConclusionsWord)},
        {line, Translated(kPlaceholderWord)},
    };
}

// The reasons are written for a message box with line breaks and indents; simplified turns each
// run of white space into one blank, so the text fits on a single line.
QString RefusalStatusText(const QString& reason)
{
    return QCoreApplication::translate("Approximation", "АППРОКСИМАЦИЯ НЕ ВЫПОЛНЕНА: %1").arg(reason.simplified());
}

// Reads a whole decimal number with an optional sign, ignoring what TrimControl removes around it.
// On failure value is left untouched. Zero and negative numbers are accepted here and rejected by
// Start.
bool TryStrToIndex(const QString& text, int32_t& value)
{
    const QString t = TrimControl(text);
    qsizetype i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) neg = t[i++] == u'-';
    // Catches an empty text and a sign with no digits after it.
    if (i >= t.size()) return false;
    int64_t v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c - u'0');
        // Stops long before the 64-bit sum can overflow, however many digits follow. The limit is
        // one above INT32_MAX because the sign is applied later and -2147483648 is a valid value.
        if (v > int64_t(INT32_MAX) + 1) return false;
    }
    if (neg) v = -v;
    // Rejects 2147483648 without a minus sign, which the limit inside the loop lets through.
    if (v > INT32_MAX || v < INT32_MIN) return false;
    value = int32_t(v);
    return true;
}
