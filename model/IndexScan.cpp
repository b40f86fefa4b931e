#include "model/IndexScan.h"
#include "model/Approximation.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "numerics/ChosenFit.h"
#include "numerics/ErrorStatistics.h"
#include "numerics/FourierSeries.h"
#include "numerics/HarmonicErrors.h"
#include "numerics/LeastSquares.h"
#include "numerics/NestedFits.h"
#include "core/WorkerThreads.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The folds of the inner points: inner point j (the table's j-th point, 0 < j < N - 1) is held
// out by fold j mod k. The end points stay in every fold, so each fold keeps the table's period
// and range and never extrapolates.
struct ScanFold {
    int Index = 0, Count = 1; // fold Index of Count
    QVector<Extended> HeldX, HeldY;

    bool Held(qsizetype j, qsizetype points) const { return j > 0 && j < points - 1 && j % Count == Index; }
    // The points the fold is fitted to, made when a fit needs them: the shared factorisation does
    // not, and at the largest table the ten copies are 20 MB of fresh pages.
    PointTable Train(const PointTable& table) const
    {
        PointTable train;
        train.reserve(table.size() - HeldX.size());
        for (qsizetype j = 0; j < table.size(); ++j)
            if (!Held(j, table.size())) train.append(table[j]);
        return train;
    }
    // Distinct X of Train(table), without making it.
    qsizetype DistinctTrainX(const PointTable& table) const
    {
        qsizetype distinct = 0;
        bool any = false;
        Extended last = 0;
        for (qsizetype j = 0; j < table.size(); ++j) {
            if (Held(j, table.size())) continue;
            if (!any || table[j].X != last) ++distinct;
            any = true;
            last = table[j].X;
        }
        return distinct;
    }
};

QList<ScanFold> MakeScanFolds(const PointTable& table, int k)
{
    QList<ScanFold> folds(k);
    for (int f = 0; f < k; ++f) {
        folds[f].Index = f;
        folds[f].Count = k;
        folds[f].HeldX.reserve((table.size() - 2) / k + 1);
        folds[f].HeldY.reserve((table.size() - 2) / k + 1);
    }
    for (qsizetype j = 1; j + 1 < table.size(); ++j) {
        ScanFold& f = folds[j % k];
        f.HeldX.append(table[j].X);
        f.HeldY.append(table[j].Y);
    }
    return folds;
}

constexpr int kWalkBlock = 64; // harmonics a walk adds per pass over its points

// The table's errors for a block of harmonics at a time, walked in parts that the free cores share:
// two on a large table, the second from the last point of the first, whose error its area needs
// and whose own term it does not count again. Lanes for every part or none: a part the doubles
// cannot hold puts the whole table on the x87 unit.
class TableWalk {
public:
    TableWalk(const std::vector<Extended>& xs, const std::vector<Extended>& ys, const FourierResult& whole,
              HarmonicErrorWalk::Way way)
    {
        const qsizetype count = qsizetype(xs.size());
        const qsizetype parts = count >= 8192 ? 2 : 1;
        for (qsizetype p = 0; p < parts; ++p) {
            const qsizetype begin = p == 0 ? 0 : count * p / parts - 1;
            const qsizetype end = count * (p + 1) / parts;
            Walks.emplace_back(xs.data() + begin, ys.data() + begin, end - begin, whole.Period, whole.Coeffs, true,
                               way);
            if (Walks.back().Taken() != way) {
                Walks.clear();
                Walks.emplace_back(xs.data(), ys.data(), count, whole.Period, whole.Coeffs, true,
                                   HarmonicErrorWalk::Way::X87);
                break;
            }
        }
        Area.assign(Walks.size(), std::vector<Extended>(kWalkBlock));
        Largest = Area;
    }

