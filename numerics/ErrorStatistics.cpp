#include "numerics/ErrorStatistics.h"
#include "numerics/CompensatedSeries.h"
#include "numerics/LeastSquares.h"

#include <cmath>

namespace {

// The series-area grid: x(i) = X(last) + i * step, i = 0 ... intervals, step = (X(first) - X(last)) / intervals.
void AreaGrid(const PointTable& table, qsizetype intervals, Extended* xs)
{
    const Extended xLast = table.last().X;
    const Extended step = (table.first().X - xLast) / Extended(intervals);
    for (qsizetype i = 0; i <= intervals; ++i) xs[i] = xLast + Extended(i) * step;
}

Extended AreaOf(const PointTable& table, const Extended* f, qsizetype intervals)
{
    const Extended step = (table.first().X - table.last().X) / Extended(intervals);
    Extended area = 0;
    for (qsizetype i = 1; i <= intervals; ++i) area += std::fabs((f[i - 1] + f[i]) * step / 2);
    return area;
}

// The series at `shown` points whose values are shown, followed by the points of an area grid,
// `count` in all. One batch, so a Fourier series pays for one transform, with the grid marked as
// even for it. Of a least-squares series only the sum of the grid's values is shown: they take the
// compensated lanes, while the shown points keep the values LeastSquaresValue gives, bit for bit.
void ValuesWithArea(const FittedSeries& series, const Extended* xs, Extended* ys, qsizetype shown, qsizetype count,
                    NumericsWorkspace& ws)
{
    if (series.Family == SeriesFamily::LeastSquares) {
        LeastSquaresValues(series.Code, series.Coeffs, xs, ys, shown, {}, series.Range);
        CompensatedLeastSquaresValues(series.Code, series.Coeffs, xs + shown, ys + shown, count - shown,
                                      HornerLanes::Best, series.Range);
    } else {
        SeriesValues(series, xs, ys, count, ws, {}, count > shown ? EvenRun{shown, count - shown - 1} : EvenRun{});
    }
}

} // namespace

Extended SeriesArea(const PointTable& table, const FittedSeries& series, qsizetype intervals, NumericsWorkspace& ws)
{
    if (!series.IsFitted() || table.isEmpty() || intervals <= 0) return 0;
    ws.ReserveSamples(size_t(intervals + 1));
    AreaGrid(table, intervals, ws.SampleXs());
    ValuesWithArea(series, ws.SampleXs(), ws.SampleYs(), 0, intervals + 1, ws);
    return AreaOf(table, ws.SampleYs(), intervals);
}

SeriesStatistics ComputeErrorStatistics(const PointTable& table, const FittedSeries& series, NumericsWorkspace& ws)
{
    SeriesStatistics result;
    ComputeErrorStatistics(table, series, ws, result);
    return result;
}

void ComputeErrorStatistics(const PointTable& table, const FittedSeries& series, NumericsWorkspace& ws,
                            SeriesStatistics& result)
{
    result.Values = ErrorStatistics{};
    ErrorStatistics& st = result.Values;
    const qsizetype n = table.size();
    result.Curve.resize(n);
    result.Errors.resize(n);

    // The table points, then the 4 N + 1 points of the series area.
    const qsizetype intervals = 4 * n;
    const bool area = series.IsFitted() && n > 0;
    const qsizetype total = n + (area ? intervals + 1 : 0);
    ws.ReserveSamples(size_t(total));
    Extended* xs = ws.SampleXs();
    const Extended* fs = ws.SampleYs();
    for (qsizetype i = 0; i < n; ++i) xs[i] = table[i].X;
    if (area) AreaGrid(table, intervals, xs + n);
    ValuesWithArea(series, xs, ws.SampleYs(), n, total, ws);

    const TablePoint* t = table.constData();
    TablePoint* af = result.Curve.data();
    TablePoint* ef = result.Errors.data();
    Extended areaTab = 0, areaErr = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Extended f = fs[i];
        const Extended e = t[i].Y - f;
        af[i] = {t[i].X, f};
        ef[i] = {t[i].X, e};
        if (e < st.MinAbsError) st.MinAbsError = e;
        if (e > st.MaxAbsError) st.MaxAbsError = e;
        if (i >= 1) {
            const Extended dx = t[i].X - t[i - 1].X;
            areaTab += std::fabs((t[i].Y + t[i - 1].Y) * dx / 2);
            areaErr += std::fabs((e + ef[i - 1].Y) * dx / 2);
        }
    }
    st.AreaTabFun = areaTab;
    st.AreaErrFun = areaErr;
    st.AreaAproxFun = area ? AreaOf(table, fs + n, intervals) : 0;
    // With no area under the table the relative error is undefined.
    st.RelativeError = areaTab != 0 ? areaErr * 100 / areaTab : Extended(NAN);
}
