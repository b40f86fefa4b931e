#pragma once
// The figures of several fits side by side: a column per fit, a row per figure, the rows the
// comparison page shows and copies and the command line prints as TSV. Every cell is the fit's
// own value, never computed again.
#include "model/ApproximationOutcome.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

struct ComparisonColumn {
    QString Name;                                  // the fit's name, the column's header
    const ApproximationOutcome* Outcome = nullptr; // null or not fitted: Error says why
    QString Error;
};

struct ComparisonRow {
    QString Key;   // for scripts: method, n, weights, …, A0, B0
    QString Title; // for people: "Метод", "n", "Веса точек", …, "A0", "B0"
    QStringList Cells;
};

// How the cells are written: the window's words, or the command line's keys for scripts.
enum class ComparisonWords { Window, Script };

// The rows of the columns: method, n, weights, arithmetic, the relative error by area, the
// largest and the smallest error, the three areas, the digits figure, then A0 … An and, where
// a Fourier series is among them, B0 … Bn. A cell is empty where its fit has no such figure;
// values carry 21 significant digits with the decimal separator sep.
QList<ComparisonRow> ComparisonRows(const QList<ComparisonColumn>& columns, ComparisonWords words, QChar sep);

// The TAB text of the rows under a header line of the column names: the key or the title in the
// first column (as words says), each line ending in LF.
QString ComparisonText(const QList<ComparisonColumn>& columns, const QList<ComparisonRow>& rows, ComparisonWords words);

// The command line's name of each method row.
QString MethodScriptName(int methodRow);
