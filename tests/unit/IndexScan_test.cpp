// The index scan: its E and M are the figures of separate runs, its V a direct leave-out
// computation, and its minimum of V finds the index the data were made with.
#include "model/Approximation.h"
#include "model/IndexScan.h"
#include "core/AppLocale.h"
#include "model/Journal.h"
#include "numerics/Series.h"
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr int kScanPower = 0;
constexpr int kScanExp = 2;
constexpr int kScanFourier = 4;
constexpr Extended kScanPi = std::numbers::pi_v<Extended>;

// Noise from a fixed seed, uniform in [-amplitude, amplitude]: the same table on every platform.
struct ScanNoise {
    std::mt19937 Gen{20261218};
    Extended operator()(Extended amplitude)
    {
        return amplitude * (2 * Extended(Gen()) / Extended(std::mt19937::max()) - 1);
    }
};

PointTable ScanCubic(int points, Extended noise)
{
    ScanNoise rnd;
    PointTable t;
    for (int i = 0; i < points; ++i) {
        const Extended x = -1 + 2 * Extended(i) / (points - 1);
        t.append({x, 1 - 2 * x + 0.5L * x * x + 3 * x * x * x + rnd(noise)});
    }
    return t;
}

PointTable ScanHarmonics(int points, Extended noise)
{
    ScanNoise rnd;
    PointTable t;
    for (int i = 0; i < points; ++i) {
        const Extended x = Extended(i) / (points - 1);
        t.append({x, 0.5L + std::sin(2 * kScanPi * x) + 0.7L * std::cos(4 * kScanPi * x)
                         + 0.4L * std::sin(6 * kScanPi * x) + rnd(noise)});
    }
    return t;
}

IndexScanRequest ScanRequest(PointTable table, int method, int maxIndex = 0, bool equal = false)
{
    IndexScanRequest r;
    r.Table = std::move(table);
    r.MethodRow = method;
    r.MaxIndex = maxIndex;
    r.EqualWeights = equal;
    return r;
}

ApproximationOutcome ScanRunWith(const PointTable& table, int method, int n, NumericsWorkspace& ws, bool equal = false)
{
    ApproximationRequest r;
    r.Table = table;
    r.MethodRow = method;
    r.IndexText = QString::number(n);
    r.EqualWeights = equal;
    return Approximate(r, ws);
}

class IndexScanTest : public ::testing::Test {
protected:
    JournalLines Journal;
    NumericsWorkspace Ws;
    void SetUp() override
    {
        SetUserLocale(QLocale::c());
        SetJournalSink(&Journal);
    }
    void TearDown() override { SetJournalSink(nullptr); }
};

struct ScanSameAsRunCase {
    const char* Name;
    int Method;
    bool EqualWeights;
    PointTable Table;
};

TEST_F(IndexScanTest, ErrorsAndDigitsAreThoseOfSeparateRuns)
{
    const ScanSameAsRunCase cases[] = {
        {"power, trapezoid", kScanPower, false, ScanCubic(40, 0.05L)},
        {"power, equal", kScanPower, true, ScanCubic(40, 0.05L)},
        {"exp", kScanExp, false, ScanCubic(30, 0.05L)},
        {"fourier", kScanFourier, false, ScanHarmonics(64, 0.1L)},
        // The table's walk in two parts, and one whose errors are too small for the lanes' bound.
        {"fourier, 10000 points", kScanFourier, false, ScanHarmonics(10000, 0.1L)},
        {"fourier, small noise", kScanFourier, false, ScanHarmonics(64, 1e-3L)},
    };
    for (const ScanSameAsRunCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const IndexScanResult scan = ScanIndices(ScanRequest(c.Table, c.Method, 12, c.EqualWeights), Ws);
        ASSERT_EQ(scan.Status, IndexScanStatus::Ok);
        ASSERT_EQ(scan.Rows.size(), 12);
        for (int n : {1, 3, 5, 8, 12}) {
            SCOPED_TRACE(n);
            const ApproximationOutcome o = ScanRunWith(c.Table, c.Method, n, Ws, c.EqualWeights);
            ASSERT_TRUE(o.IsFitted());
            const IndexScanRow& row = scan.Rows[n - 1];
            EXPECT_EQ(row.N, n);
            const Extended e = o.Statistics.RelativeError;
            EXPECT_LE(std::fabs(row.RelativeError - e), 1e-12L * std::fabs(e));
            // M is the largest |Y - F(X)|: the statistics keep the signed extremes.
            const Extended m = std::max(o.Statistics.MaxAbsError, -o.Statistics.MinAbsError);
            EXPECT_LE(std::fabs(row.MaxAbsError - m), 1e-12L * std::fabs(m));
            if (c.Method == kScanFourier) {
                EXPECT_TRUE(std::isnan(row.Digits));
            } else {
                // The scan's digits are a bound from its factor's condition: never more than the
                // run's, and on these tables as far from the warning as the run's.
                EXPECT_LE(TrustedDigits(row.Digits), TrustedDigits(o.Digits));
                EXPECT_GE(TrustedDigits(row.Digits), 12);
            }
        }
    }
}

