/*
 * Evaluates the current series over the table and derives the errors, areas and relative error
 * from it. CalcErrorStatistics() gathers all abscissas in one scratch array, has AproxValues()
 * fill the values, then makes one pass over the table and reports. Results go to the shared
 * AproxFun, ErrFun and ErrorStatistics, which ReportStatistics() reads. The scratch arrays are
 * shared with AproxSeriesArea(), so neither calculation may run inside the other.
 */
#include "engine/AprroxCentr01.h"
#include "core/NumText.h"
#include "core/Report01.h"
#include "engine/Fourier01.h"
#include "engine/LeastSquares01.h"

#include <cmath>
#include <vector>

namespace {

TAproxView* g_view = nullptr;

// The abscissas and values of a statistics pass (5 N + 1 of each, 10 MB at the largest table),
// kept from one pass to the next: fresh pages of that size cost more than the whole least-squares
// evaluation.
std::vector<Extended> g_xs, g_fs;
// Only grows, and old contents remain. Growing may move the arrays, so take data() pointers after
// this call.
void ScratchFor(qsizetype count)
{
    if (qsizetype(g_xs.size()) < count) {
        g_xs.resize(count);
        g_fs.resize(count);
    }
}

bool HasResult() { return ResultFamily > 0 && ResultFuncCode > 0; }

// The series-area grid: x(i) = X(last) + i * step, i = 0 ... intervals, step = (X(first) - X(last)) / intervals.
void AreaGrid(qsizetype intervals, Extended* xs)
{
    const Extended xLast = TabFun.last().X;
    const Extended step = (TabFun.first().X - xLast) / Extended(intervals);
    for (qsizetype i = 0; i <= intervals; ++i) xs[i] = xLast + Extended(i) * step;
}

Extended AreaOf(const Extended* f, qsizetype intervals)
{
    const Extended step = (TabFun.first().X - TabFun.last().X) / Extended(intervals);
    Extended area = 0;
    // Trapezoids, each taken as absolute because the step is negative for a table with rising X.
    // Values 1, 3, 5 with step -2 give 4 + 8 = 12. A strip whose ends are -1 and 1 adds 0.
    for (qsizetype i = 1; i <= intervals; ++i) area += std::fabs((f[i - 1] + f[i]) * step / 2);
    return area;
}

} // namespace

// Only the pointer is kept, so the view must be replaced or set to null here before it is
// destroyed.
void SetAproxView(TAproxView* view) { g_view = view; }
TAproxView* AproxView() { return g_view; }

Extended AproxValue(int family, int code, Extended x)
{
    // A family or code not handled here gives 0, and AproxValues() has to choose by the same
    // cases.
    if (family == 1) return CalcPolinom(uint16_t(code), AproxCoeffs, x);
    if (family == 2 && code == 101) return CalcFourierFuncAB(x);
    return 0;
}

void AproxValues(int family, int code, const Extended* xs, Extended* ys, qsizetype count)
{
    if (family == 1)
        CalcPolinomBatch(false, uint16_t(code), AproxCoeffs, xs, ys, count);
    else if (family == 2 && code == 101)
        CalcFourierBatch(false, xs, ys, count);
    else
        std::fill(ys, ys + count, Extended(0));
}

Extended AproxSeriesArea(qsizetype intervals, int family, int code)
{
    if (!HasResult() || TabFun.isEmpty() || intervals <= 0) return 0;
    ScratchFor(intervals + 1);
    AreaGrid(intervals, g_xs.data());
    AproxValues(family, code, g_xs.data(), g_fs.data(), intervals + 1);
    return AreaOf(g_fs.data(), intervals);
}

