#pragma once
// What rounding U = 1/X, Exp(X) or Ln(X) to 64 bits left out. A badly conditioned fit in these
// bases answers the table with the rounded U rather than the table itself: 1/X on [1, 1000] at
// index 10 moves A10 in its fourth digit between the two. The accurate fit carries U as
// U + remainder so that its answer, and the digits it vouches for, are those of the exact basis.
#include "core/Types.h"

// The exact basis argument minus u = BasisArgument(basis, x), to about 2^-100 of u; 0 for X
// (exact already), for a guarded argument (X near 0, Exp beyond 1e300, Ln of X near 0 or below)
// and for a code that is none of the four.
Extended BasisRemainder(Basis basis, Extended x, Extended u);

// e^x in two words, hi + lo, to about 2^-110 relative; for |x| below 11356 (the extended range).
void ExpTwoWord(Extended x, Extended& hi, Extended& lo);