// Seventy harmonics well above a faint noise: the first block's rows are far from rounding, the
// second block's errors are the noise, too small for the quick lanes' bound; the walk that takes
// over starts again from the first harmonic and must give the runs' figures all the same.
TEST_F(IndexScanTest, FourierRowsPastAFinerWalkAreThoseOfRuns)
{
    ScanNoise rnd;
    PointTable t;
    for (int i = 0; i < 400; ++i) {
        const Extended x = Extended(i) / 399;
        Extended y = 0.5L;
        for (int k = 1; k <= 70; ++k) y += 0.3L * std::sin(2 * kScanPi * k * x + k);
        t.append({x, y + rnd(1e-4L)});
    }
    const IndexScanResult scan = ScanIndices(ScanRequest(t, kScanFourier, 80), Ws);
    ASSERT_EQ(scan.Status, IndexScanStatus::Ok);
    for (int n : {10, 64, 65, 70, 71, 80}) {
        SCOPED_TRACE(n);
        const ApproximationOutcome o = ScanRunWith(t, kScanFourier, n, Ws);
        ASSERT_TRUE(o.IsFitted());
        const Extended e = o.Statistics.RelativeError;
        EXPECT_LE(std::fabs(scan.Rows[n - 1].RelativeError - e), 1e-12L * e);
        const Extended m = std::max(o.Statistics.MaxAbsError, -o.Statistics.MinAbsError);
        EXPECT_LE(std::fabs(scan.Rows[n - 1].MaxAbsError - m), 1e-12L * m);
    }
}

// V by hand: every inner point left out in turn, the rest fitted by a run of its own, the error
// at the point left out; the root mean square of those over that of Y - mean(Y).
Extended ScanLeaveOneOut(const PointTable& table, int method, int n, NumericsWorkspace& ws)
{
    Extended squares = 0;
    for (qsizetype j = 1; j + 1 < table.size(); ++j) {
        PointTable train = table;
        train.removeAt(j);
        const ApproximationOutcome o = ScanRunWith(train, method, n, ws);
        if (!o.IsFitted()) return NAN;
        const Extended e = table[j].Y - SeriesValue(o.Series, table[j].X);
        squares += e * e;
    }
    Extended mean = 0, spread = 0;
    for (const TablePoint& p : table) mean += p.Y;
    mean /= table.size();
    for (const TablePoint& p : table) spread += (p.Y - mean) * (p.Y - mean);
    return 100 * std::sqrt(squares / (table.size() - 2)) / std::sqrt(spread / table.size());
}

