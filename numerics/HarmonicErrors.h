#pragma once
// The errors y − F_n of a Fourier series at fixed points for every index n of a range, its
// harmonics added one at a time: the coefficients of harmonic k do not depend on n, so each n
// costs one step per point instead of a series of its own. Over a table in order the walk sums the
// error's area Σ |(e_j + e_{j−1})·(x_j − x_{j−1}) / 2| and its largest magnitude, as the error
// statistics take them; over any points (a fold's held-out ones), the sum of the squares.
//
// Three ways: in vector lanes, quick (one-word rotations re-seeded from two-word ones) or fine (all
// in two words, about twice the work), whose every value is within ValueBound(n) of the exact
// series; and the x87 way, 64-bit rotations re-seeded from the reduced angle, for whatever the
// doubles cannot hold.
#include "core/Types.h"
#include "numerics/CompensatedSeries.h"

#include <memory>
#include <vector>

class HarmonicErrorWalk {
public:
    enum class Way { Lanes, FineLanes, X87 };

    // The points xs (in order for the area), their ys, the series' period and its coefficients
    // (index 0 the constant term, in B), which must outlive the walk. Lanes fall back to the x87
    // way where the doubles cannot hold the table or the series; `lanes` picks the vector width
    // (every width gives the same bits).
    HarmonicErrorWalk(const Extended* xs, const Extended* ys, qsizetype count, Extended period,
                      const QList<Harmonic>& coeffs, bool area, Way way, HornerLanes lanes = HornerLanes::Best);
    ~HarmonicErrorWalk();
    HarmonicErrorWalk(HarmonicErrorWalk&&) noexcept;
    HarmonicErrorWalk& operator=(HarmonicErrorWalk&&) noexcept;

    Way Taken() const;
    // Adds harmonics first ... last, first the one after the last added (on the quick lanes,
    // first − 1 a multiple of four): area[i] and largest[i] of n = first + i, or squares[i]
    // without the area.
    void Add(int first, int last, Extended* area, Extended* largest, Extended* squares);
    // How far a value after harmonic n may be from the exact series (in lanes; 0 the x87 way, which
    // is not bounded here).
    Extended ValueBound(int n) const;

private:
    struct Lanes;
    struct X87;
    std::unique_ptr<Lanes> InLanes;
    std::unique_ptr<X87> OnX87;
};
