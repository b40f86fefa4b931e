#pragma once
// The table the measurements of whole commands put in the window: a smooth signal with a ripple,
// X from 1 to `last` (2 unless asked) in even steps, sorted.
#include "app/MainWindow.h"
#include "model/Document.h"
#include "editor/TableEditor.h"

#include <cmath>

inline void FillWindowTable(MainWindow& form, int points, Extended last = 2)
{
    PointTable table(points);
    for (int i = 0; i < points; ++i) {
        const Extended x = 1 + (last - 1) * Extended(i) / points;
        table[i] = {x, sinl(7 * x) + 0.1L * cosl(31 * x)};
    }
    form.Doc().SetPoints(table);
    form.Editor()->TableToGrid();
    form.Editor()->CheckSortOrder();
}