TEST_F(IndexScanTest, ValidationErrorIsTheDirectLeaveOneOut)
{
    const struct {
        const char* Name;
        int Method;
        PointTable Table;
        int Limit;     // the whole table's limit
        int FoldLimit; // the folds', one point fewer
    } cases[] = {
        {"power", kScanPower, ScanCubic(12, 0.1L), 11, 10},
        {"fourier", kScanFourier, ScanHarmonics(13, 0.1L), 6, 6},
        {"fourier, even", kScanFourier, ScanHarmonics(12, 0.1L), 6, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const IndexScanResult scan = ScanIndices(ScanRequest(c.Table, c.Method), Ws);
        ASSERT_EQ(scan.Status, IndexScanStatus::Ok);
        EXPECT_EQ(scan.Folds, int(c.Table.size()) - 2);
        ASSERT_EQ(scan.Rows.size(), c.Limit);
        for (int n = 1; n <= c.Limit; ++n) {
            SCOPED_TRACE(n);
            const Extended v = scan.Rows[n - 1].ValidationError;
            if (n > c.FoldLimit) {
                EXPECT_TRUE(std::isnan(v));
                continue;
            }
            const Extended direct = ScanLeaveOneOut(c.Table, c.Method, n, Ws);
            // The ill-conditioned top of a power series on 11 points agrees less closely.
            EXPECT_LE(std::fabs(v - direct), 1e-6L * direct) << double(v) << " " << double(direct);
        }
    }
}

// V by hand with k interleaved folds: inner point j left out by fold j mod k, each fold fitted by
// a run of its own, the errors at its points left out.
Extended ScanFoldsByRuns(const PointTable& table, int method, int n, bool equal, int k, NumericsWorkspace& ws)
{
    Extended squares = 0;
    qsizetype held = 0;
    for (int f = 0; f < k; ++f) {
        PointTable train;
        QList<TablePoint> out;
        for (qsizetype j = 0; j < table.size(); ++j) {
            if (j > 0 && j + 1 < table.size() && j % k == f)
                out.append(table[j]);
            else
                train.append(table[j]);
        }
        const ApproximationOutcome o = ScanRunWith(train, method, n, ws, equal);
        if (!o.IsFitted()) return NAN;
        for (const TablePoint& p : out) {
            const Extended e = p.Y - SeriesValue(o.Series, p.X);
            squares += e * e;
        }
        held += out.size();
    }
    Extended mean = 0, spread = 0;
    for (const TablePoint& p : table) mean += p.Y;
    mean /= table.size();
    for (const TablePoint& p : table) spread += (p.Y - mean) * (p.Y - mean);
    return 100 * std::sqrt(squares / held) / std::sqrt(spread / table.size());
}

PointTable ScanCurve(int points, Extended x0, Extended x1, Extended noise)
{
    ScanNoise rnd;
    PointTable t;
    for (int i = 0; i < points; ++i) {
        const Extended x = x0 + (x1 - x0) * Extended(i) / (points - 1);
        t.append({x, std::sin(2 * x) + 0.3L * x + rnd(noise)});
    }
    return t;
}

// Above 100 points the least-squares rows come from one factorisation of the whole table and of
// each fold rather than from runs: E, M and V must still be those of separate runs, to the digits
// the run keeps, and where the projection cannot promise that (the exact cubic, whose errors are
// rounding) the scan runs the index itself.
TEST_F(IndexScanTest, SharedFactorisationGivesTheFiguresOfRuns)
{
    const struct {
        const char* Name;
        int Method;
        bool EqualWeights;
        PointTable Table;
    } cases[] = {
        {"power", kScanPower, false, ScanCurve(150, -1, 2, 0.05L)},
        {"power, equal weights", kScanPower, true, ScanCurve(150, -1, 2, 0.05L)},
        {"1/x", 1, false, ScanCurve(160, 1, 10, 0.02L)},
        {"exp", kScanExp, true, ScanCurve(140, -1, 1.5L, 0.05L)},
        {"ln", 3, false, ScanCurve(170, 0.5L, 5, 0.02L)},
        {"exact cubic", kScanPower, false, ScanCubic(130, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const IndexScanResult scan = ScanIndices(ScanRequest(c.Table, c.Method, 14, c.EqualWeights), Ws);
        ASSERT_EQ(scan.Status, IndexScanStatus::Ok);
        ASSERT_EQ(scan.Folds, 10);
        for (int n : {2, 4, 7, 10, 14}) {
            SCOPED_TRACE(n);
            const ApproximationOutcome o = ScanRunWith(c.Table, c.Method, n, Ws, c.EqualWeights);
            ASSERT_TRUE(o.IsFitted());
            const IndexScanRow& row = scan.Rows[n - 1];
            const Extended share = std::pow(Extended(10), -std::min(12.0, std::floor(o.Digits)));
            const Extended e = o.Statistics.RelativeError;
            EXPECT_LE(std::fabs(row.RelativeError - e), share * std::fabs(e)) << double(row.RelativeError) << " " << double(e);
            const Extended m = std::max(o.Statistics.MaxAbsError, -o.Statistics.MinAbsError);
            EXPECT_LE(std::fabs(row.MaxAbsError - m), share * std::fabs(m));
            EXPECT_LE(TrustedDigits(row.Digits), TrustedDigits(o.Digits));
            EXPECT_EQ(TrustedDigits(row.Digits) < kTrustedDigitsFloor, TrustedDigits(o.Digits) < kTrustedDigitsFloor);
            const Extended v = ScanFoldsByRuns(c.Table, c.Method, n, c.EqualWeights, 10, Ws);
            EXPECT_LE(std::fabs(row.ValidationError - v), 1e-9L * v) << double(row.ValidationError) << " " << double(v);
        }
    }
}

TEST_F(IndexScanTest, NoisyCubicRecommendsThreeOrFour)
{
    const IndexScanResult scan = ScanIndices(ScanRequest(ScanCubic(60, 0.2L), kScanPower, 15), Ws);
    ASSERT_EQ(scan.Status, IndexScanStatus::Ok);
    EXPECT_GE(scan.Recommended, 3);
    EXPECT_LE(scan.Recommended, 4);
    // E keeps falling where V has turned: the run's own error cannot show over-fitting.
    EXPECT_LT(scan.Rows[14].RelativeError, scan.Rows[scan.Recommended - 1].RelativeError);
    EXPECT_GT(scan.Rows[14].ValidationError, scan.Rows[scan.Recommended - 1].ValidationError);
}

TEST_F(IndexScanTest, NoisyThreeHarmonicsRecommendThreeToFive)
{
    // 400 points: ten interleaved folds.
    const IndexScanResult scan = ScanIndices(ScanRequest(ScanHarmonics(400, 0.3L), kScanFourier, 60), Ws);
    ASSERT_EQ(scan.Status, IndexScanStatus::Ok);
    EXPECT_EQ(scan.Folds, 10);
    EXPECT_GE(scan.Recommended, 3);
    EXPECT_LE(scan.Recommended, 5);
}

TEST_F(IndexScanTest, CancelStopsBetweenIndices)
{
    for (int method : {kScanPower, kScanFourier}) {
        SCOPED_TRACE(method);
        std::atomic<bool> cancel = false;
        IndexScanRequest req = ScanRequest(ScanCubic(60, 0.1L), method);
        req.Cancel = &cancel;
        int calls = 0;
        req.Progress = [&](int done, int total) {
            ++calls;
            EXPECT_EQ(done, calls);
            EXPECT_GT(total, 10);
            if (done == 2) cancel = true;
        };
        const IndexScanResult scan = ScanIndices(req, Ws);
        EXPECT_EQ(scan.Status, IndexScanStatus::Cancelled);
        EXPECT_EQ(calls, 2);
        EXPECT_TRUE(scan.Rows.isEmpty());
    }
}

TEST_F(IndexScanTest, RefusesWhatNoRunCouldFit)
{
    const struct {
        const char* Name;
        PointTable Table;
        int Method;
    } cases[] = {
        {"no method", ScanCubic(10, 0), -1},
        {"two points", ScanCubic(2, 0), kScanPower},
        {"unsorted", PointTable{{2, 1}, {1, 2}, {3, 3}}, kScanPower},
        {"one X", PointTable{{1, 1}, {1, 2}, {1, 3}}, kScanPower},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const IndexScanResult scan = ScanIndices(ScanRequest(c.Table, c.Method), Ws);
        EXPECT_EQ(scan.Status, IndexScanStatus::Refused);
        EXPECT_FALSE(scan.Reason.isEmpty());
    }
}

} // namespace
