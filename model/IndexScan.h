#pragma once
// "Подобрать индекс ряда": for every index n of the chosen method, the relative error a run with
// that n reports (E), the largest error at the table's points (M), the error on points left out
// of the fit (V) and, for least squares, the digits figure. E falls as n grows, whatever the data;
// V rises again once the series starts to follow the noise, so its minimum is the index to choose.
// No widgets and no document: the window runs it on a worker, the command line and tests directly.
#include "core/Types.h"
#include "numerics/Series.h"
#include "numerics/Workspace.h"

#include <QList>
#include <QString>
#include <atomic>
#include <cmath>
#include <functional>

struct IndexScanRequest {
    PointTable Table; // sorted by X
    int MethodRow = -1;
    bool ClassicArithmetic = false;
    bool EqualWeights = false;
    int MaxIndex = 0; // the highest n to scan; 0 or above the method's limit: the limit
    int Folds = 0;    // 0: 10, or one point per fold at 100 points or fewer
    // Set from another thread to stop the scan before its next index; null: it cannot be stopped.
    const std::atomic<bool>* Cancel = nullptr;
    // Told after each index with how many are done of how many; may be empty.
    std::function<void(int done, int total)> Progress;
};

struct IndexScanRow {
    int N = 0;
    // NaN where the figure does not exist: E and M where a run with this n fails, V where a fold
    // has too few points for n, the digits for Fourier or where the fit could not tell.
    Extended RelativeError = NAN;   // E, percent, as the run reports it
    Extended ValidationError = NAN; // V, percent
    Extended MaxAbsError = NAN;     // M
    double Digits = NAN;
    bool Fitted() const { return !std::isnan(RelativeError) || !std::isnan(MaxAbsError); }
};

enum class IndexScanStatus {
    Ok,
    Cancelled,
    Refused, // no method, too few points, unsorted table: Reason says why
};

struct IndexScanResult {
    IndexScanStatus Status = IndexScanStatus::Ok;
    QString Reason;
    SeriesFamily Family = SeriesFamily::None;
    int Folds = 0; // how many folds V was measured with
    QList<IndexScanRow> Rows;
    int Recommended = 0; // the n of the smallest V; 0 when no V exists
};

// The highest index the scan reaches for the method on that table (least squares: distinct X - 1,
// at most the method's own limit; Fourier: points div 2); 0 when none.
int ScanIndexLimit(const PointTable& table, int methodRow);

IndexScanResult ScanIndices(const IndexScanRequest& request, NumericsWorkspace& ws);

// The sentence that says what E and V mean, as the page and the command line show it.
QString IndexScanNote();
