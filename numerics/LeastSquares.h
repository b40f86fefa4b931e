#pragma once
// Least-squares series F(X) = A0 + A1*U(X) + ... + An*U(X)^n in powers of U = X, 1/X,
// Exp(X) or Ln(X) (function codes 1 ... 4), fitted with the end points at half weight.
#include "core/Document.h"
#include "numerics/GaussSolver.h"
#include <cstdint>

// A fit request and its result. The caller zero-initialises it, sets TabFun and RqExp.
struct TAproxCB {
    const TGraphArr* TabFun = nullptr;  // the table to fit; may be null
    uint8_t RqExp = 0;                  // requested largest index
    uint8_t ErrCode = 0;                // 0 ok; 1 null table; 2 no points; 3 unsolvable
    uint8_t MsgCode = 0;                // 0; 1 / 2 index lowered; 128 / 129 / 130 as ErrCode 1 / 2 / 3
    QString Msg;                        // text of the last warning or failure
    uint8_t UsedExp = 0;                // largest index used, at most 99
    QList<Extended> Coeffs;             // A0 ... A[UsedExp]
};

// Largest index the fixed normal system can hold.
constexpr int MaxLeastSquaresExp = TEquationsSet::MaxEquations - 1;

// U(X) for a function code, with the guards near 0 and beyond 1e300; 0 for other codes.
Extended CalcBasisArg(uint16_t code, Extended x);
// u^n by n successive multiplications from 1, clipped to +-1e300 and flushed to 0 below 1e-300.
Extended CalcPowerN(uint8_t n, Extended u);

// Whole fit: TestAndPrepare, then SolveNormalEquations. Success is ErrCode = 0.
void LeastSquaresFit(uint16_t code, TAproxCB& cb);
// Checks the table, settles UsedExp and gives Coeffs UsedExp + 1 zeros.
bool TestAndPrepare(TAproxCB& cb);
// Builds and solves the normal equations of a prepared record and stores the coefficients.
void SolveNormalEquations(uint16_t code, TAproxCB& cb);

// The weighted normal equations of degree usedExp for the table, built into `system` after
// clearing it. Every entry is bit for bit the sum the plain formulation gives (the same
// products, summed over the points in table order).
void BuildNormalEquations(uint16_t code, const TGraphArr& tab, int usedExp, TEquationsSet& system);

// Value of the complete series at X.
Extended CalcPolinom(uint16_t code, const QList<Extended>& coeffs, Extended x);
// Value at X of the series restricted to the ticked coefficients (BasisChecked) when selectedOnly.
Extended CalcPolinomSelected(bool selectedOnly, uint16_t code, const QList<Extended>& coeffs, Extended x);
// ys[i] = CalcPolinomSelected(selectedOnly, code, coeffs, xs[i]) for count points, bit for bit.
void CalcPolinomBatch(bool selectedOnly, uint16_t code, const QList<Extended>& coeffs, const Extended* xs,
                      Extended* ys, qsizetype count);
