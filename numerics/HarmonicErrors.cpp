/*
 * Follows the error of a Fourier series at every point while harmonics are added block by block,
 * and gives for each index n either the area and largest magnitude of the errors or the sum of
 * their squares. The constructor picks one of two engines, vector lanes in pairs of doubles or
 * plain Extended arithmetic, and the other calls are forwarded to it. Both keep the running value
 * and phase of every point between calls, so blocks must follow one another from harmonic 1
 * without gaps. The lanes prepare their data here and leave the inner loop to the kernels of
 * TwoWordSums.
 */
#include "numerics/HarmonicErrors.h"
#include "numerics/FourierPhase.h"
#include "numerics/TwoWordSums.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// What the doubles hold with room for the walk's sums and products.
bool FitsLanes(Extended v) { return std::isfinite(v) && std::fabs(v) <= 0x1p500L; }

// Rounding a 64-bit significand to 53 bits leaves a remainder short enough for a second double, so
// hi + lo is exactly v while both stay in the doubles' normal range.
void SplitInTwo(Extended v, double& hi, double& lo)
{
    hi = double(v);
    lo = double(v - Extended(hi));
}

} // namespace

// The x87 way: sin and cos of k·w·X step from k − 1 by one rotation, re-seeded from the reduced
// angle every few steps so that the rounding of the rotations cannot build up. Each point runs
// through a block's harmonics with its sine, cosine and value in registers.
struct HarmonicErrorWalk::X87 {
    // Harmonics 1, 257, 513 and so on are computed directly; those between are reached by
    // rotation.
    static constexpr int Reseed = 256;
    const Extended *Xs, *Ys;
    const QList<Harmonic>& Coeffs;
    bool Area;
    // SinK, CosK and Values hold each point's state after the last harmonic added and are what
    // lets the next block continue. Turns and the first harmonic's sine and cosine stay fixed.
    std::vector<Extended> Turns, Sin1, Cos1, SinK, CosK, Values;

    X87(const Extended* xs, const Extended* ys, qsizetype count, Extended period, const QList<Harmonic>& coeffs,
        bool area)
        : Xs(xs), Ys(ys), Coeffs(coeffs), Area(area), Turns(size_t(count)), Sin1(size_t(count)), Cos1(size_t(count)),
          SinK(size_t(count)), CosK(size_t(count)), Values(size_t(count), coeffs.isEmpty() ? 0 : coeffs[0].B)
    {
        for (size_t i = 0; i < Turns.size(); ++i) {
            Turns[i] = xs[i] / period;
            Angle(Turns[i], 1, Sin1[i], Cos1[i]);
        }
    }
    // Whole turns are dropped before the multiplication by 2π, which keeps the argument of sin and
    // cos within one turn. With turns = 0.75 and k = 3 the product is 2.25, the fraction 0.25 and
    // the angle π/2. As floor rounds down, negative turns also end up in 0 ... 1.
    static void Angle(Extended turns, int k, Extended& s, Extended& c)
    {
        const Extended t = Extended(k) * turns;
        const Extended a = 2 * std::numbers::pi_v<Extended> * (t - std::floor(t));
        s = std::sin(a);
        c = std::cos(a);
    }
    void Add(int first, int last, Extended* area, Extended* largest, Extended* squares)
    {
        const int width = last - first + 1;
        for (int i = 0; i < width; ++i) {
            if (Area) area[i] = largest[i] = 0;
            else squares[i] = 0;
        }
        // The previous point's error for each harmonic of the block: points are the outer loop, so
        // every index n needs its own neighbour to form its area.
        std::vector<Extended> before(size_t(width), Extended(0));
        const Harmonic* h = Coeffs.constData();
        for (size_t j = 0; j < Values.size(); ++j) {
            Extended s = SinK[j], c = CosK[j], value = Values[j];
            const Extended half = Area && j > 0 ? (Xs[j] - Xs[j - 1]) / 2 : 0;
            for (int k = first; k <= last; ++k) {
                // Harmonic 1 always lands here, so the zeros SinK and CosK start with are never
                // rotated.
                if ((k - 1) % Reseed == 0) {
                    Angle(Turns[j], k, s, c);
                } else {
                    // Both new values need the old s and c, hence the temporaries.
                    const Extended rs = s * Cos1[j] + c * Sin1[j];
                    const Extended rc = c * Cos1[j] - s * Sin1[j];
                    s = rs;
                    c = rc;
                }
                value += h[k].A * s + h[k].B * c;
                const Extended e = Ys[j] - value;
                const int i = k - first;
                if (Area) {
                    // Errors 0.2 and 0.4 at points 0.5 apart have half = 0.25 and add 0.15. The
                    // first point has no interval before it and counts only towards the largest.
                    if (j > 0) area[i] += std::fabs((e + before[size_t(i)]) * half);
                    largest[i] = std::max(largest[i], std::fabs(e));
                    before[size_t(i)] = e;
                } else {
                    squares[i] += e * e;
                }
            }
            SinK[j] = s;
            CosK[j] = c;
            Values[j] = value;
        }
    }
};

