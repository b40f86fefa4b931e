#pragma once
// The data model: the point table, the method table, the last result, colours and selection.
// Module state with the program's lifetime; everything runs on the user-interface thread.
#include "core/Types.h"
#include "numerics/Series.h"
#include "numerics/Workspace.h"
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

struct TSelectorData {
    SeriesFamily Family;
    Basis Code;
    const char16_t* Title;
    const char16_t* Formula;
};

// 0x00BBGGRR; 0xFF0000nn is the system colour number nn.
using TColor = uint32_t;
constexpr TColor ClBtnFace = 0xFF00000F;
constexpr TColor ClWindow = 0xFF000005;
constexpr TColor MakeColor(int r, int g, int b) { return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16); }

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

// The current result as a series (none while ResultFamily is not 1 or 2).
FittedSeries CurrentSeries();
// The scratch of every fit, evaluation and statistics pass of the program's one table.
NumericsWorkspace& RunWorkspace();

// The tolerant parser for every number the user types or a file holds.
bool TextToFloat(const QString& text, Extended& value);

// Puts every item above back to its start value (used by tests and benchmarks).
void ResetMainDataState();
