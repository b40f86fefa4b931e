#include "model/IndexScan.h"
#include "model/Approximation.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "numerics/ChosenFit.h"
#include "numerics/ErrorStatistics.h"
#include "numerics/FourierSeries.h"
#include "numerics/LeastSquares.h"
#include "core/WorkerThreads.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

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

// The values of a Fourier series at fixed points as its harmonics are added in order: sin and cos
// of k * w * X step from k - 1 by one rotation, re-seeded from the reduced angle every few steps
// so that the rounding of the rotations cannot build up.
struct HarmonicWalk {
    static constexpr int Reseed = 256;
    QVector<Extended> Turns; // X / Period
    QVector<Extended> Sin1, Cos1, SinK, CosK;
    QVector<Extended> Values;

    HarmonicWalk(const QVector<Extended>& xs, Extended period, Extended constant)
        : Turns(xs.size()), Sin1(xs.size()), Cos1(xs.size()), SinK(xs.size()), CosK(xs.size()), Values(xs.size())
    {
        for (qsizetype i = 0; i < xs.size(); ++i) {
            Turns[i] = xs[i] / period;
            Angle(Turns[i], 1, Sin1[i], Cos1[i]);
            Values[i] = constant;
        }
    }
    static void Angle(Extended turns, int k, Extended& s, Extended& c)
    {
        const Extended t = Extended(k) * turns;
        const Extended a = 2 * std::numbers::pi_v<Extended> * (t - std::floor(t));
        s = std::sin(a);
        c = std::cos(a);
    }
    // Adds harmonic k, the one after the last added.
    void Add(int k, const Harmonic& h)
    {
        const qsizetype n = Values.size();
        // Raw pointers: a detach check on every element would cost as much as the arithmetic.
        const Extended* turns = Turns.constData();
        const Extended* s1 = Sin1.constData();
        const Extended* c1 = Cos1.constData();
        Extended* sk = SinK.data();
        Extended* ck = CosK.data();
        Extended* v = Values.data();
        const Extended a = h.A, b = h.B;
        if ((k - 1) % Reseed == 0) {
            for (qsizetype i = 0; i < n; ++i) {
                Angle(turns[i], k, sk[i], ck[i]);
                v[i] += a * sk[i] + b * ck[i];
            }
            return;
        }
        for (qsizetype i = 0; i < n; ++i) {
            const Extended s = sk[i] * c1[i] + ck[i] * s1[i];
            const Extended c = ck[i] * c1[i] - sk[i] * s1[i];
            sk[i] = s;
            ck[i] = c;
            v[i] += a * s + b * c;
        }
    }
};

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
        Limit = ScanIndexLimit(Table, row);
        if (In.MaxIndex > 0) Limit = std::min(Limit, In.MaxIndex);
        if (Limit < 1) return Refused(QStringLiteral("в таблице слишком мало различных значений X"));

        const qsizetype inner = Table.size() - 2;
        int k = In.Folds > 0 ? In.Folds : (Table.size() <= 100 ? int(inner) : 10);
        k = int(std::clamp<qsizetype>(k, 2, std::max<qsizetype>(inner, 2)));
        Folds = MakeScanFolds(Table, k);
        Out.Folds = k;

        Mean = 0;
        for (const TablePoint& p : Table) Mean += p.Y;
        Mean /= Table.size();
        Spread = 0;
        for (const TablePoint& p : Table) Spread += (p.Y - Mean) * (p.Y - Mean);
        Spread = std::sqrt(Spread / Table.size());

        Out.Rows.resize(Limit);
        for (int n = 1; n <= Limit; ++n) Out.Rows[n - 1].N = n;
        const bool ok = Method.Family == SeriesFamily::Fourier ? ScanFourier() : ScanLeastSquares();
        if (!ok) {
            Out.Status = IndexScanStatus::Cancelled;
            Out.Rows.clear();
            return Out;
        }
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

    IndexScanResult Refused(const QString& reason)
    {
        Out.Status = IndexScanStatus::Refused;
        Out.Reason = reason;
        return Out;
    }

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
        if (held == 0 || !(Spread > 0)) return NAN;
        return 100 * std::sqrt(squares / held) / Spread;
    }

    // E, M and the digits come from the run itself, so they are the figures a run with that n
    // reports to the last digit, refusals above a domain limit included.
    bool ScanLeastSquares()
    {
        qsizetype foldLimit = MaxLeastSquaresExp;
        for (const ScanFold& f : Folds) foldLimit = std::min(foldLimit, ScanDistinctX(f.Train) - 1);
        const PointWeights weights = In.EqualWeights ? PointWeights::Equal : PointWeights::Trapezoid;
        ApproximationRequest run;
        run.Table = Table;
        run.MethodRow = In.MethodRow;
        run.ClassicArithmetic = In.ClassicArithmetic;
        run.EqualWeights = In.EqualWeights;
        run.GraphPoints = 0;
        run.Cancel = In.Cancel;
        for (int n = 1; n <= Limit; ++n) {
            if (Cancelled()) return false;
            IndexScanRow& row = Out.Rows[n - 1];
            run.IndexText = IntToText(n);
            const ApproximationOutcome o = Approximate(run, Ws);
            if (o.Verdict == RunVerdict::Cancelled) return false;
            if (o.IsFitted()) {
                row.RelativeError = o.Statistics.RelativeError;
                // The statistics keep the signed extremes of Y - F(X); M is the larger magnitude.
                row.MaxAbsError = std::max(o.Statistics.MaxAbsError, -o.Statistics.MinAbsError);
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
    // n, and the series at the table's points and at each fold's held-out points grows by one
    // harmonic at a time. E needs the series only at the table's points (the area of the error
    // is taken over them), so each n costs a pass over the points instead of a run's transform.
    bool ScanFourier()
    {
        const FourierResult whole = FitFourier(Table, Limit, Ws);
        if (Cancelled()) return false;
        if (whole.Status != FourierStatus::Ok) return true; // no period: every row stays empty

        qsizetype foldLimit = Limit;
        for (const ScanFold& f : Folds) foldLimit = std::min(foldLimit, f.Train.size() / 2);
        QList<QList<Harmonic>> foldCoeffs(Folds.size());
        for (qsizetype f = 0; f < Folds.size(); ++f) {
            if (Cancelled()) return false;
            if (foldLimit < 1 || Folds[f].HeldX.isEmpty()) continue;
            FourierResult r = FitFourier(Folds[f].Train, int(foldLimit), Ws);
            if (r.Status != FourierStatus::Ok) {
                foldLimit = 0;
                continue;
            }
            foldCoeffs[f] = std::move(r.Coeffs);
        }

        QVector<Extended> tableX(Table.size());
        for (qsizetype j = 0; j < Table.size(); ++j) tableX[j] = Table[j].X;
        // The table's walk and the folds' walks are independent: they share the free cores, the
        // table's about as long as all the folds' together.
        std::vector<HarmonicWalk> walks;
        walks.emplace_back(tableX, whole.Period, whole.Coeffs[0].B);
        for (qsizetype f = 0; f < Folds.size(); ++f)
            walks.emplace_back(Folds[f].HeldX, whole.Period, foldCoeffs[f].isEmpty() ? 0 : foldCoeffs[f][0].B);
        std::vector<Extended> foldSquares(size_t(Folds.size()));
        const int count = int(walks.size());
        const int threads = Table.size() >= 4096 ? EngineThreads() : 1;
        bool finished = true;
        for (int n = 1; n <= Limit; ++n) {
            if (Cancelled()) {
                finished = false;
                break;
            }
            const bool validated = n <= foldLimit;
#pragma omp parallel for num_threads(threads) schedule(dynamic)
            for (int w = 0; w < count; ++w) {
                if (w == 0) {
                    walks[0].Add(n, whole.Coeffs[n]);
                    continue;
                }
                const qsizetype f = w - 1;
                if (!validated || foldCoeffs[f].isEmpty()) continue;
                HarmonicWalk& walk = walks[size_t(w)];
                walk.Add(n, foldCoeffs[f][n]);
                const Extended* y = Folds[f].HeldY.constData();
                const Extended* v = walk.Values.constData();
                Extended squares = 0;
                for (qsizetype i = 0; i < walk.Values.size(); ++i) squares += (y[i] - v[i]) * (y[i] - v[i]);
                foldSquares[size_t(f)] = squares;
            }
            IndexScanRow& row = Out.Rows[n - 1];
            TableFigures(walks[0].Values, row);
            if (validated) {
                Extended squares = 0;
                for (qsizetype f = 0; f < Folds.size(); ++f)
                    if (!foldCoeffs[f].isEmpty()) squares += foldSquares[size_t(f)];
                row.ValidationError = std::isfinite(squares) ? Validation(squares) : Extended(NAN);
            }
            Progress(n);
        }
        if (threads > 1) RestEngineThreads();
        return finished;
    }

    // E and M of the series values at the table's points, by the statistics' own sums.
    void TableFigures(const QVector<Extended>& values, IndexScanRow& row) const
    {
        Extended areaTab = 0, areaErr = 0, largest = 0, previous = 0;
        const TablePoint* t = Table.constData();
        const Extended* f = values.constData();
        for (qsizetype i = 0; i < Table.size(); ++i) {
            const Extended e = t[i].Y - f[i];
            largest = std::max(largest, std::fabs(e));
            if (i >= 1) {
                const Extended dx = t[i].X - t[i - 1].X;
                areaTab += std::fabs((t[i].Y + t[i - 1].Y) * dx / 2);
                areaErr += std::fabs((e + previous) * dx / 2);
            }
            previous = e;
        }
        if (!std::isfinite(largest) || !std::isfinite(areaErr)) return;
        row.MaxAbsError = largest;
        row.RelativeError = areaTab != 0 ? areaErr * 100 / areaTab : Extended(NAN);
    }
};

} // namespace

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