// The same walk in pairs of doubles, the points laid out in one array per quantity for the
// kernels. Hold must have accepted the input first, as the constructor checks nothing itself.
struct HarmonicErrorWalk::Lanes {
    TwoWordKernels Kernels;
    HarmonicWalkKernel Walk = nullptr;
    HarmonicLanesPoints Points;
    bool Area, Fine;
    std::unique_ptr<double[]> Store;      // every array of Points, one after another, each written before it is read
    std::vector<double> A, ALow, B, BLow; // the coefficients in two words
    std::vector<Extended> Weight; // Σ |A_k| + |B_k|, k = 1 ... n
    Extended Constant = 0;
    std::vector<double> SumH, SumC, Largest, Before;

    Lanes(const Extended* xs, const Extended* ys, qsizetype count, Extended period, const QList<Harmonic>& coeffs,
          bool area, bool fine, HornerLanes lanes)
        : Kernels(TwoWordKernelsFor(lanes)), Area(area), Fine(fine)
    {
        // A width without a harmonic kernel falls back to the None set, before Walk is taken from
        // it.
        if (!Kernels.HarmonicWalk) Kernels = TwoWordKernelsFor(HornerLanes::None);
        Walk = fine ? Kernels.HarmonicWalkFine : Kernels.HarmonicWalk;
        // Rounded up to whole groups of lanes: if a group were 8, 13 points would take 16 places.
        const qsizetype padded = (count + kTwoWordLanes - 1) / kTwoWordLanes * kTwoWordLanes;
        // The 20 fields listed below plus th, tl and half; a further array needs this count
        // raised, or take would run past the store.
        constexpr int arrays = 23;
        Store = std::make_unique_for_overwrite<double[]>(size_t(padded) * arrays);
        double* next = Store.get();
        const auto take = [&] {
            double* p = next;
            next += padded;
            return p;
        };
        HarmonicLanesPoints& p = Points;
        p.Count = padded;
        for (double** field : {&p.S, &p.C, &p.SL, &p.CL, &p.VH, &p.VL, &p.RSH, &p.RSL, &p.RCH, &p.RCL, &p.S1, &p.C1,
                               &p.S1L, &p.C1L, &p.ZSH, &p.ZSL, &p.ZCH, &p.ZCL, &p.YH, &p.YL})
            *field = take();
        double* th = take();
        double* tl = take();
        double* half = take();
        p.Half = area ? half : nullptr;

        Constant = coeffs.isEmpty() ? 0 : coeffs[0].B;
        double ch, cl;
        SplitInTwo(Constant, ch, cl);
        const Extended perPeriod = 1 / period;
        for (qsizetype j = 0; j < count; ++j) {
            const FourierDetail::Turn t = FourierDetail::TurnOf(xs[j], period, perPeriod);
            th[j] = double(t.Hi);
            // The low word gathers what rounding Hi to a double dropped, together with the turn's
            // own Lo.
            tl[j] = double((t.Hi - Extended(th[j])) + t.Lo);
            SplitInTwo(ys[j], p.YH[j], p.YL[j]);
            half[j] = area && j > 0 ? double((xs[j] - xs[j - 1]) / 2) : 0;
        }
        for (qsizetype j = count; j < padded; ++j) th[j] = tl[j] = half[j] = 0;
        // The seeds need the phases of the filling points too, and must come before the loop
        // below, which overwrites the seeds of those points.
        Kernels.HarmonicSeeds(th, tl, p);
        for (qsizetype j = 0; j < padded; ++j) {
            p.VH[j] = ch;
            p.VL[j] = cl;
            p.S[j] = p.SL[j] = p.CL[j] = 0;
            p.C[j] = 1; // the fine walk turns from harmonic 0
            if (j < count) continue;
            // Filling points: no harmonic moves them off the constant term they are given as y.
            p.S1[j] = p.C1[j] = p.S1L[j] = p.C1L[j] = p.RSH[j] = p.RSL[j] = p.RCH[j] = p.RCL[j] = 0;
            p.ZSH[j] = p.ZSL[j] = p.ZCH[j] = p.ZCL[j] = 0;
            p.YH[j] = ch;
            p.YL[j] = cl;
        }
        A.resize(size_t(coeffs.size()));
        ALow.resize(A.size());
        B.resize(A.size());
        BLow.resize(A.size());
        // Running sums without the constant term: A = 3, B = −4 for harmonic 1 gives Weight[1] =
        // 7.
        Weight.assign(size_t(coeffs.size()), Extended(0));
        for (qsizetype k = 0; k < coeffs.size(); ++k) {
            SplitInTwo(coeffs[k].A, A[size_t(k)], ALow[size_t(k)]);
            SplitInTwo(coeffs[k].B, B[size_t(k)], BLow[size_t(k)]);
            if (k > 0)
                Weight[size_t(k)] = Weight[size_t(k - 1)] + std::fabs(coeffs[k].A) + std::fabs(coeffs[k].B);
        }
    }

