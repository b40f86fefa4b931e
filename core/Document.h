#pragma once
// The data model: the point table, the method table, the last result, colours and selection.
// Module state with the program's lifetime; everything runs on the user-interface thread.
#include "core/ExtendedReal.h"
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

struct TGraphPoint {
    Extended X = 0;
    Extended Y = 0;
};
// Implicitly shared: a copy kept by a plot never dangles when the source is replaced.
using TGraphArr = QList<TGraphPoint>;

struct TFourierCoeff {
    Extended A = 0;   // sine coefficient An
    Extended B = 0;   // cosine coefficient Bn
    Extended C = 0;   // amplitude Cn
    Extended P = 0;   // phase Pn, radians
};

struct TSelectorData {
    uint16_t Family;     // 1 least squares, 2 Fourier
    uint16_t FuncCode;   // 1 X, 2 1/X, 3 Exp(X), 4 Ln(X); 101 Fourier
    const char16_t* Title;
    const char16_t* Formula;
};

struct TErrorStatistics {
    Extended MaxAbsError = 0;
    Extended MinAbsError = 0;
    Extended AreaTabFun = 0;
    Extended AreaAproxFun = 0;
    Extended AreaErrFun = 0;
    Extended RelativeError = 0;
};

// 0x00BBGGRR; 0xFF0000nn is the system colour number nn.
using TColor = uint32_t;
constexpr TColor ClBtnFace = 0xFF00000F;
constexpr TColor ClWindow = 0xFF000005;
constexpr TColor MakeColor(int r, int g, int b) { return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16); }

// A table never holds more points than a 16-bit counter can number.
constexpr int MaxTablePoints = 65535;

extern const std::array<TSelectorData, 5> MethodTable;

extern QString ProjectFileName;
extern bool NeedSortFlag;
extern TGraphArr TabFun;
extern TColor TabFunColor;
extern int32_t SelectedMethod;
extern int32_t ResultFamily;
extern int32_t ResultFuncCode;
extern QList<Extended> AproxCoeffs;
extern Extended FourierPeriod;
extern QList<TFourierCoeff> FourierCoeffs;
extern TGraphArr AproxFun;
extern TColor AproxColor;
extern TGraphArr ErrFun;
extern TErrorStatistics ErrorStatistics;
extern QList<Extended> SpectrAmpl;
extern QList<bool> BasisChecked;
extern TColor BasisColor;

// The tolerant parser for every number the user types or a file holds.
bool TextToFloat(const QString& text, Extended& value);

// Puts every item above back to its start value (used by tests and benchmarks).
void ResetMainDataState();
