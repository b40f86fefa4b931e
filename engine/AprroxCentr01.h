#pragma once
// Error statistics of the current approximation: the series and the error at every table point,
// the extreme errors, the areas under table, series and error, and the relative error.
// (The module later also holds the approximation run.) No widgets here: what is shown goes
// through TAproxView.
#include "core/MainData.h"
#include <QString>

// What the statistics show outside the journal: the text next to the label
// "Интегральная относительная ошибка аппроксимации в (%)".
class TAproxView {
public:
    virtual ~TAproxView() = default;
    virtual void SetRelativeErrorText(const QString& text) = 0;
};

// The view in use; null shows nothing.
void SetAproxView(TAproxView* view);
TAproxView* AproxView();

// Value at X of the current series of that family (1 least squares, 2 Fourier) and code.
Extended AproxValue(int family, int code, Extended x);
// ys[i] = AproxValue(family, code, xs[i]) for count points (a Fourier series by its transform,
// to rounding).
void AproxValues(int family, int code, const Extended* xs, Extended* ys, qsizetype count);

// Fills AproxFun, ErrFun and ErrorStatistics and writes the statistics block, when family and
// code are the current result's.
void CalcErrorStatistics(int family, int code);
// Area under the series sampled at intervals + 1 even points from X(last) back to X(first).
// The count is not limited to 16 bits: the statistics ask for 4 x the number of points.
Extended AproxSeriesArea(qsizetype intervals, int family, int code);
// The eleven lines of the statistics block and the relative-error text.
void ReportStatistics();
// The relative-error text: two blanks and the value (NAN when it cannot be computed).
QString RelativeErrorText(Extended relativeError);
