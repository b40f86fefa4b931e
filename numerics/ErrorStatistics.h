#pragma once
// Error statistics of a fitted series over its table: the series and the error at every table
// point, the extreme errors, the areas under table, series and error, and the relative error.
#include "core/Types.h"
#include "numerics/Series.h"
#include "numerics/Workspace.h"

struct SeriesStatistics {
    ErrorStatistics Values;
    PointTable Curve;  // (X, series at X) at every table point
    PointTable Errors; // (X, Y - series at X) at every table point
};

// The statistics of the series over the table; the series area is taken over 4 N intervals.
SeriesStatistics ComputeErrorStatistics(const PointTable& table, const FittedSeries& series, NumericsWorkspace& ws);
// The same into `result`, whose curves keep their memory when they are not shared: at the largest
// table that spares 4 MB of fresh pages per pass.
void ComputeErrorStatistics(const PointTable& table, const FittedSeries& series, NumericsWorkspace& ws,
                            SeriesStatistics& result);
// Area under the series sampled at intervals + 1 even points from X(last) back to X(first); 0
// without a series, a table or an interval. The count is not limited to 16 bits.
Extended SeriesArea(const PointTable& table, const FittedSeries& series, qsizetype intervals, NumericsWorkspace& ws);
