#pragma once
// The labels of grid lines. The format is the user's printf-like text; it never reaches the C
// library itself: one conversion of a real is parsed out of it and rebuilt before use.
#include "core/ExtendedReal.h"
#include <QString>
#include <vector>

// The label of a grid value: a printf-style format with one real argument, the locale's
// decimal separator. An empty format gives an empty label.
QString FormatGridValue(const QString& format, Extended v);

// The format with the precision of its fixed-point conversion raised, when needed, so that
// values `step` apart print differently; other formats are returned as they are.
QString GridFormatForStep(const QString& format, Extended step);

// The format with exactly `decimals` digits after the point in its fixed-point conversion;
// other formats are returned as they are.
QString GridFormatWithDecimals(const QString& format, int decimals);

// A round grid step, m × 10^Exponent with m = 1, 2 or 5: the smallest one not below `least`.
struct RoundStep {
    int Mantissa = 1;
    int Exponent = 0;
    Extended Value() const;
    // Digits after the point that every multiple of the step needs.
    int Decimals() const { return Exponent < 0 ? -Exponent : 0; }
    // k steps, exact where the product is (a power of ten below 1 is no binary number).
    Extended Times(Extended k) const;
};
RoundStep RoundGridStep(Extended least);

// The multiples of the step strictly between lo and hi, without `skip` (the axis, drawn on its
// own); at most count + 1 of them, from the low end.
std::vector<Extended> RoundGridPositions(const RoundStep& step, Extended lo, Extended hi, Extended skip, int count);
