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

// The elimination of a system kept for more right-hand sides: the rows exchanged and the pivot and
// multipliers of each step, rounded to doubles as the elimination takes them.
struct GaussFactors {
    int32_t EquationCount = 0;
    int32_t PivotRow[LinearSystem::MaxEquations + 1] = {};
    double Pivot[LinearSystem::MaxEquations + 1] = {};
    double Multiplier[LinearSystem::MaxEquations + 1][LinearSystem::MaxEquations + 1] = {};
};

// Eliminates the first N columns of system.Matrix as ExecGaussEquationsSet does and records the
// steps in factors; false where it would fail. The right-hand side column is not touched.
bool FactorGaussEquations(LinearSystem& system, GaussFactors& factors);

// The solution for the right-hand side rhs[1 ... N] of a factored system (the matrix as
// FactorGaussEquations left it) into solution[1 ... N]: bit for bit what ExecGaussEquationsSet
// gives for the system with that column, at the cost of the right-hand side alone. rhs is
// overwritten. False where the solution is not finite (solution then all 0).
bool SolveFactoredEquations(const LinearSystem& system, const GaussFactors& factors, Extended* rhs, Extended* solution);
