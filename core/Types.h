#pragma once
// The values every layer shares: points and tables, Fourier harmonics, error statistics, and the
// codes of the series kinds. Plain data with no Qt beyond QtCore's containers.
#include "core/ExtendedReal.h"
#include <QList>
#include <cstdint>

struct TablePoint {
    Extended X = 0;
    Extended Y = 0;
};
// Implicitly shared: a copy kept by a plot never dangles when the source is replaced.
using PointTable = QList<TablePoint>;

// One of a point's two coordinates.
enum class Axis : uint8_t { X, Y };

struct Harmonic {
    Extended A = 0; // sine coefficient An
    Extended B = 0; // cosine coefficient Bn
    Extended C = 0; // amplitude Cn
    Extended P = 0; // phase Pn, radians
};

struct ErrorStatistics {
    Extended MaxAbsError = 0;
    Extended MinAbsError = 0;
    Extended AreaTabFun = 0;
    Extended AreaAproxFun = 0;
    Extended AreaErrFun = 0;
    Extended RelativeError = 0;
};

// A table never holds more points than a 16-bit counter can number.
constexpr int MaxTablePoints = 65535;

// The kind of a series. The values are the family numbers of the method table.
enum class SeriesFamily : int32_t { None = 0, LeastSquares = 1, Fourier = 2 };

// The functions of a series: least squares in powers of U(X), or Fourier harmonics. The values are
// the function codes of the method table.
enum class Basis : uint16_t { Power = 1, Inverse = 2, Exp = 3, Ln = 4, Fourier = 101 };