    int Parts() const { return int(Walks.size()); }
    HarmonicErrorWalk::Way Taken() const { return Walks.front().Taken(); }
    Extended ValueBound(int n) const { return Walks.front().ValueBound(n); }
    // Adds harmonics first ... last to part p (at most kWalkBlock of them).
    void AddPart(int p, int first, int last)
    {
        Walks[size_t(p)].Add(first, last, Area[size_t(p)].data(), Largest[size_t(p)].data(), nullptr);
    }
    // The table's area and largest error of the last block's `width` harmonics.
    void Combine(int width, Extended* area, Extended* largest) const
    {
        for (int i = 0; i < width; ++i) {
            area[i] = largest[i] = 0;
            for (size_t p = 0; p < Walks.size(); ++p) {
                area[i] += Area[p][size_t(i)];
                const Extended m = Largest[p][size_t(i)];
                largest[i] = std::isnan(m) ? m : std::max(largest[i], m);
            }
        }
    }

private:
    std::vector<HarmonicErrorWalk> Walks;
    std::vector<std::vector<Extended>> Area, Largest; // per part, of the last block
};

class IndexScanRun {
public:
    IndexScanRun(const IndexScanRequest& in, NumericsWorkspace& ws) : In(in), Table(in.Table), Ws(ws) {}

