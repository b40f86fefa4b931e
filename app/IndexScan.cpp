/*
 * Rates every index n a table allows for one approximation method and recommends the one that
 * predicts left-out points best. Run checks the request, settles the highest index, splits the
 * inner points into folds and takes the spread of Y as the scale for V. It then goes one of two
 * ways: least squares makes a full run and refits the folds for each n, while Fourier fits once
 * and adds harmonics. Both fill the same rows, and the smallest V in them gives the
 * recommendation. The folds and the spread must be ready before either scan starts.
 */
#include "app/IndexScan.h"
#include "app/Approximation.h"
#include "core/Document.h"
#include "core/NumberText.h"
#include "numerics/ChosenFit.h"
#include "numerics/ErrorStatistics.h"
#include "numerics/FourierSeries.h"
#include "numerics/LeastSquares.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Neighbours alone are compared, so equal X values must stand together: 1, 1, 2, 5 counts 3. An
// unsorted table could count one X twice, which is why Run refuses it before asking for the limit.
qsizetype ScanDistinctX(const PointTable& table)
{
    qsizetype distinct = 0;
    for (qsizetype i = 0; i < table.size(); ++i)
        if (i == 0 || table[i].X != table[i - 1].X) ++distinct;
    return distinct;
}

// The folds of the inner points: inner point j (the table's j-th point, 0 < j < N - 1) is held
// out by fold j mod k. The end points stay in every fold, so each fold keeps the table's period
// and range and never extrapolates.
struct ScanFold {
    PointTable Train;
    QVector<Extended> HeldX, HeldY;
};

// With 6 points and k = 2, fold 0 holds out points 2 and 4, fold 1 points 1 and 3, and points 0
// and 5 stay in both training sets. A fold may end up holding out nothing: 3 points with k = 2
// leave fold 0 without any. The scans therefore test HeldX before fitting a fold.
QList<ScanFold> MakeScanFolds(const PointTable& table, int k)
{
    QList<ScanFold> folds(k);
    for (qsizetype j = 0; j < table.size(); ++j) {
        const bool inner = j > 0 && j < table.size() - 1;
        for (int f = 0; f < k; ++f) {
            if (inner && j % k == f) {
                folds[f].HeldX.append(table[j].X);
                folds[f].HeldY.append(table[j].Y);
            } else {
                folds[f].Train.append(table[j]);
            }
        }
    }
    return folds;
}

// Serves a single Run, since Out and Folds are filled as it goes. In and Table are references into
// the request, which has to outlive the object.
class IndexScanRun {
public:
    IndexScanRun(const IndexScanRequest& in, NumericsWorkspace& ws) : In(in), Table(in.Table), Ws(ws) {}

    IndexScanResult Run()
    {
        const int row = In.MethodRow;
        if (row < 0 || row >= int(MethodTable.size())) return Refused(QStringLiteral("метод аппроксимации не выбран"));
        Method = MethodTable[size_t(row)];
        Out.Family = Method.Family;
        if (Table.size() < 3) return Refused(QStringLiteral("в таблице меньше трёх точек"));
        for (qsizetype i = 1; i < Table.size(); ++i)
            if (Table[i].X < Table[i - 1].X) return Refused(QStringLiteral("таблица не отсортирована по X"));
        // The table's own limit comes first; a positive MaxIndex can lower it but not raise it.
        Limit = ScanIndexLimit(Table, row);
        if (In.MaxIndex > 0) Limit = std::min(Limit, In.MaxIndex);
        if (Limit < 1) return Refused(QStringLiteral("в таблице слишком мало различных значений X"));

        const qsizetype inner = Table.size() - 2;
        // Unless the request sets a count, up to 100 points each inner point gets its own fold: 52
        // points make 50 folds. Larger tables use 10, which bounds the number of fits.
        int k = In.Folds > 0 ? In.Folds : (Table.size() <= 100 ? int(inner) : 10);
        // At least two folds are kept even for a single inner point, and no more than there are
        // inner points otherwise. The inner max keeps the upper bound of clamp from falling below
        // the lower one.
        k = int(std::clamp<qsizetype>(k, 2, std::max<qsizetype>(inner, 2)));
        Folds = MakeScanFolds(Table, k);
        Out.Folds = k;

        // Spread is the standard deviation of Y over all N points. It does not depend on n, so the
        // V of different rows can be compared.
        Mean = 0;
        for (const TablePoint& p : Table) Mean += p.Y;
        Mean /= Table.size();
        Spread = 0;
        for (const TablePoint& p : Table) Spread += (p.Y - Mean) * (p.Y - Mean);
        Spread = std::sqrt(Spread / Table.size());

        Out.Rows.resize(Limit);
        // Numbered before the scan, so a row whose fit fails still shows its n.
        for (int n = 1; n <= Limit; ++n) Out.Rows[n - 1].N = n;
        const bool ok = Method.Family == SeriesFamily::Fourier ? ScanFourier() : ScanLeastSquares();
        // A cancelled scan drops its partly filled rows, and nothing is recommended from them.
        if (!ok) {
            Out.Status = IndexScanStatus::Cancelled;
            Out.Rows.clear();
            return Out;
        }
        // The strict comparison settles two cases: of equal errors the smaller n wins, and a NaN
        // compares false and is passed over. If no row has a finite V, Recommended keeps its
        // initial value.
        Extended best = INFINITY;
        for (const IndexScanRow& r : Out.Rows)
            if (r.ValidationError < best) {
                best = r.ValidationError;
                Out.Recommended = r.N;
            }
        return Out;
    }

private:
    const IndexScanRequest& In;
    const PointTable& Table;
    NumericsWorkspace& Ws;
    MethodEntry Method{};
    IndexScanResult Out;
    int Limit = 0;
    QList<ScanFold> Folds;
    Extended Mean = 0, Spread = 0;
    qsizetype HeldCount = 0;

