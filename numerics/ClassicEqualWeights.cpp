#include "numerics/ClassicEqualWeights.h"
#include "numerics/LeastSquares.h"

#include <cmath>
#include <vector>

namespace {

Extended ClipCoefficient(Extended s)
{
    Extended a = s;
    if (std::fabs(s) > 1e300L) a = s > 0 ? 1e300L : -1e300L;
    if (std::fabs(s) < 1e-300L) a = 0;
    return a;
}

} // namespace

bool FitClassicEqualWeights(uint16_t code, const PointTable& tab, int n, LinearSystem& s, QList<Extended>& coeffs)
{
    const int ne = n + 1;
    coeffs = QList<Extended>(ne, Extended(0));
    if (tab.isEmpty()) return false;
    // The classic builder gives the end points half weight; the other halves are added here, with
    // the raw clipped powers and the products the classic builder forms. A one-point table gets
    // its missing half once.
    BuildNormalEquations(Basis(code), tab, n, s);
    const qsizetype ends[2] = {0, tab.size() - 1};
    std::vector<Extended> p(ne);
    for (int e = 0; e < (ends[0] == ends[1] ? 1 : 2); ++e) {
        const TablePoint& pt = tab[ends[e]];
        const Extended u = BasisArgument(Basis(code), pt.X);
        for (int k = 0; k < ne; ++k) p[k] = ClippedPower(k, u);
        for (int r = 0; r < ne; ++r) {
            for (int c = 0; c < ne; ++c) s.Matrix[r + 1][c + 1] += p[c] * p[r] * 0.5L;
            s.Matrix[r + 1][ne + 1] += pt.Y * p[r] * 0.5L;
        }
    }
    if (!ExecGaussEquationsSet(s)) return false;
    for (int k = 0; k < ne; ++k) coeffs[k] = ClipCoefficient(s.Solution[k + 1]);
    return true;
}