void CalcErrorStatistics(int family, int code)
{
    // A request for another series than the current result leaves the earlier statistics and the
    // journal untouched.
    if (family != ResultFamily || code != ResultFuncCode) return;
    TErrorStatistics& st = ErrorStatistics;
    st.MaxAbsError = 0;
    st.MinAbsError = 0;
    st.AreaErrFun = 0;
    const qsizetype n = TabFun.size();
    AproxFun.resize(n);
    ErrFun.resize(n);

    // The table points and the 4 N + 1 points of the series area go through one batch, so a
    // Fourier series pays for one transform.
    const qsizetype intervals = 4 * n;
    const bool area = HasResult() && n > 0;
    // With 100 points there are 400 intervals, so 100 + 401 = 501 values are needed.
    const qsizetype total = n + (area ? intervals + 1 : 0);
    ScratchFor(total);
    Extended* xs = g_xs.data();
    const Extended* fs = g_fs.data();
    for (qsizetype i = 0; i < n; ++i) xs[i] = TabFun[i].X;
    // The area grid follows the n table abscissas, which is why the series area is later read from
    // fs + n.
    if (area) AreaGrid(intervals, xs + n);
    AproxValues(family, code, xs, g_fs.data(), total);

    const TGraphPoint* t = TabFun.constData();
    TGraphPoint* af = AproxFun.data();
    TGraphPoint* ef = ErrFun.data();
    Extended areaTab = 0, areaErr = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Extended f = fs[i];
        // Table minus series: 5 in the table and 4.8 from the series give +0.2.
        const Extended e = t[i].Y - f;
        af[i] = {t[i].X, f};
        ef[i] = {t[i].X, e};
        // The extremes are signed and start at 0: errors of -2 and 0.5 give -2 and 0.5, while
        // errors that are all positive leave the minimum at 0.
        if (e < st.MinAbsError) st.MinAbsError = e;
        if (e > st.MaxAbsError) st.MaxAbsError = e;
        // The first point has no left neighbour; from the second on, ef[i - 1] is already filled.
        if (i >= 1) {
            const Extended dx = t[i].X - t[i - 1].X;
            areaTab += std::fabs((t[i].Y + t[i - 1].Y) * dx / 2);
            areaErr += std::fabs((e + ef[i - 1].Y) * dx / 2);
        }
    }
    st.AreaTabFun = areaTab;
    st.AreaErrFun = areaErr;
    st.AreaAproxFun = area ? AreaOf(fs + n, intervals) : 0;
    // With no area under the table the relative error is undefined; a stale value from an
    // earlier run would pass for this one.
    st.RelativeError = areaTab != 0 ? areaErr * 100 / areaTab : Extended(NAN);
    ReportStatistics();
}

QString RelativeErrorText(Extended relativeError) { return QStringLiteral("  ") + FloatToText(relativeError); }

// Works from ErrorStatistics alone and calculates nothing, so the values must be filled in first.
void ReportStatistics()
{
    const TErrorStatistics& st = ErrorStatistics;
    ReportLine(QStringLiteral("СТАТИСТИКА:"));
    ReportLine(QStringLiteral(" 1. Максимум абсолютной ошибки аппроксимации: ") + FloatToText(st.MaxAbsError));
    ReportLine(QStringLiteral(" 2. Минимум  абсолютной ошибки аппроксимации: ") + FloatToText(st.MinAbsError));
    ReportStatusLine(QStringLiteral(" 3.1. Абсолютная площадь под исходной табл.функцией: ") + FloatToText(st.AreaTabFun));
    ReportStatusLine(QStringLiteral(" 3.2  Абсолютная площадь под аппроксимирующим рядом: ") + FloatToText(st.AreaAproxFun));
    ReportStatusLine(QStringLiteral(" 3.3. Абсолютная площадь под функцией ошибок: ") + FloatToText(st.AreaErrFun));
    ReportLine(QStringLiteral(" 4. Относительная (по площади) ошибка в процентах: ") + FloatToText(st.RelativeError));
    ReportLine(QStringLiteral("ПРИМЕЧАНИЕ:"));
    ReportLine(QStringLiteral(" Чем больше расходятся значения  п.п. 3.1 и 3.2, тем менее пригоден использованный вид ряда."));
    ReportLine(QStringLiteral("ВЫВОДЫ:"));
    ReportLine(QStringLiteral(" [ Текст, вводимый Вами с клавиатуры ... ]"));
    // The journal lines are written even without a view; only this text depends on one.
    if (g_view) g_view->SetRelativeErrorText(RelativeErrorText(st.RelativeError));
}
