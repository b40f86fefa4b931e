#include "numerics/GaussSolver.h"

#include <cmath>

// The working values of the elimination (the running maximum, the exchange temporary,
// the pivot, the multiplier and the back-substitution sum) are doubles on purpose:
// each is rounded to double precision when it is taken, and the results of the fits
// depend on exactly that rounding. The matrix itself stays in extended precision.

namespace {

void ClearSolution(LinearSystem& s)
{
    for (Extended& x : s.Solution) x = 0;
}

bool Fail(LinearSystem& s)
{
    ClearSolution(s);
    return false;
}

} // namespace

bool ExecGaussEquationsSet(LinearSystem& s)
{
    const int n = s.EquationCount;
    const int m = s.ColumnCount;
    if (n < 1) return false;
    ClearSolution(s);

    for (int k = 1; k <= n; ++k) {
        // Only a strictly greater magnitude replaces, so the upper row wins a tie. The
        // candidate is compared in extended against the best as it was rounded to double.
        double best = static_cast<double>(std::fabs(s.Matrix[k][k]));
        int p = k;
        for (int i = k; i <= n; ++i) {
            const Extended a = std::fabs(s.Matrix[i][k]);
            if (a > best) {
                best = static_cast<double>(a);
                p = i;
            }
        }
        if (p != k) {
            for (int j = 1; j <= m; ++j) {
                const double t = static_cast<double>(s.Matrix[k][j]);
                s.Matrix[k][j] = s.Matrix[p][j];
                s.Matrix[p][j] = t;
            }
        }

        const double pivot = static_cast<double>(s.Matrix[k][k]);
        // An overflowed pivot would spread INF and NAN into every coefficient.
        if (!std::isfinite(pivot)) return Fail(s);
        if (std::fabs(pivot) <= 1e-100) return Fail(s);

        for (int j = 1; j <= m; ++j) s.Matrix[k][j] = s.Matrix[k][j] / pivot;
        for (int i = k + 1; i <= n; ++i) {
            const double f = static_cast<double>(s.Matrix[i][k]);
            for (int j = 1; j <= m; ++j) s.Matrix[i][j] = s.Matrix[i][j] - s.Matrix[k][j] * f;
        }
    }

    // The unknowns not yet computed are still 0, so only the columns right of the
    // diagonal contribute although every column is visited.
    s.Solution[n] = s.Matrix[n][m];
    if (!std::isfinite(s.Solution[n])) return Fail(s);
    for (int i = n - 1; i >= 1; --i) {
        double sum = static_cast<double>(s.Matrix[i][m]);
        for (int j = 1; j <= m - 1; ++j)
            sum = static_cast<double>(static_cast<Extended>(sum) - s.Solution[j] * s.Matrix[i][j]);
        s.Solution[i] = sum;
        if (!std::isfinite(s.Solution[i])) return Fail(s);
    }
    return true;
}

bool FactorGaussEquations(LinearSystem& s, GaussFactors& f)
{
    const int n = s.EquationCount;
    f.EquationCount = n;
    if (n < 1) return false;
    // The steps of ExecGaussEquationsSet on the matrix's own columns; the right-hand side is
    // replayed by SolveFactoredEquations, every column being eliminated on its own.
    for (int k = 1; k <= n; ++k) {
        double best = static_cast<double>(std::fabs(s.Matrix[k][k]));
        int p = k;
        for (int i = k; i <= n; ++i) {
            const Extended a = std::fabs(s.Matrix[i][k]);
            if (a > best) {
                best = static_cast<double>(a);
                p = i;
            }
        }
        f.PivotRow[k] = p;
        if (p != k) {
            for (int j = 1; j <= n; ++j) {
                const double t = static_cast<double>(s.Matrix[k][j]);
                s.Matrix[k][j] = s.Matrix[p][j];
                s.Matrix[p][j] = t;
            }
        }
        const double pivot = static_cast<double>(s.Matrix[k][k]);
        if (!std::isfinite(pivot) || std::fabs(pivot) <= 1e-100) return false;
        f.Pivot[k] = pivot;
        for (int j = 1; j <= n; ++j) s.Matrix[k][j] = s.Matrix[k][j] / pivot;
        for (int i = k + 1; i <= n; ++i) {
            const double m = static_cast<double>(s.Matrix[i][k]);
            f.Multiplier[i][k] = m;
            for (int j = 1; j <= n; ++j) s.Matrix[i][j] = s.Matrix[i][j] - s.Matrix[k][j] * m;
        }
    }
    return true;
}

bool SolveFactoredEquations(const LinearSystem& s, const GaussFactors& f, Extended* b, Extended* x)
{
    const int n = f.EquationCount;
    for (int i = 1; i <= n; ++i) x[i] = 0;
    for (int k = 1; k <= n; ++k) {
        const int p = f.PivotRow[k];
        if (p != k) {
            const double t = static_cast<double>(b[k]);
            b[k] = b[p];
            b[p] = t;
        }
        b[k] = b[k] / f.Pivot[k];
        for (int i = k + 1; i <= n; ++i) b[i] = b[i] - b[k] * f.Multiplier[i][k];
    }
    // The back substitution of ExecGaussEquationsSet, every column visited as there.
    x[n] = b[n];
    if (!std::isfinite(x[n])) {
        x[n] = 0;
        return false;
    }
    for (int i = n - 1; i >= 1; --i) {
        double sum = static_cast<double>(b[i]);
        for (int j = 1; j <= n; ++j) sum = static_cast<double>(static_cast<Extended>(sum) - x[j] * s.Matrix[i][j]);
        x[i] = sum;
        if (!std::isfinite(x[i])) {
            for (int j = 1; j <= n; ++j) x[j] = 0;
            return false;
        }
    }
    return true;
}