    IndexScanResult Run()
    {
        const int row = In.MethodRow;
        if (row < 0 || row >= int(MethodTable.size()))
            return Refused(QCoreApplication::translate("IndexScan", "метод аппроксимации не выбран"));
        Method = MethodTable[size_t(row)];
        Out.Family = Method.Family;
        if (Table.size() < 3) return Refused(QCoreApplication::translate("IndexScan", "в таблице меньше трёх точек"));
        for (qsizetype i = 1; i < Table.size(); ++i)
            if (Table[i].X < Table[i - 1].X)
                return Refused(QCoreApplication::translate("IndexScan", "таблица не отсортирована по X"));
        Limit = ScanIndexLimit(Table, row);
        if (In.MaxIndex > 0) Limit = std::min(Limit, In.MaxIndex);
        if (Limit < 1)
            return Refused(QCoreApplication::translate("IndexScan", "в таблице слишком мало различных значений X"));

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
        for (qsizetype i = 0; i < Table.size(); ++i) {
            LargestY = std::max(LargestY, std::fabs(Table[i].Y));
            if (i >= 1) AreaTab += std::fabs((Table[i].Y + Table[i - 1].Y) * (Table[i].X - Table[i - 1].X) / 2);
        }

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
    Extended AreaTab = 0, LargestY = 0; // the area under |Y| as the statistics take it; max |Y|
    ApproximationRequest OneRun; // a run of one index, for the figures a projection cannot vouch for
    qsizetype FoldLimit = 0;  // the highest index every fold can fit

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

    bool ScanLeastSquares()
    {
        FoldLimit = MaxLeastSquaresExp;
        for (const ScanFold& f : Folds) FoldLimit = std::min(FoldLimit, f.DistinctTrainX(Table) - 1);
        OneRun.Table = Table;
        OneRun.MethodRow = In.MethodRow;
        OneRun.ClassicArithmetic = In.ClassicArithmetic;
        OneRun.EqualWeights = In.EqualWeights;
        OneRun.GraphPoints = 0;
        OneRun.Cancel = In.Cancel;
        // The classic arithmetic is the textbook's Gauss elimination in raw powers, whose answer
        // differs from the projection by whatever that elimination loses: only its own runs give
        // its figures.
        if (In.ClassicArithmetic) return ScanByRuns(1);
        return ScanByProjections();
    }

    // E, M and the digits from a run of each n from `first` on: the figures a run with that n
    // reports to the last digit, refusals above a domain limit included.
    bool ScanByRuns(int first)
    {
        for (int n = first; n <= Limit; ++n) {
            if (Cancelled()) return false;
            if (!ScanOneByRun(n)) return false;
            IndexScanRow& row = Out.Rows[n - 1];
            if (row.Fitted() && n <= FoldLimit) row.ValidationError = FoldsLeastSquares(n);
            Progress(n);
        }
        return !Cancelled();
    }

    // Row n from what a run of it computes for E, M and the digits, and no more: the accurate
    // fit, the series at the table's points by the run's own evaluator and the statistics' sums,
    // so the figures are the run's bit for bit, without the run's journal, its curves and the area
    // under the series over 4 N intervals. That area only decides whether the run refuses; a bound
    // of the series over the whole range, Σ|Ak|·max|U|^k (U is monotone in X), shows it finite.
    // False where that cannot be shown or the figures are no numbers: the caller then runs n.
    bool RunFigures(int n, Extended maxAbsU)
    {
        const PointWeights weights = In.EqualWeights ? PointWeights::Equal : PointWeights::Trapezoid;
        const ChosenFit fit = FitChosenLeastSquares(Table, Method.Code, n, weights, In.ClassicArithmetic, Ws);
        if (fit.Status != ChosenFitStatus::Ok) return false;
        const Extended terms =
            SeriesTermSum(fit.Coeffs.constData(), fit.Coeffs.size(), std::max(Extended(1), maxAbsU));
        const Extended range = Table.last().X - Table.first().X;
        if (!std::isfinite(terms * range * 4) || !std::isfinite(AreaTab)) return false;
        const qsizetype count = Table.size();
        QVector<Extended> xs(count), values(count);
        for (qsizetype j = 0; j < count; ++j) xs[j] = Table[j].X;
        LeastSquaresValues(Method.Code, fit.Coeffs, xs.constData(), values.data(), count, {}, fit.Range);
        IndexScanRow& row = Out.Rows[n - 1];
        TableFigures(values, row);
        if (std::isnan(row.RelativeError) || std::isnan(row.MaxAbsError)) {
            row = IndexScanRow{};
            row.N = n;
            return false;
        }
        row.Digits = fit.Digits;
        return true;
    }

    // Row n from a run of its own; false when the run was cancelled.
    bool ScanOneByRun(int n)
    {
        IndexScanRow& row = Out.Rows[n - 1];
        OneRun.IndexText = IntToText(n);
        const ApproximationOutcome o = Approximate(OneRun, Ws);
        if (o.Verdict == RunVerdict::Cancelled) return false;
        if (o.IsFitted()) {
            row.RelativeError = o.Statistics.RelativeError;
            // The statistics keep the signed extremes of Y - F(X); M is the larger magnitude.
            row.MaxAbsError = std::max(o.Statistics.MaxAbsError, -o.Statistics.MinAbsError);
            row.Digits = o.Digits;
        }
        return true;
    }

    // Every n as a prefix of one expansion in polynomials orthonormal over the table's points
    // (NestedFits), the folds' from the table's sums minus those of their held-out points: the
    // fitted values at the table's points and at each fold's held-out points grow by one term per
    // n, a pass over the points. The projection is the least-squares solution the accurate run
    // converges to, so its E and M are the run's wherever the rounding of the projection stays
    // far below the errors measured (Trusted); elsewhere that n takes the run's own fit and
    // evaluator (RunFigures), and where the run refuses (the first n decides whether the basis
    // applies at all) the run itself.
    bool ScanByProjections()
    {
        if (!ScanOneByRun(1)) return false;
        if (!Out.Rows[0].Fitted()) return ScanByRuns(2);
        const qsizetype count = Table.size();
        const size_t points = size_t(count);
        std::vector<Extended> ys(points), us(points), ts(points), weights(points, Extended(1));
        ArgumentScale sc;
        Extended lo = INFINITY, hi = -INFINITY;
        for (qsizetype j = 0; j < count; ++j) {
            ys[size_t(j)] = Table[j].Y;
            us[size_t(j)] = BasisArgument(Method.Code, Table[j].X);
            lo = std::min(lo, us[size_t(j)]);
            hi = std::max(hi, us[size_t(j)]);
            sc.MaxAbsU = std::max(sc.MaxAbsU, std::fabs(us[size_t(j)]));
        }
        // The accurate fit's own scaling, so that its bound of the rewriting applies as it is.
        sc.Centre = lo / 2 + hi / 2;
        sc.Half = hi / 2 - lo / 2;
        if (!(sc.Half > 0) || !std::isfinite(sc.Half)) return ScanByRuns(2);
        for (qsizetype j = 0; j < count; ++j) ts[size_t(j)] = (us[size_t(j)] - sc.Centre) / sc.Half;
        if (!In.EqualWeights) weights.front() = weights.back() = 0.5L;

        ChebyshevSums whole;
        ChebyshevScratch scratch;
        ResetChebyshevSums(Limit, ChebyshevYShift(ys.data(), count), whole);
        AddChebyshevSums(ts.data(), weights.data(), ys.data(), count, 1, whole, scratch);
        NestedFits wholeFits;
        FactorNestedFits(whole, wholeFits);
        if (wholeFits.Top < 1) return ScanByRuns(2);

        // The folds: the held-out points are inner points, of weight 1 under either weighting.
        const qsizetype k = Folds.size();
        std::vector<NestedFits> foldFits(static_cast<size_t>(k));
        std::vector<std::vector<Extended>> foldSquares(static_cast<size_t>(k));
        std::vector<int> foldTop(static_cast<size_t>(k), -1);
        for (qsizetype f = 0; f < k; ++f) {
            if (Cancelled()) return false;
            const ScanFold& fold = Folds[f];
            const qsizetype held = fold.HeldX.size();
            std::vector<Extended> heldT(static_cast<size_t>(held));
            for (qsizetype i = 0; i < held; ++i)
                heldT[size_t(i)] = (BasisArgument(Method.Code, fold.HeldX[i]) - sc.Centre) / sc.Half;
            const std::vector<Extended> ones(heldT.size(), Extended(1));
            ChebyshevSums sums = whole;
            AddChebyshevSums(heldT.data(), ones.data(), fold.HeldY.constData(), held, -1, sums, scratch);
            NestedFits& fits = foldFits[size_t(f)];
            FactorNestedFits(sums, fits);
            foldTop[size_t(f)] = int(std::min<qsizetype>({qsizetype(fits.Top), qsizetype(Limit), FoldLimit}));
            foldSquares[size_t(f)].assign(size_t(Limit) + 1, Extended(0));
            if (foldTop[size_t(f)] >= 0)
                NestedSquaredErrors(fits, foldTop[size_t(f)], heldT.data(), fold.HeldY.constData(), held,
                                    foldSquares[size_t(f)].data());
        }
        if (Cancelled()) return false;
        const int top = std::min(Limit, wholeFits.Top);
        std::vector<Extended> xs(points), area(static_cast<size_t>(top) + 1), largest(area.size());
        for (qsizetype j = 0; j < count; ++j) xs[size_t(j)] = Table[j].X;
        NestedTableErrors(wholeFits, top, ts.data(), xs.data(), ys.data(), count, area.data(), largest.data());

        std::vector<Extended> gamma(static_cast<size_t>(Limit) + 1), powers(gamma.size());
        for (int n = 1; n <= Limit; ++n) {
            if (Cancelled()) return false;
            IndexScanRow& row = Out.Rows[n - 1];
            if (n > 1) {
                bool trusted = n <= top && std::isfinite(area[size_t(n)]) && std::isfinite(largest[size_t(n)]);
                if (trusted) {
                    row.MaxAbsError = largest[size_t(n)];
                    row.RelativeError = AreaTab != 0 ? area[size_t(n)] * 100 / AreaTab : Extended(NAN);
                    NestedChebyshevCoeffs(wholeFits, n, gamma.data());
                    const Extended condition = wholeFits.Condition[size_t(n)];
                    row.Digits = RewrittenDigits(gamma.data(), n, sc, condition * 0x1p-64L, powers.data());
                    trusted = row.Digits >= 0 && Trusted(condition, powers.data(), n, sc.MaxAbsU, row);
                }
                if (!trusted) {
                    row = IndexScanRow{};
                    row.N = n;
                    if (!RunFigures(n, sc.MaxAbsU) && !ScanOneByRun(n)) return false;
                }
            }
            if (row.Fitted() && n <= FoldLimit) {
                // The folds' projections round like the table's; V is taken from them unless that
                // rounding reaches 1e-10 of the held-out errors (a near-exact fit, again).
                bool folds = true;
                Extended squares = 0, rounding = 0;
                qsizetype held = 0;
                for (qsizetype f = 0; f < k; ++f) {
                    if (Folds[f].HeldX.isEmpty()) continue;
                    if (foldTop[size_t(f)] < n) {
                        folds = false;
                        break;
                    }
                    squares += foldSquares[size_t(f)][size_t(n)];
                    held += Folds[f].HeldX.size();
                    rounding = std::max(rounding, foldFits[size_t(f)].Condition[size_t(n)]);
                }
                rounding *= 64 * Extended(n + 1) * 0x1p-64L * LargestY;
                if (!folds || !(rounding <= 1e-10L * std::sqrt(squares / std::max<qsizetype>(held, 1))))
                    row.ValidationError = FoldsLeastSquares(n);
                else
                    row.ValidationError = std::isfinite(squares) ? Validation(squares) : Extended(NAN);
            }
            Progress(n);
        }
        return !Cancelled();
    }

    // Whether E and M of the projection are those of a run to min(12, digits) significant digits.
    // Two roundings part them: the projection's, which grows with the factor's condition and with n,
    // and the run's own, which sums the powers of U one by one, in 80 bits, and so rounds at the
    // size of the largest term Σ|Ak|·max|U|^k, whatever the size of the sum. Both must stay that far
    // below the largest error and below the mean error over the range. A near-exact fit, whose
    // errors are the rounding itself, fails this and is run in full, as is a run whose coefficients
    // the extended range cannot hold (it is refused).
    bool Trusted(Extended condition, const Extended* powers, int n, Extended maxAbsU, const IndexScanRow& row) const
    {
        if (std::isnan(row.RelativeError) || std::isnan(row.MaxAbsError)) return false;
        constexpr Extended u = 0x1p-64L;
        // A coefficient that is no number makes the sum none either, and the test below fails.
        const Extended terms = SeriesTermSum(powers, n + 1, std::max(Extended(1), maxAbsU));
        const Extended rounding = 64 * Extended(n + 1) * condition * u * LargestY + 2 * Extended(n + 1) * u * terms;
        const double digits = std::min(12.0, std::floor(row.Digits));
        const Extended share = std::pow(Extended(10), -Extended(digits + 1));
        const Extended range = Table.last().X - Table.first().X;
        const Extended areaErr = row.RelativeError * AreaTab / 100;
        return std::isfinite(rounding) && rounding <= share * row.MaxAbsError && rounding * range <= share * areaErr;
    }

    // V of index n from a fit of every fold by the chosen arithmetic.
    Extended FoldsLeastSquares(int n)
    {
        const PointWeights weights = In.EqualWeights ? PointWeights::Equal : PointWeights::Trapezoid;
        Extended squares = 0;
        QVector<Extended> values;
        for (const ScanFold& f : Folds) {
            if (f.HeldX.isEmpty()) continue;
            const ChosenFit fit = FitChosenLeastSquares(f.Train(Table), Method.Code, n, weights, In.ClassicArithmetic, Ws);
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
    // The walks go in vector lanes; the table's rows keep the lanes' E and M where the bound of
    // the lanes' values shows them equal to the run's to a quarter of 1e-12. From the first row
    // where it does not, the table is walked again on finer lanes, and from the first where even
    // those cannot vouch, on the x87 unit.
    bool ScanFourier()
    {
        const FourierResult whole = FitFourier(Table, Limit, Ws);
        if (Cancelled()) return false;
        if (whole.Status != FourierStatus::Ok) return true; // no period: every row stays empty

        qsizetype foldLimit = Limit;
        for (const ScanFold& f : Folds) foldLimit = std::min(foldLimit, (Table.size() - f.HeldX.size()) / 2);
        QList<QList<Harmonic>> foldCoeffs(Folds.size());
        const qsizetype folds = Folds.size();
        for (qsizetype f = 0; f < folds; ++f) {
            if (Cancelled()) return false;
            if (foldLimit < 1 || Folds[f].HeldX.isEmpty()) continue;
            FourierResult r = FitFourier(Folds[f].Train(Table), int(foldLimit), Ws);
            if (r.Status != FourierStatus::Ok) {
                foldLimit = 0;
                continue;
            }
            foldCoeffs[f] = std::move(r.Coeffs);
        }

        std::vector<Extended> tableX(size_t(Table.size())), tableY(size_t(Table.size()));
        for (qsizetype j = 0; j < Table.size(); ++j) {
            tableX[size_t(j)] = Table[j].X;
            tableY[size_t(j)] = Table[j].Y;
        }
        using Way = HarmonicErrorWalk::Way;
        TableWalk table(tableX, tableY, whole, Way::Lanes);
        std::vector<HarmonicErrorWalk> foldWalks;
        for (qsizetype f = 0; f < Folds.size(); ++f)
            foldWalks.emplace_back(Folds[f].HeldX.constData(), Folds[f].HeldY.constData(), Folds[f].HeldX.size(),
                                   whole.Period, foldCoeffs[f], false, Way::Lanes);
        // Harmonics go in blocks: each walk passes over its points once per block, and the rows of
        // a block are told one index at a time, the scan stopping between any two.
        std::vector<std::vector<Extended>> foldSquares(static_cast<size_t>(folds), std::vector<Extended>(kWalkBlock));
        std::vector<Extended> area(kWalkBlock), largest(kWalkBlock);
        const Extended range = Table.last().X - Table.first().X;
        // The free cores are counted again for each block: a count taken just after the fits can
        // still see their threads and leave the whole walk on one core.
        const bool large = Table.size() >= 4096;
        bool finished = true;
        for (int first = 1; first <= Limit && finished; first += kWalkBlock) {
            if (Cancelled()) {
                finished = false;
                break;
            }
            const int last = std::min(Limit, first + kWalkBlock - 1);
            const int validatedLast = int(std::min<qsizetype>(last, foldLimit));
            const int threads = large ? EngineThreads() : 1;
            // The table's parts and the folds are independent work for the free cores.
            const int tableTasks = table.Parts();
            const int tasks = tableTasks + int(folds);
#pragma omp parallel for num_threads(threads) schedule(dynamic)
            for (int w = 0; w < tasks; ++w) {
                if (w < tableTasks) {
                    table.AddPart(w, first, last);
                    continue;
                }
                const qsizetype f = w - tableTasks;
                if (first > validatedLast || foldCoeffs[f].isEmpty()) continue;
                foldWalks[size_t(f)].Add(first, validatedLast, nullptr, nullptr, foldSquares[size_t(f)].data());
            }
            // Released after each block, so that the next one's count does not see this team.
            if (threads > 1) RestEngineThreads();
            table.Combine(last - first + 1, area.data(), largest.data());
            // Lanes whose bound cannot vouch for the block's rows give way to finer ones, and those
            // to the x87 unit, walked again from the first harmonic.
            while (finished && table.Taken() != Way::X87 && !LanesVouch(table, first, last, area, largest, range)) {
                table = TableWalk(tableX, tableY, whole, table.Taken() == Way::Lanes ? Way::FineLanes : Way::X87);
                finished = WalkAgain(table, first, last, area, largest, large);
            }
            if (!finished) break;
            for (int n = first; n <= last; ++n) {
                if (n > first && Cancelled()) {
                    finished = false;
                    break;
                }
                IndexScanRow& row = Out.Rows[n - 1];
                const int i = n - first;
                // As the statistics would: no figures where the error is no number.
                if (std::isfinite(largest[size_t(i)]) && std::isfinite(area[size_t(i)])) {
                    row.MaxAbsError = largest[size_t(i)];
                    row.RelativeError = AreaTab != 0 ? area[size_t(i)] * 100 / AreaTab : Extended(NAN);
                }
                if (n <= foldLimit) {
                    Extended squares = 0;
                    for (qsizetype f = 0; f < folds; ++f)
                        if (!foldCoeffs[f].isEmpty()) squares += foldSquares[size_t(f)][size_t(i)];
                    row.ValidationError = std::isfinite(squares) ? Validation(squares) : Extended(NAN);
                }
                Progress(n);
            }
        }
        return finished;
    }

    // Whether every row of the block keeps the lanes' figures: the area of the error moves by at
    // most the range times the bound of the values, which must stay within a quarter of 1e-12 of
    // the area (less the lanes' own rounding of it), and M no less.
    static bool LanesVouch(const TableWalk& walk, int first, int last, const std::vector<Extended>& area,
                           const std::vector<Extended>& largest, Extended range)
    {
        const Extended share = Extended(2.5e-13) - 16 * 0x1p-53L;
        for (int n = first; n <= last; ++n) {
            const Extended a = area[size_t(n - first)], m = largest[size_t(n - first)];
            const Extended bound = walk.ValueBound(n);
            if (!std::isfinite(a) || !std::isfinite(m) || !(bound * range <= share * a) || !(bound <= share * m))
                return false;
        }
        return true;
    }

    // A new walk of the table from the first harmonic: caught up to the block before `first`,
    // then through it; false when cancelled on the way.
    bool WalkAgain(TableWalk& walk, int first, int last, std::vector<Extended>& area, std::vector<Extended>& largest,
                   bool large)
    {
        for (int from = 1; from <= last; from += kWalkBlock) {
            if (Cancelled()) return false;
            const int to = std::min(last, from + kWalkBlock - 1);
            const int parts = walk.Parts();
            const int threads = large ? std::min(EngineThreads(), parts) : 1;
#pragma omp parallel for num_threads(threads)
            for (int p = 0; p < parts; ++p) walk.AddPart(p, from, to);
            if (threads > 1) RestEngineThreads();
        }
        walk.Combine(last - first + 1, area.data(), largest.data());
        return !Cancelled();
    }

    // E and M of the series values at the table's points, by the statistics' own sums.
    void TableFigures(const QVector<Extended>& values, IndexScanRow& row) const
    {
        Extended areaErr = 0, largest = 0, previous = 0;
        const TablePoint* t = Table.constData();
        const Extended* f = values.constData();
        for (qsizetype i = 0; i < Table.size(); ++i) {
            const Extended e = t[i].Y - f[i];
            largest = std::max(largest, std::fabs(e));
            if (i >= 1) areaErr += std::fabs((e + previous) * (t[i].X - t[i - 1].X) / 2);
            previous = e;
        }
        if (!std::isfinite(largest) || !std::isfinite(areaErr)) return;
        row.MaxAbsError = largest;
        row.RelativeError = AreaTab != 0 ? areaErr * 100 / AreaTab : Extended(NAN);
    }
};

} // namespace

int ScanIndexLimit(const PointTable& table, int methodRow)
{
    if (methodRow < 0 || methodRow >= int(MethodTable.size()) || table.size() < 3) return 0;
    if (MethodTable[size_t(methodRow)].Family == SeriesFamily::Fourier) return int(table.size() / 2);
    return int(std::min<qsizetype>(MaxLeastSquaresExp, DistinctXCount(table) - 1));
}

IndexScanResult ScanIndices(const IndexScanRequest& request, NumericsWorkspace& ws)
{
    return IndexScanRun(request, ws).Run();
}

QString IndexScanNote()
{
    return QCoreApplication::translate(
        "IndexScan",
        "E - относительная (по площади) ошибка ряда с индексом n по всем точкам таблицы, как её сообщает "
        "аппроксимация; V - ошибка проверки: среднеквадратичная ошибка в точках, исключённых из подбора "
        "(внутренние точки делятся на группы, каждая подбирается без своих точек), в процентах от разброса Y. "
        "Цифры метода наименьших квадратов - оценка снизу по обусловленности общего разложения всех n: "
        "аппроксимация с тем же n может сообщить больше верных цифр, но не меньше.");
}