    static bool Hold(const Extended* xs, const Extended* ys, qsizetype count, Extended period,
                     const QList<Harmonic>& coeffs)
    {
        // The limits keep the period and its reciprocal well inside the range of a double; a
        // period of 0 is refused as well.
        if (!std::isfinite(period) || !(std::fabs(period) >= 0x1p-900L) || std::fabs(period) > 0x1p900L) return false;
        for (qsizetype j = 0; j < count; ++j)
            if (!std::isfinite(xs[j]) || !FitsLanes(ys[j])) return false;
        for (const Harmonic& h : coeffs)
            if (!FitsLanes(h.A) || !FitsLanes(h.B)) return false;
        return true;
    }

    void Add(int first, int last, Extended* area, Extended* largest, Extended* squares)
    {
        // The quick walk can start only where it re-seeds, so its blocks must begin there; the
        // fine walk carries its phase on from the last block.
        Q_ASSERT(Fine || (first - 1) % kHarmonicReseed == 0);
        const qsizetype width = last - first + 1;
        // The sums have kTwoWordLanes places per harmonic whatever the kernel's width; only Before
        // depends on that width.
        SumH.resize(size_t(width * kTwoWordLanes));
        SumC.resize(SumH.size());
        Largest.resize(SumH.size());
        Before.resize(size_t(width * Kernels.Width));
        Walk(Points, first, last, A.data(), ALow.data(), B.data(), BLow.data(), SumH.data(), SumC.data(),
             Largest.data(), Before.data());
        for (qsizetype i = 0; i < width; ++i) {
            Extended sum = 0, most = 0;
            for (qsizetype l = 0; l < kTwoWordLanes; ++l) {
                const size_t at = size_t(i * kTwoWordLanes + l);
                sum += Extended(SumH[at]) - Extended(SumC[at]);
                // std::max would pass over a NaN given as its second argument, so it is tested
                // for; once most is NaN, later comparisons leave it so.
                if (Area) most = std::isnan(Largest[at]) ? Extended(NAN) : std::max(most, Extended(Largest[at]));
            }
            if (Area) {
                area[i] = sum;
                largest[i] = most;
            } else {
                squares[i] = sum;
            }
        }
    }

    // The quick walk: one unit of 2^-53 per rounding it may make of a value, kHarmonicValueUnits
    // of them per harmonic's weight. The fine walk: 2^-100 per step, generously, for each two-word
    // rotation, product and sum. Both: the harmonic's phase moves by k·2^-84 turn from the reduced
    // X, and the constant term is rounded.
    Extended ValueBound(int n) const
    {
        constexpr Extended u = 0x1p-53L, step = 0x1p-100L;
        const Extended twoPi = 2 * std::numbers::pi_v<Extended>;
        // With no harmonic added, only the rounding of the constant term counts.
        if (n <= 0) return 2 * (Fine ? step : u) * std::fabs(Constant);
        const Extended phase = twoPi * n * 0x1p-84L;
        // n must be an index of the coefficient list. For n = 10 the fine bound takes 21 steps on
        // the weight and 10 on the constant term.
        const Extended weight = Weight[size_t(n)];
        const Extended bound = Fine ? (phase + (2 * n + 1) * step) * weight + n * step * std::fabs(Constant)
                                    : (kHarmonicValueUnits * u + phase) * weight + 2 * u * std::fabs(Constant);
        return bound * Extended(1.01);
    }
};

HarmonicErrorWalk::HarmonicErrorWalk(const Extended* xs, const Extended* ys, qsizetype count, Extended period,
                                     const QList<Harmonic>& coeffs, bool area, Way way, HornerLanes lanes)
{
    // Exactly one engine is created, and the member functions tell by InLanes which one it is. A
    // moved-from walk has neither, so Add must not be called on it.
    if (way != Way::X87 && Lanes::Hold(xs, ys, count, period, coeffs))
        InLanes = std::make_unique<Lanes>(xs, ys, count, period, coeffs, area, way == Way::FineLanes, lanes);
    else
        OnX87 = std::make_unique<X87>(xs, ys, count, period, coeffs, area);
}

// Defined here, where Lanes and X87 are complete types, as unique_ptr needs to delete them.
HarmonicErrorWalk::~HarmonicErrorWalk() = default;
HarmonicErrorWalk::HarmonicErrorWalk(HarmonicErrorWalk&&) noexcept = default;
HarmonicErrorWalk& HarmonicErrorWalk::operator=(HarmonicErrorWalk&&) noexcept = default;

// May differ from the way asked for, since input the doubles cannot hold goes to X87.
HarmonicErrorWalk::Way HarmonicErrorWalk::Taken() const
{
    return !InLanes ? Way::X87 : InLanes->Fine ? Way::FineLanes : Way::Lanes;
}

// With the area, squares is not touched; without it, area and largest are not, so the unused
// pointers may be null.
void HarmonicErrorWalk::Add(int first, int last, Extended* area, Extended* largest, Extended* squares)
{
    if (InLanes) InLanes->Add(first, last, area, largest, squares);
    else OnX87->Add(first, last, area, largest, squares);
}

Extended HarmonicErrorWalk::ValueBound(int n) const { return InLanes ? InLanes->ValueBound(n) : 0; }
