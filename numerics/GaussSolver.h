#pragma once
// One square linear system, solved by Gauss elimination with partial pivoting.
#include "core/ExtendedReal.h"
#include <cstdint>

// The augmented matrix and the unknowns, indexed from 1 as the elimination is written;
// row 0 and column 0 are never used. Fixed size, so the caller's workspace keeps one
// instance from fit to fit and a solve allocates nothing.
struct LinearSystem {
    static constexpr int MaxEquations = 100;
    static constexpr int MaxColumns = MaxEquations + 1;

    int32_t EquationCount = 0; // N, 1 ... 100
    int32_t ColumnCount = 0;   // M = N + 1; column M is the right-hand side
    Extended Matrix[MaxEquations + 1][MaxColumns + 1] = {};
    Extended Solution[MaxEquations + 1] = {};
};

// True: Solution[1 ... N] holds the unknowns. False: the matrix is singular, too badly
// conditioned, or the elimination overflowed (or N < 1); Solution is then all 0 (left
// untouched for N < 1). Matrix is left as far as it was eliminated.
bool ExecGaussEquationsSet(LinearSystem& system);
