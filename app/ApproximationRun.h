#pragma once
// The approximation run: the command "Аппроксимировать" from the index text and the method to the
// journal block, the published result and the views. The numerics compute; this layer checks the
// domain, turns their statuses into journal lines and boxes, and shows what they returned. No
// widgets here: what is shown goes through RunView.
#include "app/CoefficientTexts.h"
#include "core/Document.h"
#include "numerics/Series.h"
#include "numerics/Workspace.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

// What the run reads and fills outside the journal: the index edit, the method list, the text
// next to the label "Интегральная относительная ошибка аппроксимации в (%)", the coefficient grid,
// the harmonics list and the plots.
class RunView {
public:
    virtual ~RunView() = default;
    virtual void SetRelativeErrorText(const QString& text) = 0;
    virtual QString IndexText() const { return {}; }
    virtual void SetIndexText(const QString&) {}
    // Selected row of the method list; -1 when none.
    virtual int MethodIndex() const { return -1; }
    virtual void SetTermSeriesText(const QString&) {}
    // The whole coefficient grid: a row per coefficient (one empty row for none).
    virtual void SetCoeffGrid(const CoefficientTable& /*coeffs*/) {}
    // Replaces every row of the harmonics list; each row's check box starts cleared.
    virtual void SetBasisList(const CoefficientTable& /*coeffs*/) {}
    virtual void PlotAproxCurve(const PointTable&) {}
    virtual void PlotSpectrum(const QList<Extended>& /*values*/, qsizetype /*highIndex*/, BgrColor) {}
    // A run that cleared the result and then failed: every view of the old one goes blank.
    virtual void ForgetResult() {}
};

// Fills the series and error curves and the statistics of the document's result and writes the
// statistics block; nothing without a result. A null view shows nothing.
void CalcErrorStatistics(Document& doc, RunView* view);
// The eleven lines of the statistics block and the relative-error text.
void ReportStatistics(const ErrorStatistics& st, RunView* view);
// The relative-error text: two blanks and the value (NAN when it cannot be computed).
QString RelativeErrorText(Extended relativeError);

// The coefficient grid before any result.
void InitCoeffGrid(RunView* view);
// The command "Аппроксимировать" on the document; without a view nothing happens.
void RunApproximation(Document& doc, RunView* view);
// Recomputes the series curve at count points from X(first) and hands it to the plot.
void ShowAproxSeries(Document& doc, RunView* view, int count);

// Below this many correct significant digits the coefficients are reported as untrustworthy.
constexpr int kTrustedDigitsFloor = 6;
// The journal line of the digits a least-squares result can vouch for (the floor of the estimate;
// "не определена" for NaN, where the fit could not tell).
QString DigitsText(double digits);
// The warning that replaces that line and joins the status text below kTrustedDigitsFloor digits;
// empty at or above it.
QString DigitsWarning(double digits);
// The warning of a value below the normal extended range, which keeps fewer than 64 bits.
QString ReducedPrecisionWarning(const QString& name, Extended value);
// The warning of a classic fit that clipped coefficients beyond ±1e300.
QString ClippedCoefficientsWarning();
// The refusal of a least-squares run on a table of that many distinct X, too few for the index.
QString DistinctXText(qsizetype distinct);
// The journal line naming the point weights of the criterion.
QString WeightsText(bool equal);

// The index text: an optional sign and ASCII digits within 32 bits, blanks around allowed.
bool TryStrToIndex(const QString& text, int32_t& value);
// The status text of a run refused before it started: the reason of its box, on one line.
QString RefusalStatusText(const QString& reason);