    IndexScanResult Refused(const QString& reason)
    {
        Out.Status = IndexScanStatus::Refused;
        Out.Reason = reason;
        return Out;
    }

    // The flag is optional. A relaxed load is enough because nothing but the flag itself is read
    // through it.
    bool Cancelled() const { return In.Cancel && In.Cancel->load(std::memory_order_relaxed); }
    void Progress(int done) const
    {
        if (In.Progress) In.Progress(done, Limit);
    }

    // V from the squared held-out errors of all folds; NaN where the table's Y do not vary.
    Extended Validation(Extended squares) const
    {
        qsizetype held = 0;
        for (const ScanFold& f : Folds) held += f.HeldX.size();
        // The negated test also catches a NaN spread. For example, squares of 0.16 over 4 held-out
        // points give a root mean square of 0.2, which at a spread of 2 is 10 percent.
        if (held == 0 || !(Spread > 0)) return NAN;
        return 100 * std::sqrt(squares / held) / Spread;
    }

    // E, M and the digits come from the run itself, so they are the figures a run with that n
    // reports to the last digit, refusals above a domain limit included.
    bool ScanLeastSquares()
    {
        // V stops where the poorest training set runs out of distinct X values. If 6 distinct
        // values drop to 5 in some fold, V ends at n = 4 while E can go on to 5, unless
        // MaxLeastSquaresExp stops them sooner.
        qsizetype foldLimit = MaxLeastSquaresExp;
        for (const ScanFold& f : Folds) foldLimit = std::min(foldLimit, ScanDistinctX(f.Train) - 1);
        const PointWeights weights = In.EqualWeights ? PointWeights::Equal : PointWeights::Trapezoid;
        ApproximationRequest run;
        run.Table = Table;
        run.MethodRow = In.MethodRow;
        run.ClassicArithmetic = In.ClassicArithmetic;
        run.EqualWeights = In.EqualWeights;
        // The scan reads just the statistics and digits of each outcome, so it asks for no graph
        // points.
        run.GraphPoints = 0;
        run.Cancel = In.Cancel;
        for (int n = 1; n <= Limit; ++n) {
            if (Cancelled()) return false;
            IndexScanRow& row = Out.Rows[n - 1];
            run.IndexText = IntToText(n);
            const ApproximationOutcome o = Approximate(run, Ws);
            if (o.Verdict == RunVerdict::Cancelled) return false;
            // An n that cannot be fitted leaves its row at the defaults, and the scan goes on to
            // the next one.
            if (o.IsFitted()) {
                row.RelativeError = o.Statistics.RelativeError;
                row.MaxAbsError = o.Statistics.MaxAbsError;
                row.Digits = o.Digits;
            }
            if (o.IsFitted() && n <= foldLimit) row.ValidationError = FoldsLeastSquares(n, weights);
            Progress(n);
        }
        return !Cancelled();
    }

    Extended FoldsLeastSquares(int n, PointWeights weights)
    {
        Extended squares = 0;
        QVector<Extended> values;
        for (const ScanFold& f : Folds) {
            if (f.HeldX.isEmpty()) continue;
            const ChosenFit fit = FitChosenLeastSquares(f.Train, Method.Code, n, weights, In.ClassicArithmetic, Ws);
            // One failed fold voids V for this n. A mean over the remaining folds would cover
            // other points than the V of the other rows.
            if (fit.Status != ChosenFitStatus::Ok) return NAN;
            FittedSeries series;
            series.Family = SeriesFamily::LeastSquares;
            series.Code = Method.Code;
            series.Coeffs = fit.Coeffs;
            series.Range = fit.Range;
            values.resize(f.HeldX.size());
            SeriesValues(series, f.HeldX.constData(), values.data(), values.size(), Ws);
            for (qsizetype i = 0; i < values.size(); ++i) {
                const Extended e = f.HeldY[i] - values[i];
                squares += e * e;
            }
        }
        return std::isfinite(squares) ? Validation(squares) : Extended(NAN);
    }

