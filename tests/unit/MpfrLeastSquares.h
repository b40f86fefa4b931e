#pragma once
// The exact minimiser of Σ wj·(Yj − Σ Ak·Uj^k)² for a table as stored, with the exact U = X, 1/X,
// Exp(X) or Ln(X) of its X (codes 1 ... 4), for the oracles of the least-squares tests: the
// normal equations in raw powers (Hankel moments) solved with partial pivoting in MPFR.
#include "numerics/AccurateLeastSquares.h"
#include "Mpfr.h"

#include <utility>
#include <vector>

struct MpfrPrecision {
    mpfr_prec_t Saved = MpReal::DefaultPrec;
    explicit MpfrPrecision(mpfr_prec_t bits) { MpReal::DefaultPrec = bits; }
    ~MpfrPrecision() { MpReal::DefaultPrec = Saved; }
    MpfrPrecision(const MpfrPrecision&) = delete;
    MpfrPrecision& operator=(const MpfrPrecision&) = delete;
};

inline MpReal ExactBasis(uint16_t code, Extended x)
{
    const MpReal mx(x);
    switch (code) {
    case 2: return MpReal(1) / mx;
    case 3: return Exp(mx);
    case 4: return Log(mx);
    default: return mx;
    }
}

// The coefficients at the current default precision, which the caller chooses for the condition
// of its tables; largestU receives max |Uj|.
inline std::vector<MpReal> MpfrLeastSquares(const std::vector<Extended>& x, const std::vector<Extended>& y,
                                            uint16_t code, int n, PointWeights weights, MpReal* largestU = nullptr)
{
    const int ne = n + 1;
    const size_t last = x.size() - 1;
    std::vector<MpReal> moment(2 * n + 1), rhs(ne);
    MpReal largest(0);
    for (size_t j = 0; j <= last; ++j) {
        const MpReal u = ExactBasis(code, x[j]);
        if (largest < Abs(u)) largest = Abs(u);
        const MpReal w(weights == PointWeights::Trapezoid && (j == 0 || j == last) ? 0.5L : 1.0L);
        MpReal p = w;
        const MpReal yj(y[j]);
        for (int k = 0; k <= 2 * n; ++k) {
            moment[k] += p;
            if (k <= n) rhs[k] += p * yj;
            p *= u;
        }
    }
    std::vector<std::vector<MpReal>> m(ne, std::vector<MpReal>(ne + 1));
    for (int r = 0; r < ne; ++r) {
        for (int c = 0; c < ne; ++c) m[r][c] = moment[r + c];
        m[r][ne] = rhs[r];
    }
    for (int k = 0; k < ne; ++k) {
        int piv = k;
        for (int i = k + 1; i < ne; ++i)
            if (Abs(m[piv][k]) < Abs(m[i][k])) piv = i;
        std::swap(m[k], m[piv]);
        for (int i = k + 1; i < ne; ++i) {
            const MpReal f = m[i][k] / m[k][k];
            for (int c = k; c <= ne; ++c) m[i][c] -= f * m[k][c];
        }
    }
    std::vector<MpReal> a(ne);
    for (int i = ne - 1; i >= 0; --i) {
        MpReal s = m[i][ne];
        for (int c = i + 1; c < ne; ++c) s -= m[i][c] * a[c];
        a[i] = s / m[i][i];
    }
    if (largestU) *largestU = largest;
    return a;
}
