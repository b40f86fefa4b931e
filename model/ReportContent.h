#pragma once
// What the report of a fit holds, as texts and numbers: the table (trimmed when long), the
// method and its choices, the coefficients with 21 significant digits, the digits line, the
// statistics, the comparison of kept fits and the student's conclusions from the journal. No
// widgets: the window paints it on a PDF page or a printer, the tests read it directly.
#include "model/ApproximationOutcome.h"
#include "core/Types.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct KeptFit;

// A table of the report: a header row, then rows of cells; a row of one cell left empty but for
// its first stands for the rows left out ("…").
struct ReportTable {
    QStringList Header;
    QList<QStringList> Rows;
};

// The rows a table of `count` rows shows in the report: all of them up to `all`, otherwise the
// first and the last `ends` rows. `omitted` is how many are left out between them.
QList<qsizetype> ReportRowsShown(qsizetype count, qsizetype& omitted, qsizetype all = 200, qsizetype ends = 50);

// The line that stands for rows left out of a long table.
QString OmittedRowsText(qsizetype omitted);

// The student's conclusions: the journal's lines after the last "ВЫВОДЫ:", up to the next block
// of the journal (a blank line and a stamped rule) or its end, without the run's closing line
// and the stamped rule under it, and without the placeholder left as it was. Empty lines at
// either end are dropped.
QStringList JournalConclusions(const QStringList& journal);

// What the report is made from.
struct ReportSources {
    PointTable Table;
    QString Description;
    QString FileName; // the project file; empty for a new or imported table
    ApproximationOutcome Outcome;
    bool Stale = false;
    QString Refusal; // the last run's refusal since the result, on one line; empty when none
    QList<KeptFit> Kept;
    QStringList Journal;
    QDateTime Made;
    QChar Separator = QLatin1Char(','); // the decimal separator of the figures with 21 digits
};

struct ReportContent {
    QString Title;       // "Отчёт об аппроксимации"
    QStringList Heading; // the description, the file and the date
    ReportTable Points;  // №, X, Y
    // In place of the result when there is none to report: "нет результата", the stale mark
    // or the refusal's reason. Empty when the result follows.
    QString ResultNote;
    QStringList Method; // method, weights, arithmetic, formula
    ReportTable Coefficients;
    QString DigitsLine;      // empty for a Fourier series
    QStringList Statistics;  // the statistics block's figures
    bool Fourier = false;    // a spectrum goes with the result
    ReportTable Comparison;  // empty without kept fits
    QStringList Conclusions; // as the journal has them; the report's dialog may change them
};

ReportContent ComposeReport(const ReportSources& s);