    // The coefficients of harmonic k do not depend on n: one fit to the highest n serves every
    // n, and each fold's held-out values grow by one harmonic at a time.
    bool ScanFourier()
    {
        const FourierResult whole = FitFourier(Table, Limit, Ws);
        if (Cancelled()) return false;
        if (whole.Status != FourierStatus::Ok) return true; // no period: every row stays empty
        FittedSeries series;
        series.Family = SeriesFamily::Fourier;
        series.Code = Basis::Fourier;
        series.Period = whole.Period;

        // Per fold: the harmonics up to what its points allow, and the running values at its
        // held-out points.
        qsizetype foldLimit = Limit;
        // The same bound of half the points as in ScanIndexLimit, taken for the smallest training
        // set. All folds share it, so each V covers every held-out point.
        for (const ScanFold& f : Folds) foldLimit = std::min(foldLimit, f.Train.size() / 2);
        struct FoldFit {
            QList<Harmonic> Coeffs;
            QVector<Extended> Values;
        };
        QList<FoldFit> fits(Folds.size());
        for (qsizetype f = 0; f < Folds.size(); ++f) {
            if (Cancelled()) return false;
            if (foldLimit < 1 || Folds[f].HeldX.isEmpty()) continue;
            FourierResult r = FitFourier(Folds[f].Train, int(foldLimit), Ws);
            if (r.Status != FourierStatus::Ok) {
                // Zero makes the later folds skip their fit and leaves V empty in every row; E and
                // M are still worked out.
                foldLimit = 0;
                continue;
            }
            fits[f].Coeffs = std::move(r.Coeffs);
            // The running values start at the constant term, so the loop below adds harmonic 1
            // first.
            fits[f].Values.fill(fits[f].Coeffs[0].B, Folds[f].HeldX.size());
        }

        SeriesStatistics st;
        for (int n = 1; n <= Limit; ++n) {
            if (Cancelled()) return false;
            IndexScanRow& row = Out.Rows[n - 1];
            // Entry 0 is the constant term, hence n + 1 entries for index n.
            series.Harmonics = whole.Coeffs.mid(0, n + 1);
            ComputeErrorStatistics(Table, series, Ws, st);
            if (std::isfinite(st.Values.MaxAbsError)) {
                row.RelativeError = st.Values.RelativeError;
                row.MaxAbsError = st.Values.MaxAbsError;
            }
            // The values carry over from one n to the next, so n must rise by one without
            // skipping: each pass adds just harmonic n.
            if (n <= foldLimit) {
                Extended squares = 0;
                for (qsizetype f = 0; f < Folds.size(); ++f) {
                    FoldFit& ff = fits[f];
                    if (ff.Coeffs.isEmpty()) continue;
                    const Harmonic& h = ff.Coeffs[n];
                    for (qsizetype i = 0; i < ff.Values.size(); ++i) {
                        const Extended x = Folds[f].HeldX[i];
                        // The angle reduced in turns, as the series itself does for large n * X.
                        const Extended turns = Extended(n) * (x / whole.Period);
                        // For n = 3 and x at 0.75 of the period, turns is 2.25, the fraction 0.25
                        // and the angle a quarter circle. floor also brings a negative x into the
                        // range 0 to 1.
                        const Extended a = 2 * std::numbers::pi_v<Extended> * (turns - std::floor(turns));
                        ff.Values[i] += h.A * std::sin(a) + h.B * std::cos(a);
                        const Extended e = Folds[f].HeldY[i] - ff.Values[i];
                        squares += e * e;
                    }
                }
                row.ValidationError = std::isfinite(squares) ? Validation(squares) : Extended(NAN);
            }
            Progress(n);
        }
        return true;
    }
};

} // namespace

// Zero means that no index can be scanned. A Fourier method gets half the points, 20 for 41; a
// least squares method gets one less than the distinct X values, up to MaxLeastSquaresExp.
int ScanIndexLimit(const PointTable& table, int methodRow)
{
    if (methodRow < 0 || methodRow >= int(MethodTable.size()) || table.size() < 3) return 0;
    if (MethodTable[size_t(methodRow)].Family == SeriesFamily::Fourier) return int(table.size() / 2);
    return int(std::min<qsizetype>(MaxLeastSquaresExp, ScanDistinctX(table) - 1));
}

IndexScanResult ScanIndices(const IndexScanRequest& request, NumericsWorkspace& ws)
{
    return IndexScanRun(request, ws).Run();
}

QString IndexScanNote()
{
    return QStringLiteral(
        "E - относительная (по площади) ошибка ряда с индексом n по всем точкам таблицы, как её сообщает "
        "аппроксимация; V - ошибка проверки: среднеквадратичная ошибка в точках, исключённых из подбора "
        "(внутренние точки делятся на группы, каждая подбирается без своих точек), в процентах от разброса Y.");
}
