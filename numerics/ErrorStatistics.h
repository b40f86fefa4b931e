#pragma once
// Error statistics of the current approximation: the series and the error at every table point,
// the extreme errors, the areas under table, series and error, and the relative error.
// (The module later also holds the approximation run.) No widgets here: what is shown goes
// through TAproxView.
#include "core/Document.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

// What the statistics show outside the journal: the text next to the label
// "Интегральная относительная ошибка аппроксимации в (%)".
// The run reads the index edit and the method list, and fills the coefficient grid, the
// harmonics list and the plots through the same interface.
class TAproxView {
public:
    virtual ~TAproxView() = default;
    virtual void SetRelativeErrorText(const QString& text) = 0;
    virtual QString IndexText() const { return {}; }
    virtual void SetIndexText(const QString&) {}
    // Selected row of the method list; -1 when none.
    virtual int MethodIndex() const { return -1; }
    virtual void SetTermSeriesText(const QString&) {}
    // The whole coefficient grid, header row included: rows x 5 texts, row by row.
    virtual void SetCoeffGrid(int /*rows*/, const QVector<QString>& /*cells*/) {}
    // Replaces every row of the harmonics list; each row's check box starts cleared.
    virtual void SetBasisList(const QList<QStringList>& /*rows*/) {}
    // The hourglass while a fit works.
    virtual void SetBusy(bool) {}
    virtual void PlotAproxCurve(const TGraphArr&) {}
    virtual void PlotSpectrum(const QList<Extended>& /*values*/, qsizetype /*highIndex*/, TColor) {}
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

// ---- The approximation run -------------------------------------------------------------------

// Keeps the view (also the statistics' view) and sets up the coefficient grid.
void InitAproxCentr(TAproxView* view);
void InitCoeffGrid();
// The command "Аппроксимировать".
void RunApproximation();
// Recomputes the series curve at count points from X(first) and hands it to the plot.
void ShowAproxSeries(uint16_t count, int16_t family, int16_t code);

bool TryStrToIndex(const QString& text, int32_t& value);
void DispatchLeastSquares(uint16_t code, int32_t n);
void DispatchFourier(uint16_t code, int32_t n);
bool CheckInverseXDomain(int32_t n);
bool CheckExpLimit(int32_t n);
bool CheckLnDomain();
void RunLeastSquares(uint16_t code, int32_t n);
void RunFourier(int32_t n);
void FillCoeffGrid(int mode);
void FillBasisList(int mode);
